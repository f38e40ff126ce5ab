"""The written model figure as a person sees it: rendered in headless Chromium."""
import os
import shutil
import subprocess
import sys

import pytest

from conftest import REPO

CHROMIUM = shutil.which("chromium")
pytestmark = pytest.mark.skipif(CHROMIUM is None, reason="headless Chromium is installed by tools/setup")


@pytest.fixture(scope="module")
def sample_page(tmp_path_factory):
    folder = tmp_path_factory.mktemp("page")
    proc = subprocess.run([sys.executable, os.path.join(REPO, "examples", "sample_model.py"), "frame"],
                          cwd=folder, capture_output=True, text=True, timeout=300, env={**os.environ, "BROWSER": "true"})
    assert proc.returncode == 0, proc.stderr
    return folder / "frame.html"


def test_the_page_shows_the_scene_the_title_and_the_logo(sample_page):
    shot = sample_page.with_suffix(".png")
    proc = subprocess.run([os.path.join(REPO, "tools", "screenshot"), str(sample_page), str(shot), "1000", "800"],
                          capture_output=True, text=True, timeout=120)
    assert proc.returncode == 0, proc.stderr
    dom = subprocess.run(
        [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--virtual-time-budget=10000",
         "--dump-dom", "file://" + str(sample_page)],
        capture_output=True, text=True, timeout=120).stdout
    assert 'class="gl-container"' in dom          # the 3-D scene was built
    assert "Two-storey frame" in dom and "gtitle" in dom
    assert "data:image/png;base64," in dom         # the logo image
    assert "Current Event: OpenSees Symposa" in dom

    from PIL import Image

    image = Image.open(shot).convert("RGB")
    width, height = image.size
    pixels = image.load()
    # The shell floors are drawn in their green; the logo's dark blue sits top left.
    greens = sum(1 for x in range(0, width, 4) for y in range(0, height, 4)
                 if pixels[x, y][1] > 120 and pixels[x, y][0] < 150 and pixels[x, y][2] < 150)
    logo_ink = sum(1 for x in range(0, width // 8) for y in range(0, height // 8)
                   if sum(pixels[x, y]) < 250)
    assert greens > 200 and logo_ink > 20
