#!/usr/bin/python3
"""Book player benchmark: time to the first spread and to a page turn in
headless Chromium, for books of 10 and 500 pages opened from disk.

Run after a build (Debian's python3, for its selenium):
    /usr/bin/python3 bench/player/bench_player.py [PAGES ...]
The books are made with the authoring program's writers (make-test-book of
the build folder); the times come from the player's own performance marks.
"""

import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "browser"))

import harness  # noqa: E402

RUNS = 5


def measure(book):
    first, turn = [], []
    for _ in range(RUNS):
        browser = harness.Browser()
        try:
            browser.open_file(book, "main.html", "page=1")
            first.append(browser.wait_for(
                "const m = performance.getEntriesByName('book-first-spread')[0]; return m && m.startTime", 60))
            browser.run("document.querySelector('.q-btn-nextpage').click(); window.turnClicked = performance.now();")
            turn.append(browser.wait_for(
                "const m = performance.getEntriesByName('book-turned')[0];"
                " return m && Math.max(0.001, m.startTime - window.turnClicked)", 60))
        finally:
            browser.close()
    return statistics.median(first), statistics.median(turn)


def main():
    sizes = [int(a) for a in sys.argv[1:]] or [10, 500]
    with tempfile.TemporaryDirectory(prefix="quillora-bench-player-") as work:
        print("%8s %22s %22s" % ("pages", "first spread (ms)", "page turn (ms)"))
        for pages in sizes:
            book = harness.make_book(Path(work) / ("book%d" % pages), pages=pages)
            first, turn = measure(book)
            print("%8d %22.0f %22.0f" % (pages, first, turn))


if __name__ == "__main__":
    main()
