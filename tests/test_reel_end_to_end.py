"""A real transient analysis of a small 3-D frame with shell floors, recorded
step by step and played as frames (pressed Play in headless Chromium) and as
a GIF rendered by kaleido."""
import os
import shutil
import subprocess

import openseespy.opensees as ops
import pytest
from PIL import Image

from quorvane import Reelview
from reel_models import frame_with_shells, in_tmp  # noqa: F401 (in_tmp: the folder of each test)

CHROMIUM = shutil.which("chromium")

# Headless Chromium paints no frames, so it never runs animation-frame
# callbacks; the page gets them from a timer instead, before plotly loads.
FRAME_CLOCK = ("<head><script>window.requestAnimationFrame = function (cb) "
               "{ return setTimeout(function () { cb(performance.now()); }, 16); };</script>")

# The probe's first part runs as the page loads, right after the figure's own
# script, and notes when each frame of the automatic start is played (the
# first one may already be shown by then); the second presses Play once that
# start is over and notes the frames Play plays and whether the shell outline
# moves while it plays.
PLAY_PROBE = """
<script>
(function () {
  var gd = document.querySelector(".plotly-graph-div");
  window.autoStart = [];
  gd.on("plotly_animatingframe", function (e) { window.autoStart.push([performance.now(), e.name]); });
})();
window.addEventListener("load", function () {
  setTimeout(function () {
    var gd = document.querySelector(".plotly-graph-div");
    var auto = window.autoStart.slice();
    var pace = auto.length > 1 ? (auto[auto.length - 1][0] - auto[0][0]) / (auto.length - 1) : -1;
    var k = gd.data.findIndex(function (t) { return t.name === "ShellElementsLinePoints"; });
    var outline = function () { return Array.from(gd.data[k].x).slice(0, 12).join(","); };
    var shown = {};
    shown[outline()] = true;
    var watch = setInterval(function () { shown[outline()] = true; }, 10);
    var seen = {};
    gd.on("plotly_animatingframe", function (e) { seen[e.name] = true; });
    var play = Array.from(document.querySelectorAll(".updatemenu-button"))
        .find(function (b) { return b.textContent.trim() === "Play"; });
    play.dispatchEvent(new MouseEvent("click", {bubbles: true}));
    setTimeout(function () {
      clearInterval(watch);
      var out = document.createElement("pre");
      out.id = "probe";
      out.textContent = "frames=" + Object.keys(seen).length + " moved=" + (Object.keys(shown).length > 1) +
          " last=" + (auto.length ? auto[auto.length - 1][1] : "none") + " pace=" + Math.round(pace);
      document.body.appendChild(out);
    }, 4000);
  }, 1500);
});
</script>
"""


def record_transient(steps):
    frame_with_shells()
    Reelview.RecorderReset()
    for _ in range(steps):
        assert ops.analyze(1, 0.02) == 0
        Reelview.Record()


@pytest.mark.skipif(CHROMIUM is None, reason="headless Chromium is installed by tools/setup")
def test_play_moves_the_figure_in_chromium(tmp_path):
    record_transient(10)
    Reelview.PlotAnime(6, image_filename="motion", scale_factor=200, dt=0.05)
    page = (tmp_path / "motion.html").read_text()
    assert page.count('"name":"frame') == 10
    probe = tmp_path / "probe.html"
    probe.write_text(page.replace("<head>", FRAME_CLOCK, 1).replace("</body>", PLAY_PROBE + "</body>"))
    dom = subprocess.run(
        [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
         "--virtual-time-budget=20000", "--dump-dom", "file://" + str(probe)],
        capture_output=True, text=True, timeout=180).stdout
    assert 'id="probe"' in dom
    result = dict(item.split("=") for item in dom.split('id="probe">')[1].split("<")[0].split())
    assert result["moved"] == "true" and int(result["frames"]) >= 2
    # The page started playing on load at the Play button's 50 ms a frame
    # (plotly's own start would take 500): through the last frame within 1.5 s.
    assert result["last"] == "frame9" and 40 <= int(result["pace"]) <= 150, str(result)


def test_a_real_gif_from_kaleido():
    record_transient(2)
    Reelview.PlotAnimeGif(scale_factor=200, fig_width=300, fig_height=240)
    gif = Image.open("Quorvane.gif")
    assert gif.n_frames == 3 and gif.info["duration"] == 100 and gif.info["loop"] == 0
    assert gif.size == (300, 240)
    assert sorted(os.listdir(".")) == ["PloomRecorder.txt", "Quorvane.gif"]
