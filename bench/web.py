#!/usr/bin/env python3
"""The web client's figures beside their targets (bench/web.sh runs it):

  1. bytes the page loads, gzip-compressed (-9): harlowpine.html, .js, .wasm,
     .data (target: at most 4 MB)
  2. page load to the first drawn frame in headless Chromium, warm (the files in
     the browser's cache): the median of RELOADS reloads, from the navigation's
     start to harlowpineReady (the first frame drawn), and the browser's own
     first-contentful-paint beside it; the native client's start to its first
     frame in the same run beside them (target: under 1 s)
  3. CPU per WINDOW seconds at a full dealt table (devserver --deal, room 3 of
     the first class: six bots, the web client, the native headless client and,
     on an Xvfb, the native windowed one): the on-CPU time of every thread of
     every Chromium process against the native clients' (target: at most twice
     the native windowed client's, the headless one's when no Xvfb runs)
  4. CPU per WINDOW seconds idle at the sign-in screen: the page beside the native
     headless client (no target; a still page should cost next to nothing)

usage: bench/web.py [--windows N] [--window SECONDS] [--reloads N] [--page NAME=VALUE ...]
                   [--only bytes,start,table,idle]
(--page adds options to the page's query, e.g. --page renderer=accelerated)"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from webpage import Browser, Deadline, DevServer, Failure, Page  # noqa: E402

MB = 1024 * 1024
# The driver script the benches share: sign in as a guest, take the third room
# of the first class (six bots) and sit.
with open(os.path.join(ROOT, "bench", "sit.script"), encoding="utf-8") as sit:
    SIT = sit.read()


def sched_ns(pid):
    """On-CPU time of every thread of a process, in nanoseconds (0 once it is gone)."""
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                    total += int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    except OSError:
        pass
    return total


def descendants(pid):
    """pid and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def tree_ns(pid):
    return sum(sched_ns(p) for p in descendants(pid))


