"""A small driver for Debian's chromium in headless mode, speaking the
DevTools protocol over the pipe that --remote-debugging-pipe opens on file
descriptors 3 (commands in) and 4 (replies and events out), one JSON
message per NUL-terminated record. Standard library only, so the test needs
no package beyond chromium itself (and ImageMagick to read screenshots).

    with Chromium(work_folder) as browser:
        page = browser.open("file:///tmp/page.html", width=800, height=200, scale=4)
        value = page.evaluate("document.title")
        width, height, rgb, png = page.screenshot()
"""
import base64
import fcntl
import json
import os
import select
import subprocess
import tempfile

CHROMIUM = "/usr/bin/chromium"


class BrowserError(Exception):
    pass


def chromium_command(profile, headless=True):
    # Without --headless chromium opens its window on $DISPLAY and uses that
    # X server's clipboard, as on a user's desktop.
    command = [CHROMIUM] + (["--headless"] if headless else []) + [
        "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + profile, "--remote-debugging-pipe",
    ]
    # chromium refuses to start its sandbox as root; anyone else keeps it.
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command + ["about:blank"]


class Chromium:
    def __init__(self, folder, timeout=20, headless=True):
        self._timeout = timeout
        self._profile = tempfile.mkdtemp(prefix="chromium-profile-", dir=folder)
        self._log = open(os.path.join(folder, "chromium.log"), "wb")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # Copies above 4, so that placing them on 3 and 4 in the child cannot
        # overwrite one with the other.
        child_in = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD_CLOEXEC, 10)
        child_out = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(to_browser_r)
        os.close(from_browser_w)

        def wire():  # runs in the child, before the descriptors not kept are closed
            os.dup2(child_in, 3)
            os.dup2(child_out, 4)

        try:
            self._process = subprocess.Popen(
                chromium_command(self._profile, headless), stdin=subprocess.DEVNULL,
                stdout=self._log, stderr=self._log, pass_fds=(3, 4), preexec_fn=wire)
        finally:
            os.close(child_in)
            os.close(child_out)
        self._buffer = b""
        self._next_id = 0
        self._events = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self._process.poll() is None:
            try:
                self._send("Browser.close")
                self._process.wait(timeout=5)
            except (BrowserError, OSError, subprocess.TimeoutExpired):
                self._process.kill()
                self._process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self._log.close()

    # --- protocol -----------------------------------------------------------
    def _read_message(self):
        while b"\0" not in self._buffer:
            ready, _, _ = select.select([self._from_browser], [], [], self._timeout)
            if not ready:
                raise BrowserError("chromium did not answer within %d s" % self._timeout)
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("chromium ended")
            self._buffer += chunk
        record, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(record)

    def _send(self, method, params=None, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        return self._next_id

    def call(self, method, params=None, session=None):
        wanted = self._send(method, params, session)
        while True:
            message = self._read_message()
            if message.get("id") == wanted:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._events.append(message)

    def wait_event(self, method, session):
        while True:
            for i, event in enumerate(self._events):
                if event.get("method") == method and event.get("sessionId") == session:
                    return self._events.pop(i)
            self._events.append(self._read_message())

    # --- pages --------------------------------------------------------------
    def open(self, url, width, height, scale):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale,
                   "mobile": False}, session)
        self.call("Page.enable", None, session)
        navigation = self.call("Page.navigate", {"url": url}, session)
        if "errorText" in navigation:
            raise BrowserError("%s: %s" % (url, navigation["errorText"]))
        self.wait_event("Page.loadEventFired", session)
        return Page(self, session)


class Page:
    def __init__(self, browser, session):
        self._browser = browser
        self._session = session

    def call(self, method, params=None):
        """A DevTools command for this page, as Input.dispatchKeyEvent."""
        return self._browser.call(method, params, self._session)

    def evaluate(self, expression):
        """The value of a script; a promise is waited for."""
        result = self._browser.call(
            "Runtime.evaluate",
            {"expression": expression, "returnByValue": True, "awaitPromise": True},
            self._session)
        if "exceptionDetails" in result:
            raise BrowserError("script failed: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def screenshot(self):
        """The page's pixels as (width, height, bytes of R, G, B per pixel, the PNG)."""
        shot = self._browser.call("Page.captureScreenshot", {"format": "png"}, self._session)
        png = base64.b64decode(shot["data"])
        width = int.from_bytes(png[16:20], "big")
        height = int.from_bytes(png[20:24], "big")
        rgb = subprocess.run(["convert", "png:-", "-alpha", "off", "-depth", "8", "rgb:-"],
                             input=png, stdout=subprocess.PIPE, check=True).stdout
        if len(rgb) != width * height * 3:
            raise BrowserError("screenshot: %d bytes for %dx%d" % (len(rgb), width, height))
        return width, height, rgb, png
