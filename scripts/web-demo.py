#!/usr/bin/env python3
"""Runs an automation script (assets/demo.script) in the web client, in headless
Chromium, through the page's harlowpineCommand. A `screenshot FILE` line saves
what the page shows (the browser's own picture of the canvas) as OUT/<name of
FILE>; what the other commands print goes to standard output.

    scripts/web-demo.py --url 'http://127.0.0.1:5200/harlowpine.html?server=...' \\
        --script assets/demo.script --out out/web

./play --browser runs it when there is no display."""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webpage import Browser, Deadline, Failure, Page  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--url", required=True, help="the page with the servers in its query")
    parser.add_argument("--script", required=True)
    parser.add_argument("--out", default="out/web")
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=720)
    parser.add_argument("--mobile", action="store_true", help="a phone's screen: touch, pixel ratio 2")
    parser.add_argument("--bound", type=float, default=300, help="seconds for the whole script")
    args = parser.parse_args()
    with open(args.script, encoding="utf-8") as f:
        lines = [l.strip() for l in f.read().splitlines()]
    os.makedirs(args.out, exist_ok=True)
    deadline = Deadline(args.bound)
    written = []
    with tempfile.TemporaryDirectory(prefix="hp-web-demo-") as folder:
        browser = None
        try:
            browser = Browser(folder, deadline, mobile=args.mobile, width=args.width, height=args.height)
            page = Page(browser)
            page.load(args.url)
            for number, line in enumerate(lines, 1):
                if not line or line.startswith("#"):
                    continue
                print("script> " + line, file=sys.stderr, flush=True)
                if line == "quit":
                    break
                if line.startswith("screenshot "):
                    path = os.path.join(args.out, os.path.basename(line.split(None, 1)[1]))
                    with open(path, "wb") as f:
                        f.write(page.screenshot())
                    written.append(path)
                    continue
                try:
                    out = page.command(line)
                except Failure as e:
                    raise Failure("line %d: %s" % (number, e))
                if out.strip():
                    print(out.strip(), flush=True)
        except Failure as e:
            print("web demo: %s" % e, file=sys.stderr)
            if browser:
                print(browser.console()[-2000:], file=sys.stderr)
            return 2
        finally:
            if browser:
                browser.quit()
    print("screenshots written to %s/: %s" % (args.out, " ".join(os.path.basename(p) for p in written)),
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
