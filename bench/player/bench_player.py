#!/usr/bin/python3
"""Book player benchmark: the published book in headless Chromium beside a
minimal page-flip page that shows the same page JPEGs (baseline.html, made
here in the publication), both served by a local http server on 127.0.0.1
with the browser cache off.

For each book it reports, as medians of RUNS rounds (each a fresh browser
for every page in turn, so a busy machine slows all alike), for ours and the
baseline and their ratio:
  - first spread shown: when every page picture the first spread shows has
    loaded and is painted (two animation frames after the frame in which
    the last of them was in and loaded; pictures made anew, as by a book
    built again, count from when they are in);
  - first spread painted: the last largest-contentful-paint entry (a
    picture on both pages);
  - first view: the requests started before that paint and their bytes, and
    all requests and bytes until the network has been quiet for a second
    (what the page fetches ahead: the next spreads, the shown page's text);
  - page turn: from the command to the end of the turn;
and once the renderer's memory (resident set) after 50 page turns.
With --before REF it also measures the player of the git revision REF over
the same publication (its pages and scripts, the documents script holding
every document), to compare with the player as it was.

Run after a build (Debian's python3, for its selenium):
    /usr/bin/python3 bench/player/bench_player.py [--runs N] [--before REF] [--list] [--pages N ...] [PDF ...]
(--list prints the requests of each page's first view with their sizes and starts.)
Without PDF files or --pages it takes the 117-page corpus book
(../shared/corpus beside the repository, or QUILLORA_CORPUS_DIR) and a
585-page book made of it five times with qpdf. The books are made and
published with the authoring program's own importer and publishing pipeline
(make-test-book of the build folder). The window is 1400 x 900.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "browser"))

import harness  # noqa: E402
import player_support  # noqa: E402

TURNS_FOR_MEMORY = 50

WINDOW = (1400, 900)

# Runs before any script of a page: records the paints the browser reports,
# and when the page pictures in sight (pictures larger than 1 % of the
# window) are all in, loaded and painted: each animation frame looks at them,
# and two frames after the one where they first are (or are other pictures
# than before) the time is taken.
OBSERVE_PAINTS = """
window.benchPaints = [];
window.benchShown = 0;
performance.setResourceTimingBufferSize(5000);
new PerformanceObserver((list) => { for (const e of list.getEntries()) window.benchPaints.push(e.startTime); })
  .observe({ type: 'largest-contentful-paint', buffered: true });
