"""Written figures rendered in headless Chromium, as a person sees them: a
screenshot and the page's DOM after its scripts ran."""
import os
import shutil
import subprocess

import pytest

from conftest import REPO

CHROMIUM = shutil.which("chromium")
needs_chromium = pytest.mark.skipif(CHROMIUM is None, reason="headless Chromium is installed by tools/setup")


def screenshot(page, width=1000, height=800):
    """Renders `page` to a PNG beside it and returns the image (RGB)."""
    from PIL import Image

    shot = page.with_suffix(".png")
    proc = subprocess.run([os.path.join(REPO, "tools", "screenshot"), str(page), str(shot), str(width), str(height)],
                          capture_output=True, text=True, timeout=120)
    assert proc.returncode == 0, proc.stderr
    return Image.open(shot).convert("RGB")


def rendered_dom(page):
    """The DOM of `page` after plotly drew it."""
    return subprocess.run(
        [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--virtual-time-budget=10000",
         "--dump-dom", "file://" + str(page)],
        capture_output=True, text=True, timeout=120).stdout


def run_example(script, folder, *args):
    """Runs examples/<script> with `args` in `folder` and returns its output."""
    import sys

    proc = subprocess.run([sys.executable, os.path.join(REPO, "examples", script), *args], cwd=folder,
                          capture_output=True, text=True, timeout=300, env={**os.environ, "BROWSER": "true"})
    assert proc.returncode == 0, proc.stderr
    return proc.stdout
