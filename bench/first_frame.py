"""Time to the first frame of a written figure page in headless Chromium,
measured through Chromium's DevTools protocol (over a pipe, no network): from
the start of navigation until Plotly.newPlot has resolved and two animation
frames have been drawn after it."""
import json
import os
import shutil
import subprocess
import time

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--hide-scrollbars",
                  "--remote-debugging-pipe", "--window-size=1000,800", "--user-data-dir={profile}", "about:blank"]

# Runs before the page's own scripts: wraps Plotly.newPlot the moment the
# plotly.js bundle assigns window.Plotly.
HOOK = """
(function () {
  var plotly;
  Object.defineProperty(window, 'Plotly', {configurable: true, get: function () { return plotly; },
    set: function (value) {
      plotly = value;
      if (!value || !value.newPlot || value.__timed) return;
      var newPlot = value.newPlot;
      value.newPlot = function () {
        window.__newPlotCalled = performance.now();
        return newPlot.apply(this, arguments).then(function (gd) {
          window.__newPlotResolved = performance.now();
          requestAnimationFrame(function () { requestAnimationFrame(function () {
            window.__firstFrame = performance.now(); }); });
          return gd;
        });
      };
      value.__timed = true;
    }});
})();
"""


def chromium_environment(folder):
    """The environment for a Chromium that keeps its configuration and caches
    (its crash reports among them) in `folder` rather than in the home folder."""
    return dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                XDG_CACHE_HOME=os.path.join(folder, "cache"))


class Browser:
    """One headless Chromium driven through the DevTools protocol on a pipe."""

    def __init__(self, chromium=None):
        chromium = chromium or shutil.which("chromium")
        if chromium is None:
            raise RuntimeError("headless Chromium is not installed (tools/setup installs it)")
        import tempfile

        self._profile = tempfile.mkdtemp(prefix="quorvane-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # Chromium reads the protocol on fd 3 and answers on fd 4; the shell
        # moves the pipe ends there, whatever numbers they have here.
        flags = [f.format(profile=self._profile) for f in CHROMIUM_FLAGS]
        move = 'exec "$@"'
        for fd, end, way in ((3, to_browser_r, "<"), (4, from_browser_w, ">")):
            move += f" {fd}{way}&{end}" + (f" {end}{way}&-" if end not in (3, 4) else "")
        self._proc = subprocess.Popen(["bash", "-c", move, "chromium", chromium] + flags,
                                      pass_fds=(to_browser_r, from_browser_w), env=chromium_environment(self._profile),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        self._session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def send(self, method, session=None, timeout=120, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        session_id = self.__dict__.get("_session") if session is None else session
        if session_id:
            message["sessionId"] = session_id
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            while b"\0" in self._buffer:
                raw, self._buffer = self._buffer.split(b"\0", 1)
                reply = json.loads(raw)
                if reply.get("id") == self._next_id:
                    if "error" in reply:
                        raise RuntimeError(f"{method}: {reply['error']}")
                    return reply.get("result", {})
            if time.monotonic() > deadline:
                raise TimeoutError(method)
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the protocol pipe")
            self._buffer += chunk

    def evaluate(self, expression, timeout=120):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True,
                           timeout=timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"])
        return result["result"].get("value")

    def load(self, page, timeout=180):
        """Opens `page` and returns the seconds from navigation start to the
        first frame after newPlot; the page stays open."""
        if not os.path.isfile(page):
            raise FileNotFoundError(page)
        self.send("Page.enable")
        self.send("Runtime.enable")
        hook = self.send("Page.addScriptToEvaluateOnNewDocument", source=HOOK)["identifier"]
        try:
            self.send("Page.navigate", url="file://" + os.path.abspath(page))
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                try:
                    done = self.evaluate("window.__firstFrame || null")
                except RuntimeError:
                    done = None  # the document is being replaced
                if done:
                    return done / 1000.0
                time.sleep(0.05)
            raise TimeoutError(f"no first frame of {page} in {timeout} s")
        finally:
            self.send("Page.removeScriptToEvaluateOnNewDocument", identifier=hook)

    def first_frame(self, page, timeout=180):
        """Seconds from navigation start to the first frame after newPlot."""
        try:
            return self.load(page, timeout)
        finally:
            self.send("Page.navigate", url="about:blank")

    def move_mouse(self, x, y):
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self._proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._proc.kill()
            self._proc.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
