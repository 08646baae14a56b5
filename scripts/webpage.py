"""The web client in headless Chromium against the development server: starting
both, driving the page through harlowpineCommand, tapping nodes where they are
drawn, and comparing screenshots. Shared by the end-to-end test
(tests/web/web_e2e.py), ./play --browser (scripts/web-demo.py) and bench/web.sh.

Every wait has a deadline and fails with a message (Failure)."""
import base64
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.parse

DESIGN_W, DESIGN_H = 1280, 720


class Failure(Exception):
    pass


class Deadline:
    """A bound on a whole run; every wait takes at most what is left of it."""

    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self):
        return self.end - time.monotonic()

    def cap(self, seconds):
        left = self.left()
        if left <= 0:
            raise Failure("out of time")
        return min(seconds, left)


class DevServer:
    """harlowpine-devserver on free ports, its log in a file."""

    def __init__(self, binary, options, folder, deadline):
        self.folder = folder
        self.ports_file = os.path.join(folder, "devserver.ports")
        self.log_file = os.path.join(folder, "devserver.log")
        if os.path.exists(self.ports_file):
            os.remove(self.ports_file)
        self.log_out = open(self.log_file, "w")
        self.process = subprocess.Popen(
            [binary, "--port", "0", "--ports-file", self.ports_file] + options,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.log_out)
        self.ports = {}
        end = time.monotonic() + deadline.cap(20)
        while time.monotonic() < end:
            if self.process.poll() is not None:
                raise Failure("the development server ended at start (status %s):\n%s" %
                              (self.process.returncode, self.log()[-3000:]))
            lines = self._lines()
            if lines and lines[-1] == "ready":
                for line in lines[:-1]:
                    name, _, port = line.partition(" ")
                    self.ports[name] = int(port)
                return
            time.sleep(0.05)
        raise Failure("no \"ready\" from the development server within the bound")

    def _lines(self):
        try:
            with open(self.ports_file) as f:
                return [l.strip() for l in f.read().splitlines() if l.strip()]
        except OSError:
            return []

    def log(self):
        with open(self.log_file, encoding="utf-8", errors="replace") as f:
            return f.read()

    def address(self, name="first"):
        return "127.0.0.1:%d" % self.ports[name]

    def client_options(self):
        """The servers' addresses, as the command line and the page's query name them."""
        http = "http://127.0.0.1:%d" % self.ports["http"]
        return {"server": self.address(), "web": self.address("web"),
                "envelope": self.address("envelope"), "graph": http, "topup": http}

    def page_url(self, host="127.0.0.1", extra=None):
        """The page's address on the HTTP stand-in with the servers in its query."""
        query = self.client_options()
        query.update(extra or {})
        return "http://%s:%d/harlowpine.html?%s" % (host, self.ports["http"], urllib.parse.urlencode(query))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log_out.close()


