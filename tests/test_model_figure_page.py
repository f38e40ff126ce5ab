"""The written model figure as a person sees it: rendered in headless Chromium."""
import pytest

from page_render import needs_chromium, rendered_dom, run_example, screenshot

pytestmark = needs_chromium


@pytest.fixture(scope="module")
def sample_page(tmp_path_factory):
    folder = tmp_path_factory.mktemp("page")
    run_example("sample_model.py", folder, "frame")
    return folder / "frame.html"


def test_the_page_shows_the_scene_the_title_and_the_logo(sample_page):
    image = screenshot(sample_page)
    dom = rendered_dom(sample_page)
    assert 'class="gl-container"' in dom          # the 3-D scene was built
    assert "Two-storey frame" in dom and "gtitle" in dom
    assert "data:image/png;base64," in dom         # the logo image
    assert "Current Event: OpenSees Symposa" in dom

    width, height = image.size
    pixels = image.load()
    # The shell floors are drawn in their green; the logo's dark blue sits top left.
    greens = sum(1 for x in range(0, width, 4) for y in range(0, height, 4)
                 if pixels[x, y][1] > 120 and pixels[x, y][0] < 150 and pixels[x, y][2] < 150)
    logo_ink = sum(1 for x in range(0, width // 8) for y in range(0, height // 8)
                   if sum(pixels[x, y]) < 250)
    assert greens > 200 and logo_ink > 20
