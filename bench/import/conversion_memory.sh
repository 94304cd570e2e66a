#!/usr/bin/env bash
# Peak memory of the window-less conversion (`quillora -o OUT -t TITLE
# FILE.pdf`) beside pdftoppm's processes summed, both held to the given
# cores, and the program's idle size (`quillora --version`). Medians of RUNS.
#
# Usage: bench/import/conversion_memory.sh BUILD_DIR CORES RUNS FILE.pdf...
#   e.g. bench/import/conversion_memory.sh build 0,1 3 book.pdf
set -euo pipefail
build=$(cd "$1" && pwd) cores=$2 runs=$3
shift 3
program="$build/bin/quillora"
ncores=$(taskset -c "$cores" nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident set in KiB of one command run under /usr/bin/time.
peak() { /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 || return 1; cat "$work/peak"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

# A private home for each run, as a user who starts the program afresh.
run_conversion() {
  local home="$work/home" out="$work/out"
  rm -rf "$home" "$out"
  mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/tmp"
  chmod 700 "$home/runtime"
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
    TMPDIR="$home/tmp" peak taskset -c "$cores" "$program" -o "$out" -t Bench "$1"
}

# pdftoppm with the import's picture format, split by page ranges over one
# process per core; the processes' peaks summed.
run_pdftoppm() {
  local pdf=$1 pages first last sum=0 i
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
  rm -rf "$work/ppm" && mkdir -p "$work/ppm"
  for ((i = 0; i < ncores; i++)); do
    first=$((1 + pages * i / ncores)) last=$((pages * (i + 1) / ncores))
    /usr/bin/time -f '%M' -o "$work/ppm/peak$i" taskset -c "$cores" pdftoppm -jpeg -jpegopt \
      quality=76,progressive=y,optimize=y -r 150 -f "$first" -l "$last" "$pdf" "$work/ppm/p" &
  done
  wait
  for ((i = 0; i < ncores; i++)); do sum=$((sum + $(cat "$work/ppm/peak$i"))); done
  echo "$sum"
}

idle=$(for ((r = 0; r < runs; r++)); do peak "$program" --version; done | median)
echo "| book | pages | conversion | pdftoppm ($ncores processes) | pdftoppm + idle ($(mib "$idle") MiB) |"
echo "|---|---|---|---|---|"
for pdf in "$@"; do
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
  conv=$(for ((r = 0; r < runs; r++)); do run_conversion "$pdf"; done | median)
  ppm=$(for ((r = 0; r < runs; r++)); do run_pdftoppm "$pdf"; done | median)
  echo "| $(basename "$pdf") | $pages | $(mib "$conv") MiB | $(mib "$ppm") MiB | $(mib $((ppm + idle))) MiB |"
done
