"""The written deformed-shape and mode-shape figures as a person sees them:
rendered in headless Chromium."""
import os
import shutil
import subprocess
import sys

import pytest

from conftest import REPO

CHROMIUM = shutil.which("chromium")
pytestmark = pytest.mark.skipif(CHROMIUM is None, reason="headless Chromium is installed by tools/setup")


@pytest.fixture(scope="module")
def pages(tmp_path_factory):
    folder = tmp_path_factory.mktemp("pages")
    proc = subprocess.run([sys.executable, os.path.join(REPO, "examples", "deformed_and_modes.py"), "frame"],
                          cwd=folder, capture_output=True, text=True, timeout=300, env={**os.environ, "BROWSER": "true"})
    assert proc.returncode == 0, proc.stderr
    assert proc.stdout.count("written:") == 4
    return folder


def render(page):
    shot = page.with_suffix(".png")
    proc = subprocess.run([os.path.join(REPO, "tools", "screenshot"), str(page), str(shot), "1000", "800"],
                          capture_output=True, text=True, timeout=120)
    assert proc.returncode == 0, proc.stderr
    dom = subprocess.run(
        [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--virtual-time-budget=10000",
         "--dump-dom", "file://" + str(page)],
        capture_output=True, text=True, timeout=120).stdout
    from PIL import Image

    return dom, Image.open(shot).convert("RGB")


def counts(image):
    """Shell-green pixels, faint grey shadow pixels and logo ink in the top left."""
    width, height = image.size
    pixels = image.load()
    # below the title, the logo and the tool bar
    grid = [(x, y) for x in range(0, width, 2) for y in range(height // 6, height, 2)]
    greens = sum(1 for x, y in grid if pixels[x, y][1] > 120 and pixels[x, y][0] < 150 and pixels[x, y][2] < 150)
    greys = sum(1 for x, y in grid
                if 150 < pixels[x, y][0] < 235 and max(pixels[x, y]) - min(pixels[x, y]) < 8)
    logo_ink = sum(1 for x in range(0, width // 8) for y in range(0, height // 6) if sum(pixels[x, y]) < 250)
    return greens, greys, logo_ink


@pytest.mark.parametrize("name, texts", [
    ("frame_deformed.html", ["Two-storey frame, lateral load"]),
    ("frame_mode1.html", ["Quorvane ModeShape", "Mode Number 1", "Tn="]),
])
def test_the_page_shows_the_shape_over_its_shadow(pages, name, texts):
    dom, image = render(pages / name)
    assert 'class="gl-container"' in dom and "gtitle" in dom
    assert "data:image/png;base64," in dom
    for text in texts:
        assert text in dom, text
    assert "Current Event" not in dom
    greens, greys, logo_ink = counts(image)
    # without the shadow the anti-aliased black lines alone give about 150 grey pixels
    assert greens > 2000 and greys > 280 and logo_ink > 20