(() => {
  let seen = [], ready = false;
  const inSight = () => [...document.images].filter((img) => {
    const r = img.getBoundingClientRect();
    return r.width * r.height > innerWidth * innerHeight / 100 && r.right > 0 && r.bottom > 0 &&
      r.left < innerWidth && r.top < innerHeight && img.checkVisibility({ visibilityProperty: true, opacityProperty: true });
  });
  const frame = () => {
    const shown = inSight();
    const now = shown.length > 0 && shown.every((img) => img.complete && img.naturalWidth > 0);
    const other = shown.length !== seen.length || shown.some((img, i) => img !== seen[i]);
    if (now && (!ready || other)) {
      requestAnimationFrame(() => requestAnimationFrame(() => { window.benchShown = performance.now(); }));
    }
    seen = shown;
    ready = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();
"""

BASELINE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>baseline</title>
<style>
html, body {{ margin: 0; height: 100%; overflow: hidden; background: #454545; }}
#book {{ margin: 0 auto; }}
/* hidden until the page-turn library shows a page, so the lazy pictures load as pages are shown */
.page {{ display: none; background: #fff; }}
.page img {{ display: block; width: 100%; height: 100%; }}
</style>
</head>
<body>
<div id="book">
{pages}
</div>
<script src="assets/vendor/page-flip/page-flip.browser.js"></script>
<script>
const scale = Math.min(innerWidth * 0.9 / ({w} * 2), innerHeight * 0.9 / {h});
const book = document.getElementById('book');
book.style.marginTop = Math.round((innerHeight - {h} * scale) / 2) + 'px';
window.flip = new St.PageFlip(book, {{ width: Math.floor({w} * scale), height: Math.floor({h} * scale),
  size: 'fixed', showCover: true, drawShadow: true, maxShadowOpacity: 0.5, showPageCorners: true }});
window.flip.loadFromHTML(document.querySelectorAll('.page'));
window.flip.on('flip', () => performance.mark('book-turned'));
const cover = document.querySelector('.page img');
const shown = () => performance.mark('book-first-spread');
if (cover.complete) shown(); else cover.addEventListener('load', shown, {{ once: true }});
</script>
</body>
</html>
"""


def corpus_book():
    here = Path(__file__).resolve().parents[2]
    for folder in [os.environ.get("QUILLORA_CORPUS_DIR"), here.parent / "shared" / "corpus",
                   here.parents[1] / "shared" / "corpus"]:
        if folder and (Path(folder) / "009-pdflatex-geotopo" / "GeoTopo-komprimiert.pdf").is_file():
            return Path(folder) / "009-pdflatex-geotopo" / "GeoTopo-komprimiert.pdf"
    sys.exit("The 117-page corpus book is not there (../shared/corpus beside the repository, or set "
             "QUILLORA_CORPUS_DIR); name PDF files as arguments.")


def write_baseline(folder):
    """baseline.html in the publication: page-flip and the page JPEGs of pages.xml, nothing else."""
    root = ET.parse(folder / "data" / "pages.xml").getroot()
    info = ET.parse(folder / "data" / "bookinfo.xml").getroot().attrib
    pages = "\n".join('<div class="page"><img src="%s" alt="" loading="lazy"></div>' % p.get("source")
                      for p in root.iter("page"))
    w = int(info.get("pageWidth") or 600)
    h = int(info.get("pageHeight") or 800)
    (folder / "baseline.html").write_text(BASELINE.format(pages=pages, w=w, h=h), encoding="utf-8")


def write_before(published, ref, folder):
    """A copy of the publication with the player pages and scripts of the git revision ref."""
    shutil.copytree(published, folder)
    repo = Path(__file__).resolve().parents[2]
    names = subprocess.run(["git", "-C", str(repo), "ls-tree", "-r", "--name-only", ref, "programfiles/template/"],
                           check=True, capture_output=True, text=True).stdout.split()
    for name in names:
        relative = name[len("programfiles/template/"):]
        if relative in ("main.html", "smain.html") or relative.startswith("assets/player/"):
            text = subprocess.run(["git", "-C", str(repo), "show", "%s:%s" % (ref, name)], check=True,
                                  capture_output=True).stdout
            (folder / relative).write_bytes(text)
    shutil.rmtree(folder / "data" / "pagetext", ignore_errors=True)
    player_support.rewrite_documents_script(harness.Book({"folder": str(folder), "pages": 0, "startPage": 1,
                                                          "title": "", "pageWidth": 0, "pageHeight": 0}))


class Page:
    """One of the two pages under test in a fresh browser."""

    def __init__(self, server_url, ours):
        self.ours = ours
        self.browser = harness.Browser(size=WINDOW)
        driver = self.browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVE_PAINTS})
        self.url = server_url

    def first_view(self):
        b = self.browser
        b.driver.get(self.url)
        b.wait_for("return performance.getEntriesByName('book-first-spread').length > 0 && window.benchShown > 0", 120)
        last, quiet_since = -1, time.monotonic()
        while time.monotonic() - quiet_since < 1.0:
            count = b.run("return performance.getEntriesByType('resource').length")
            if count != last:
                last, quiet_since = count, time.monotonic()
            time.sleep(0.1)
        view = b.run("""
            const nav = performance.getEntriesByType('navigation')[0];
            const res = performance.getEntriesByType('resource');
            const paint = Math.max(0, ...window.benchPaints);
            const before = res.filter((r) => r.startTime <= paint);
            return { paint, shown: window.benchShown, mark: performance.getEntriesByName('book-first-spread')[0].startTime,
                     requests: 1 + before.length,
                     bytes: nav.transferSize + before.reduce((s, r) => s + r.transferSize, 0),
                     allRequests: 1 + res.length,
                     allBytes: nav.transferSize + res.reduce((s, r) => s + r.transferSize, 0),
                     list: res.map((r) => [r.startTime <= paint, r.name.replace(location.origin + '/', ''),
                                           r.transferSize, Math.round(r.startTime)]) };""")
        return view

    def wait_ready(self):
        state = "window.quilloraPlayer.flip" if self.ours else "window.flip"
        self.browser.wait_for("return %s && %s.getState() === 'read'" % (state, state), 60)

    def turn(self):
        """Turns one page forward; the time from the command to the end of the turn (ms)."""
        b = self.browser
        self.wait_ready()
        before = b.run("return performance.getEntriesByName('book-turned').length")
        command = ("document.querySelector('.q-btn-nextpage').click()" if self.ours else "window.flip.flipNext()")
        b.run("window.turnAsked = performance.now(); " + command + ";")
        return b.wait_for("const m = performance.getEntriesByName('book-turned');"
                          " return m.length > %d && Math.max(0.001, m[m.length - 1].startTime - window.turnAsked)"
                          % before, 60)

    def renderer_memory(self):
        """The resident set (MiB) of the largest renderer process of this browser."""
        root = self.browser.driver.service.process.pid
        children = {}
        for entry in Path("/proc").iterdir():
            if entry.name.isdigit():
                try:
                    ppid = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
                except (OSError, IndexError, ValueError):
                    continue
                children.setdefault(ppid, []).append(int(entry.name))
        largest, todo = 0, [root]
        while todo:
            pid = todo.pop()
            todo += children.get(pid, [])
            try:
                if b"--type=renderer" not in Path("/proc/%d/cmdline" % pid).read_bytes():
                    continue
                for line in Path("/proc/%d/status" % pid).read_text().splitlines():
                    if line.startswith("VmRSS:"):
                        largest = max(largest, int(line.split()[1]) / 1024)
            except OSError:
                continue
        return largest

    def close(self):
        self.browser.close()


def list_requests(name, view):
    """The requests of one first view: before the paint or after it, each with its size and start."""
    print("\n%s, requests of the first view (paint at %.0f ms):" % (name, view["paint"]))
    for before, url, size, start in view["list"]:
        print("  %-6s %7.1f KiB %6d ms  %s" % ("before" if before else "after", size / 1024, start, url))


def measure(servers, runs, pages, listing=False):
    """Medians of first view and turn over interleaved rounds, and the memory
    after the turns, for each page."""
    keys = ("shown", "paint", "mark", "requests", "bytes", "allRequests", "allBytes", "turn")
    samples = {name: {key: [] for key in keys} for name in servers}
    for run in range(runs):
        for name, (server, path) in servers.items():
            page = Page(server.url(path, "page=1" if path == "main.html" else ""), path == "main.html")
            try:
                view = page.first_view()
                if listing and run == 0:
                    list_requests(name, view)
                for key in keys[:-1]:
                    samples[name][key].append(view[key])
                samples[name]["turn"].append(page.turn())
            finally:
                page.close()
    results = {}
    for name, (server, path) in servers.items():
        page = Page(server.url(path, "page=1" if path == "main.html" else ""), path == "main.html")
        try:
            page.first_view()
            for _ in range(min(TURNS_FOR_MEMORY, pages // 2)):
                page.turn()
            page.wait_ready()
            memory = page.renderer_memory()
        finally:
            page.close()
        results[name] = {key: statistics.median(values) for key, values in samples[name].items()}
        results[name]["memory"] = memory
    return results


def report(label, r):
    ours, base, before = r["ours"], r["baseline"], r.get("before")
    print("\n%s" % label)
    print("%-28s %12s %12s %8s" % ("", "ours", "baseline", "ratio") + ("%12s %8s" % ("before", "ratio") if before else ""))
    rows = [("first spread shown (ms)", "shown", "%.0f"), ("first spread painted (ms)", "paint", "%.0f"),
            ("first spread loaded (ms)", "mark", "%.0f"),
            ("first view requests", "requests", "%.0f"), ("first view bytes (KiB)", "bytes", "%.0f"),
            ("requests, 1 s quiet", "allRequests", "%.0f"), ("bytes, 1 s quiet (KiB)", "allBytes", "%.0f"),
            ("page turn (ms)", "turn", "%.0f"), ("renderer after %d turns (MiB)" % TURNS_FOR_MEMORY, "memory", "%.0f")]
    for title, key, form in rows:
        a, b = ours[key], base[key]
        if key in ("bytes", "allBytes"):
            a, b = a / 1024, b / 1024
        line = "%-28s %12s %12s %7.2fx" % (title, form % a, form % b, a / b if b else float("nan"))
        if before:
            c = before[key] / 1024 if key in ("bytes", "allBytes") else before[key]
            line += "%12s %7.2fx" % (form % c, c / b if b else float("nan"))
        print(line)
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--before", help="a git revision whose player is measured too")
    parser.add_argument("--list", action="store_true", help="list the requests of each page's first view")
    parser.add_argument("--pages", type=int, nargs="*", default=[], help="books of N numbered pages")
    parser.add_argument("pdf", nargs="*")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="quillora-bench-player-") as work:
        work = Path(work)
        books = [(Path(p).name, dict(pdf=Path(p).resolve())) for p in args.pdf]
        books += [("%d numbered pages" % n, dict(pages=n)) for n in args.pages]
        if not books:
            single = corpus_book()
            five = work / "GeoTopo-x5.pdf"
            subprocess.run(["qpdf", "--empty", "--pages"] + [str(single)] * 5 + ["--", str(five)], check=True)
            books = [("117-page corpus book", dict(pdf=single)), ("585-page book (the corpus book five times)",
                                                                   dict(pdf=five))]
        print("load average before: %s" % " ".join(os.getloadavg().__repr__()[1:-1].split(", ")))
        for i, (label, source) in enumerate(books):
            book = harness.make_book(work / ("book%d" % i), publish=work / ("published%d" % i), **source)
            write_baseline(book.published)
            server = harness.LocalServer(book.published)
            servers = {"ours": (server, "main.html"), "baseline": (server, "baseline.html")}
            if args.before:
                write_before(book.published, args.before, work / ("before%d" % i))
                servers["before"] = (harness.LocalServer(work / ("before%d" % i)), "main.html")
            try:
                report("%s (%d pages, medians of %d interleaved rounds)" % (label, book.pages, args.runs),
                       measure(servers, args.runs, book.pages, args.list))
            finally:
                for s, _ in servers.values():
                    s.close()
        print("\nload average after: %s" % " ".join(os.getloadavg().__repr__()[1:-1].split(", ")))


if __name__ == "__main__":
    main()