def kind(pid):
    """Chromium's name for a process's role: browser, renderer, gpu-process, utility ..."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            # Chromium's children rewrite their command line as one string.
            argv = f.read().decode(errors="replace").replace("\0", " ").split()
    except OSError:
        return "gone"
    for arg in argv:
        if arg.startswith("--type="):
            return arg[len("--type="):]
    if not argv:
        return "gone"
    return "browser" if "chrom" in os.path.basename(argv[0]) else os.path.basename(argv[0])


def tree_by_kind(pid):
    out = {}
    for p in descendants(pid):
        k = kind(p)
        out[k] = out.get(k, 0) + sched_ns(p)
    return out


def page_bytes(web_dir):
    print("1. bytes the page loads, gzip -9:")
    total_raw = total_gz = 0
    for ext in (".html", ".js", ".wasm", ".data"):
        path = os.path.join(web_dir, "harlowpine" + ext)
        with open(path, "rb") as f:
            raw = f.read()
        gz = len(gzip.compress(raw, 9))
        total_raw += len(raw)
        total_gz += gz
        print("   harlowpine%-6s %9d bytes, %9d gzip" % (ext, len(raw), gz))
    verdict = "met" if total_gz <= 4 * MB else "NOT MET"
    print("   in all: %.2f MB raw, %.2f MB gzip; target at most 4 MB gzip: %s" %
          (total_raw / MB, total_gz / MB, verdict))
    return total_gz


def native_first_frame(client, server, folder):
    """Seconds from the native client's start to its first frame (the driver's first command
    runs after it: its `stats` counts the frames presented)."""
    script = os.path.join(folder, "first.script")
    with open(script, "w") as f:
        f.write("stats\nquit\n")
    data = os.path.join(folder, "native-first")
    os.makedirs(data, exist_ok=True)
    start = time.monotonic()
    p = subprocess.Popen([client, "--headless", "--server", server.address(), "--script", script],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         env=dict(os.environ, HARLOWPINE_DATA_DIR=data), cwd=folder)
    line = p.stdout.readline()
    took = time.monotonic() - start
    p.wait(30)
    if '"frames"' not in line:
        raise Failure("the native client printed no stats: %r" % line)
    return took


def first_frame(args, server, folder, deadline):
    print("2. page load to the first drawn frame, headless Chromium, warm:")
    browser = Browser(folder, deadline)
    try:
        page = Page(browser)
        # Notes when the first frame is drawn, from the navigation's start, on every load.
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source":
                    "(function poll() { if (window.harlowpineReady) harlowpineReady.then(() =>"
                    " { window.hpReadyAt = performance.now() / 1000; }); else setTimeout(poll, 1); })();"})
        cold = page.load(server.page_url(extra=args.page))
        ready, paint = [], []
        for _ in range(args.reloads):
            page.reload()
            ready.append(browser.driver.execute_script("return window.hpReadyAt"))
            paint.append(browser.driver.execute_script(
                "const e = performance.getEntriesByName('first-contentful-paint')[0];"
                "return e ? e.startTime / 1000 : null;"))
    finally:
        browser.quit()
    native = [native_first_frame(args.client, server, folder) for _ in range(3)]
    warm = statistics.median(ready)
    paints = [p for p in paint if p is not None]
    verdict = "met" if warm < 1 else "NOT MET"
    print("   first load (cold cache, with the browser's start of the page): %.3f s" % cold)
    print("   warm, to harlowpineReady (median of %d): %.3f s (%s)" %
          (len(ready), warm, " ".join("%.3f" % r for r in ready)))
    if paints:
        print("   warm, the browser's first-contentful-paint (median): %.3f s" % statistics.median(paints))
    print("   native client, start to its first frame (median of 3): %.3f s" % statistics.median(native))
    print("   target under 1 s warm: %s" % verdict)


def start_xvfb(folder):
    if os.environ.get("DISPLAY") or not shutil.which("Xvfb"):
        return None, os.environ.get("DISPLAY")
    for n in range(140, 190):
        if os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
            continue
        p = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % n):
                return p, ":%d" % n
            time.sleep(0.05)
        p.kill()
        p.wait()
    return None, None


def native_client(client, server, folder, name, display, seconds):
    script = os.path.join(folder, name + ".script")
    with open(script, "w") as f:
        f.write(SIT + "state\nwait %d\nquit\n" % seconds)
    data = os.path.join(folder, "data-" + name)
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ, HARLOWPINE_DATA_DIR=data)
    argv = [client, "--server", server.address(), "--graph", "http://127.0.0.1:%d" % server.ports["http"],
            "--script", script]
    if display:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
        argv.append("--headless")
    out = open(os.path.join(folder, name + ".out"), "w")
    return subprocess.Popen(argv, env=env, cwd=folder, stdout=out, stderr=subprocess.DEVNULL), out


def wait_seated(name, folder, bound=40):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        with open(os.path.join(folder, name + ".out")) as f:
            if '"GameManager"' in f.read():
                return
        time.sleep(0.1)
    raise Failure("%s did not sit down within %d s" % (name, bound))


def table_cpu(args, folder, deadline):
    print("3. CPU per %d s at a full dealt table (ms, min / median / max of %d windows):" %
          (args.window, args.windows))
    server = DevServer(args.devserver, ["--deal", "--starting-chips", "500000", "--web-client", args.web_dir],
                       folder, deadline)
    xvfb, display = start_xvfb(folder)
    running = []
    browser = None
    try:
        seconds = args.windows * args.window + 120
        clients = {}
        if display:
            clients["native windowed"] = native_client(args.client, server, folder, "windowed", display, seconds)
            wait_seated("windowed", folder)
        clients["native headless"] = native_client(args.client, server, folder, "headless", None, seconds)
        running = [p for p, _ in clients.values()]
        wait_seated("headless", folder)
        browser = Browser(folder, deadline)
        page = Page(browser)
        page.load(server.page_url(extra=args.page))
        page.run(SIT)
        chromium = browser.driver.service.process.pid
        time.sleep(5)
        rows = {name: [] for name in ["web (Chromium)"] + list(clients)}
        parts = {}
        for _ in range(args.windows):
            split = tree_by_kind(chromium)
            before = {"web (Chromium)": tree_ns(chromium)}
            before.update({n: sched_ns(p.pid) for n, (p, _) in clients.items()})
            time.sleep(args.window)
            after = {"web (Chromium)": tree_ns(chromium)}
            after.update({n: sched_ns(p.pid) for n, (p, _) in clients.items()})
            for n in rows:
                rows[n].append((after[n] - before[n]) / 1e6)
            for k, v in tree_by_kind(chromium).items():
                parts.setdefault(k, []).append((v - split.get(k, 0)) / 1e6)
            if page.state()["GameManager"].get("MyPlayerID", -1) < 0:
                raise Failure("the web client left its seat")
        # What the page showed at the end, to look at.
        shot = os.path.join(args.out, "web-table.png")
        with open(shot, "wb") as f:
            f.write(page.screenshot())
        print("   the page at the table: %s" % shot)
        for n, values in rows.items():
            print("   %-16s %6.0f / %6.0f / %6.0f" % (n, min(values), statistics.median(values), max(values)))
        print("   Chromium by process (median): " +
              ", ".join("%s %.0f" % (k, statistics.median(v)) for k, v in sorted(parts.items())))
        base = "native windowed" if "native windowed" in rows else "native headless"
        web = statistics.median(rows["web (Chromium)"])
        native = statistics.median(rows[base])
        ratio = web / native if native > 0 else float("inf")
        print("   target: the web client at most 2x the %s client: %.0f ms against %.0f ms (%.1fx): %s" %
              (base.split()[1], web, native, ratio, "met" if ratio <= 2 else "NOT MET"))
    finally:
        if browser:
            browser.quit()
        for p in running:
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        server.stop()


def idle_cpu(args, folder, deadline):
    """CPU per window at the sign-in screen, where nothing moves: the page beside the native
    headless client waiting at its own sign-in screen."""
    print("4. CPU per %d s idle at the sign-in screen (ms):" % args.window)
    server = DevServer(args.devserver, ["--web-client", args.web_dir], folder, deadline)
    browser = None
    native = None
    try:
        script = os.path.join(folder, "idle.script")
        with open(script, "w") as f:
            f.write("until DialogLogoGame active 15\nstate\nwait %d\nquit\n" % (args.window + 60))
        data = os.path.join(folder, "data-idle")
        os.makedirs(data, exist_ok=True)
        out = open(os.path.join(folder, "idle.out"), "w")
        native = subprocess.Popen([args.client, "--headless", "--server", server.address(), "--script", script],
                                  stdout=out, stderr=subprocess.DEVNULL, cwd=folder,
                                  env=dict(os.environ, HARLOWPINE_DATA_DIR=data))
        ready_by = time.monotonic() + 20
        while time.monotonic() < ready_by:
            with open(os.path.join(folder, "idle.out")) as f:
                if '"GameManager"' in f.read():
                    break
            time.sleep(0.1)
        browser = Browser(folder, deadline)
        page = Page(browser)
        page.load(server.page_url(extra=args.page))
        page.command("until DialogLogoGame active 15")
        chromium = browser.driver.service.process.pid
        time.sleep(3)
        split = tree_by_kind(chromium)
        web0, nat0 = tree_ns(chromium), sched_ns(native.pid)
        time.sleep(args.window)
        web, nat = (tree_ns(chromium) - web0) / 1e6, (sched_ns(native.pid) - nat0) / 1e6
        parts = {k: (v - split.get(k, 0)) / 1e6 for k, v in tree_by_kind(chromium).items()}
        print("   web (Chromium) %6.0f (%s)" % (web, ", ".join("%s %.0f" % kv for kv in sorted(parts.items()))))
        print("   native headless %5.0f" % nat)
    finally:
        if browser:
            browser.quit()
        if native and native.poll() is None:
            native.terminate()
            try:
                native.wait(10)
            except subprocess.TimeoutExpired:
                native.kill()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.environ.get("HP_BIN", os.path.join(ROOT, "build", "default")))
    parser.add_argument("--web-dir", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--windows", type=int, default=3)
    parser.add_argument("--window", type=int, default=30)
    parser.add_argument("--reloads", type=int, default=5)
    parser.add_argument("--page", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--only", default="bytes,start,table,idle")
    parser.add_argument("--out", default=os.environ.get("BENCH_OUT", "/tmp/harlowpine-bench"))
    args = parser.parse_args()
    args.page = dict(p.partition("=")[::2] for p in args.page)
    parts = set(args.only.split(","))
    os.makedirs(args.out, exist_ok=True)
    args.client = os.path.join(args.bin, "harlowpine")
    args.devserver = os.path.join(args.bin, "harlowpine-devserver")
    for path in (args.client, args.devserver, os.path.join(args.web_dir, "harlowpine.wasm")):
        if not os.path.exists(path):
            print("missing %s: build first (the default and the web preset)" % path, file=sys.stderr)
            return 2
    deadline = Deadline(600 + args.windows * args.window)
    with tempfile.TemporaryDirectory(prefix="hp-bench-web-") as folder:
        try:
            if "bytes" in parts:
                page_bytes(args.web_dir)
            if "start" in parts:
                server = DevServer(args.devserver, ["--web-client", args.web_dir], folder, deadline)
                try:
                    first_frame(args, server, folder, deadline)
                finally:
                    server.stop()
            if "table" in parts:
                table_cpu(args, folder, deadline)
            if "idle" in parts:
                idle_cpu(args, folder, deadline)
        except Failure as e:
            print("bench: %s" % e, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