def chromium_flags(user_data_dir):
    flags = ["--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic",
             "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-extensions",
             "--disable-features=Translate,MediaRouter,OptimizationHints",
             "--autoplay-policy=no-user-gesture-required", "--user-data-dir=" + user_data_dir]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class Browser:
    """One headless Chromium (through chromium-driver) on a fresh profile."""

    def __init__(self, folder, deadline, mobile=False, width=DESIGN_W, height=DESIGN_H):
        try:
            from selenium import webdriver
            from selenium.webdriver.chrome.service import Service
        except ImportError as e:
            raise Failure("python3-selenium is missing (scripts/install-deps.sh installs it): %s" % e)
        for tool in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
            if not os.path.exists(tool):
                raise Failure("%s is missing (scripts/install-deps.sh installs chromium and "
                              "chromium-driver)" % tool)
        self.deadline = deadline
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=folder)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in chromium_flags(self.profile):
            options.add_argument(flag)
        options.add_argument("--window-size=%d,%d" % (width, height))
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if mobile:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": 2.0, "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/120.0 Mobile Safari/537.36"})
        self.mobile = mobile
        service = Service("/usr/bin/chromedriver", log_output=os.path.join(folder, "chromedriver.log")) \
            if "log_output" in Service.__init__.__code__.co_varnames else \
            Service("/usr/bin/chromedriver", log_path=os.path.join(folder, "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_page_load_timeout(deadline.cap(30))
        if not mobile:
            # The page's own size, whatever the window's frame takes.
            self.cdp("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def cdp(self, method, params=None):
        return self.driver.execute_cdp_cmd(method, params or {})

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def console(self):
        try:
            return "\n".join(e.get("message", "") for e in self.driver.get_log("browser"))
        except Exception:  # the log is a help for the reader, never the failure
            return ""


class Page:
    """The game's page in a Browser: loading, commands, taps, screenshots."""

    def __init__(self, browser):
        self.browser = browser
        self.driver = browser.driver
        self.deadline = browser.deadline

    def load(self, url, bound=40):
        """Navigates and waits for the first drawn frame; the seconds it took."""
        start = time.monotonic()
        self.driver.get(url)
        self.wait_ready(bound)
        return time.monotonic() - start

    def reload(self, bound=40):
        self.driver.refresh()
        self.wait_ready(bound)

    def wait_ready(self, bound):
        limit = self.deadline.cap(bound)
        self.driver.set_script_timeout(limit)
        try:
            answer = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "const start = performance.now();"
                "(function poll() {"
                "  if (window.harlowpineReady) { window.harlowpineReady.then(() => done('ready'),"
                "      e => done('failed: ' + e)); return; }"
                "  if (performance.now() - start > arguments[0] * 1000) { done('no harlowpineReady'); return; }"
                "  setTimeout(poll, 20);"
                "})();", limit - 1)
        except Exception as e:
            raise Failure("the page did not draw its first frame within %.0f s: %s\n%s" %
                          (limit, e, self.browser.console()[-3000:]))
        if answer != "ready":
            raise Failure("the page did not start: %s\n%s" % (answer, self.browser.console()[-3000:]))

    def command(self, line, bound=None):
        """Runs one driver command in the page; what it printed."""
        if bound is None:
            bound = 10
            m = re.match(r"^(until .* )(\d+(\.\d+)?)$", line)
            if line.startswith("until ") and m:
                bound = float(m.group(2))
            elif line.startswith("wait "):
                bound = float(line.split()[1])
        limit = self.deadline.cap(bound + 10)
        self.driver.set_script_timeout(limit)
        try:
            answer = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "harlowpineCommand(arguments[0]).then(out => done({ok: true, out: String(out ?? '')}),"
                "  e => done({ok: false, out: String(e && e.message ? e.message : e)}));", line)
        except Exception as e:
            raise Failure("page command '%s' had no answer within %.0f s: %s" % (line, limit, e))
        if not answer or not answer.get("ok"):
            raise Failure("page command '%s' failed: %s" % (line, answer and answer.get("out")))
        return answer["out"]

    def run(self, lines):
        for line in lines.strip().splitlines():
            line = line.strip()
            if line and not line.startswith("#"):
                self.command(line)

    def dump(self, path=""):
        out = self.command(("dump " + path).strip())
        for text in reversed(out.strip().splitlines()):
            try:
                return json.loads(text)
            except ValueError:
                continue
        raise Failure("dump %s printed no JSON: %r" % (path, out[:300]))

    def state(self):
        out = self.command("state")
        return json.loads(out.strip().splitlines()[-1])

    def canvas_rect(self):
        return self.driver.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")

    def point(self, node):
        """Where a dumped node's centre is on the page, in CSS pixels."""
        left, top, width, height = self.canvas_rect()
        scale = min(width / DESIGN_W, height / DESIGN_H)
        ox = left + (width - DESIGN_W * scale) / 2
        oy = top + (height - DESIGN_H * scale) / 2
        x, y = node["position"]
        return ox + (x + DESIGN_W / 2) * scale, oy + (DESIGN_H / 2 - y) * scale

    def tap(self, path, bound=10):
        """A finger (mobile) or mouse press and release on the node at PATH, once it is shown."""
        self.command("until %s active %g" % (path, bound))
        x, y = self.point(self.dump(path))
        if self.browser.mobile:
            self.browser.cdp("Input.dispatchTouchEvent",
                             {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            time.sleep(0.05)
            self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            self.browser.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
            self.browser.cdp("Input.dispatchMouseEvent",
                             {"type": "mousePressed", "x": x, "y": y, "button": "left", "clickCount": 1})
            time.sleep(0.03)
            self.browser.cdp("Input.dispatchMouseEvent",
                             {"type": "mouseReleased", "x": x, "y": y, "button": "left", "clickCount": 1})
        return x, y

    def type_text(self, text):
        """Types into whatever has the page's focus (the game's text field after a tap on an input)."""
        self.browser.cdp("Input.insertText", {"text": text})

    def key(self, key, code, vk):
        for kind in ("keyDown", "keyUp"):
            self.browser.cdp("Input.dispatchKeyEvent",
                             {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                              "nativeVirtualKeyCode": vk})

    def screenshot(self):
        """What the page shows on the canvas, as the browser draws it (PNG bytes, CSS pixels x ratio)."""
        left, top, width, height = self.canvas_rect()
        shot = self.browser.cdp("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": False,
            "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(shot["data"])


def compare(png_a, png_b, threshold=48):
    """(mean absolute difference per channel in 0..255, share of pixels where a channel differs by
    more than `threshold`) of two PNGs of the same size."""
    from PIL import Image, ImageChops, ImageStat
    a = Image.open(io.BytesIO(png_a)).convert("RGB")
    b = Image.open(io.BytesIO(png_b)).convert("RGB")
    if a.size != b.size:
        raise Failure("screenshots of different sizes: %s and %s" % (a.size, b.size))
    diff = ImageChops.difference(a, b)
    mean = sum(ImageStat.Stat(diff).mean) / 3
    # The largest channel difference per pixel, then the share above the threshold.
    r, g, b2 = diff.split()
    most = ImageChops.lighter(ImageChops.lighter(r, g), b2)
    histogram = most.histogram()
    over = sum(histogram[threshold + 1:])
    return mean, over / (a.size[0] * a.size[1])


def run_native(binary, server, script, folder, deadline, width=DESIGN_W, height=DESIGN_H, bound=60):
    """The desktop client headless through `script`; its stdout."""
    path = os.path.join(folder, "native.script")
    with open(path, "w") as f:
        f.write(script)
    data = os.path.join(folder, "native-data")
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ, HARLOWPINE_DATA_DIR=data)
    options = []
    for name, value in server.client_options().items():
        options += ["--" + name, value]
    try:
        done = subprocess.run([binary, "--headless", "--width", str(width), "--height", str(height),
                               "--script", path] + options, env=env, cwd=folder, capture_output=True,
                              text=True, timeout=deadline.cap(bound))
    except subprocess.TimeoutExpired as e:
        raise Failure("the desktop client did not finish its script within the bound:\n%s" %
                      (e.stderr or "")[-3000:])
    if done.returncode != 0:
        raise Failure("the desktop client's script failed (status %d):\n%s" %
                      (done.returncode, done.stderr[-3000:]))
    return done.stdout
