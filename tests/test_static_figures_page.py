"""The written deformed-shape and mode-shape figures as a person sees them:
rendered in headless Chromium."""
import pytest

from page_render import needs_chromium, rendered_dom, run_example, screenshot

pytestmark = needs_chromium


@pytest.fixture(scope="module")
def pages(tmp_path_factory):
    folder = tmp_path_factory.mktemp("pages")
    assert run_example("deformed_and_modes.py", folder, "frame").count("written:") == 4
    return folder


def counts(image):
    """Shell-green pixels, faint grey (shadow) pixels below the title and the
    tool bar, and dark pixels in the top left (logo and title)."""
    width, height = image.size
    pixels = image.load()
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
    page = pages / name
    image, dom = screenshot(page), rendered_dom(page)
    assert 'class="gl-container"' in dom and "gtitle" in dom
    assert "data:image/png;base64," in dom
    for text in texts:
        assert text in dom, text
    assert "Current Event" not in dom
    greens, greys, logo_ink = counts(image)
    # without the shadow the anti-aliased black lines alone give about 150 grey pixels
    assert greens > 2000 and greys > 280 and logo_ink > 20
