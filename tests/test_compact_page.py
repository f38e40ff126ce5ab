"""The compact page against plotly's own page of the same figure: the same
picture in headless Chromium, the same hover texts, the same figure once the
single values are expanded back to columns, and less text."""
import os
import shutil
import subprocess
import sys

import pytest

from compact_pages import expanded_traces, folded_columns, plotted_figure, repeated_columns
from conftest import REPO

S = pytest.importorskip("quorvane.Scaffview")
ops = pytest.importorskip("openseespy.opensees")
sys.path.insert(0, os.path.join(REPO, "bench"))

CHROMIUM = shutil.which("chromium")
needs_chromium = pytest.mark.skipif(CHROMIUM is None, reason="headless Chromium is installed by tools/setup")


SIDE = 4


def small_frame():
    """A 3-D frame of 4 x 4 x 4 nodes 3 m apart, a shell floor and a rigid link."""
    from live_update import frame

    frame(SIDE, SIDE, SIDE)
    tag = lambda i, j, k: (i * SIDE + j) * SIDE + k + 1
    ops.section("ElasticMembranePlateSection", 1, 2.5e7, 0.2, 0.15, 2.4)
    ops.element("ShellMITC4", 1000, tag(0, 0, 1), tag(1, 0, 1), tag(1, 1, 1), tag(0, 1, 1), 1)
    ops.rigidLink("beam", tag(3, 3, 3), tag(2, 2, 3))


BEAMS = 3 * SIDE * SIDE * (SIDE - 1)
OPTIONS = dict(show_nodes_tag=True, onhover_message=True, plot_legends=True, show_constrained=True,
               Nodes_color="red", elements_data_tag=list(range(1, BEAMS + 1)),
               elements_data=[f"beam {tag}" for tag in range(1, BEAMS + 1)])


def written_pages(folder, options):
    """The same model figure written by the module and by plotly's `plot`."""
    import plotly.offline

    cwd = os.getcwd()
    os.chdir(folder)
    writer = S._plot
    try:
        small_frame()
        S.Scaffview(6, image_filename="compact", **options)  # the browser stays closed in tests
        S._plot = lambda fig, **kwargs: plotly.offline.plot(fig, auto_open=False, **kwargs)
        S.Scaffview(6, image_filename="plotly", **options)
    finally:
        S._plot = writer
        os.chdir(cwd)
        ops.wipe()
    return folder / "compact.html", folder / "plotly.html"


@pytest.fixture(scope="module")
def pages(tmp_path_factory):
    """The same model figure written by the module and by plotly's `plot`."""
    return written_pages(tmp_path_factory.mktemp("compact"), OPTIONS)


def test_the_figure_is_plotlys_once_single_values_are_expanded(pages):
    compact, full = plotted_figure(pages[0]), plotted_figure(pages[1])
    assert expanded_traces(compact[0], full[0]) == full[0]
    assert compact[1] == full[1]
    compact[2]["toImageButtonOptions"]["filename"] = "plotly"
    assert compact[2] == full[2]
    folded = {path[1:] for path in folded_columns(compact[0], full[0])}
    assert ("marker", "color") in folded
    names = [trace["name"] for trace in compact[0]]
    two_node = compact[0][names.index("TwoHeadElements")]
    # Marker sizes stay a column for plotly.js, which draws an array of sizes
    # at another size than one number: the page writes the repeat, its script
    # gives plotly.js the whole column. Text positions repeat per element.
    assert two_node["marker"]["size"] == {"__repeat__": [5], "length": len(two_node["x"])}
    assert isinstance(two_node["x"], list)
    repeated = {path[1:] for path in repeated_columns(compact[0])}
    # The black lines of red nodes stay a column for plotly.js: one line
    # colour other than the markers' would outline the markers in it.
    assert {("marker", "size"), ("textposition",), ("line", "color")} <= repeated
    # The element midpoints' text positions take two values in no pattern.
    midpoints = compact[0][names.index("TwoHeadElementsMiddleNodeTrace")]
    assert sorted(midpoints["textposition"]["__pick__"]) == ["middle right", "top center"]
    assert pages[0].stat().st_size < pages[1].stat().st_size


def test_the_page_around_the_figure_is_plotlys_own(pages):
    """The page head, plotly.js embedded whole and the figure's div and
    script around the figure's data are byte for byte plotly's."""
    from plotly.offline import get_plotlyjs

    compact, full = (page.read_bytes() for page in pages)
    head = lambda page: page[:page.index(b'<div id="')]
    assert head(compact) == head(full)
    assert get_plotlyjs().encode("utf-8") in head(compact)
    tail = lambda page: page[page.rindex(b"</script>"):]
    assert tail(compact) == tail(full)
    assert compact.count(b"plotly.min.js") == full.count(b"plotly.min.js")


def screenshot(page):
    shot = page.with_suffix(".png")
    proc = subprocess.run([os.path.join(REPO, "tools", "screenshot"), str(page), str(shot), "1000", "800"],
                          capture_output=True, text=True, timeout=180)
    assert proc.returncode == 0, proc.stderr
    from PIL import Image

    return Image.open(shot).convert("RGB")


@needs_chromium
def test_the_pages_draw_the_same_picture(pages):
    from PIL import ImageChops

    ours, theirs = screenshot(pages[0]), screenshot(pages[1])
    assert ours.size == theirs.size
    width, height = ours.size
    difference = ImageChops.difference(ours, theirs).convert("L").point(lambda v: 255 if v > 40 else 0)
    differing = sum(1 for v in difference.tobytes() if v)
    assert differing <= 0.001 * width * height, differing
    # Not two blank pages: the frame's lines and the red nodes are drawn.
    pixels = ours.load()
    dark = sum(1 for x in range(0, width, 2) for y in range(0, height, 2) if sum(pixels[x, y]) < 200)
    red = sum(1 for x in range(0, width, 2) for y in range(0, height, 2)
              if pixels[x, y][0] > 180 and pixels[x, y][1] < 80 and pixels[x, y][2] < 80)
    assert dark > 500 and red > 20


# The screen position of a point of the model in the page's 3-D scene, as
# plotly.js projects it for its own hover labels.
PROJECT = """
(function (x, y, z) {
  var gd = document.querySelector('.js-plotly-plot');
  var scene = gd._fullLayout.scene._scene, camera = scene.glplot.cameraParams, s = scene.dataScale;
  function times(m, v) { var r = [0, 0, 0, 0];
    for (var n = 0; n < 4; n++) for (var i = 0; i < 4; i++) r[i] += m[4 * n + i] * v[n]; return r; }
  var p = times(camera.projection, times(camera.view, times(camera.model, [x * s[0], y * s[1], z * s[2], 1])));
  var box = scene.container.getBoundingClientRect();
  return [box.left + (0.5 + 0.5 * p[0] / p[3]) * box.width, box.top + (0.5 - 0.5 * p[1] / p[3]) * box.height];
})(%r, %r, %r)
"""

HOVER_TEXT = """
(function () { var label = document.querySelector('g.hovertext text.nums');
  if (!label) return '';
  var lines = label.querySelectorAll('tspan.line');
  return lines.length ? Array.from(lines).map(t => t.textContent).join('|') : label.textContent; })()
"""


def hover_text(browser, point):
    import time

    x, y = browser.evaluate(PROJECT % point)
    deadline = time.monotonic() + 20
    text = ""
    while time.monotonic() < deadline and not text:
        browser.move_mouse(x + 1, y)
        browser.move_mouse(x, y)
        time.sleep(0.3)
        text = browser.evaluate(HOVER_TEXT)
    return text


@needs_chromium
def test_hover_texts_of_a_node_and_an_element_midpoint(pages):
    from first_frame import Browser

    with Browser() as browser:
        texts = []
        for page in pages:
            browser.load(page)
            # Node 42 stands inside the first floor; the beam from node 45 at
            # (6, 9, 0) to node 61 at (9, 9, 0) runs along the front edge.
            node = hover_text(browser, (6.0, 6.0, 3.0))
            midpoint = hover_text(browser, (7.5, 9.0, 0.0))
            texts.append((node, midpoint))
    ours, theirs = texts
    assert ours == theirs
    node, midpoint = ours
    assert "NodeTag: 42" in node and "Coord: [6.0, 6.0, 3.0]" in node, node
    assert "NodeI=45 & NodeJ=61" in midpoint, midpoint
    tag = midpoint.split("|")[0].split()[-1]
    assert midpoint.startswith("ElementTag ") and f"UserData: beam {tag}" in midpoint, midpoint


PLOTTED_MODES = "Array.from(document.querySelector('.js-plotly-plot').data, function (t) { return t.mode; })"


@needs_chromium
def test_a_3d_trace_whose_texts_are_all_empty_is_drawn_without_its_text_part(tmp_path):
    """Without node tags the element trace's texts are all empty: the page
    keeps the trace as it is and hands plotly.js the trace without its text
    part, which draws the same picture with the same hover texts."""
    from PIL import ImageChops

    from first_frame import Browser

    options = {key: value for key, value in OPTIONS.items() if key != "show_nodes_tag"}
    compact, full = written_pages(tmp_path, options)
    written = plotted_figure(compact)[0]
    names = [trace["name"] for trace in written]
    element = names.index("TwoHeadElements")
    assert written[element]["mode"] == "lines+markers+text" and written[element]["text"] == ""
    assert expanded_traces(written, plotted_figure(full)[0]) == plotted_figure(full)[0]
    ours, theirs = screenshot(compact), screenshot(full)
    difference = ImageChops.difference(ours, theirs).convert("L").point(lambda v: 255 if v > 40 else 0)
    assert sum(1 for v in difference.tobytes() if v) <= 0.001 * ours.size[0] * ours.size[1]
    texts = []
    with Browser() as browser:
        for page in (compact, full):
            browser.load(page)
            modes = browser.evaluate(PLOTTED_MODES)
            texts.append((modes, hover_text(browser, (6.0, 6.0, 3.0)), hover_text(browser, (7.5, 9.0, 0.0))))
    (our_modes, *our_hover), (their_modes, *their_hover) = texts
    assert our_modes[element] == "lines+markers" and their_modes[element] == "lines+markers+text"
    # Only the textless trace changes; the midpoints draw no text either way.
    assert [m for i, m in enumerate(our_modes) if i != element] == \
        [m for i, m in enumerate(their_modes) if i != element]
    assert our_hover == their_hover, (our_hover, their_hover)
    assert "NodeTag: 42" in our_hover[0] and "NodeI=45 & NodeJ=61" in our_hover[1], our_hover


@needs_chromium
def test_invisible_markers_without_any_hover_label_are_drawn_without_markers(tmp_path):
    """With hover labels off everywhere, the element midpoints' markers (too
    faint to change a pixel) show nothing and hover nothing: the page hands
    plotly.js that trace without them, for the same picture."""
    from PIL import ImageChops

    from first_frame import Browser

    compact, full = written_pages(tmp_path, {"Nodes_color": "red"})
    written, theirs = plotted_figure(compact)[0], plotted_figure(full)[0]
    assert expanded_traces(written, theirs) == theirs
    assert {trace["hoverinfo"] for trace in written} == {"none"}
    names = [trace["name"] for trace in written]
    midpoints = names.index("TwoHeadElementsMiddleNodeTrace")
    assert written[midpoints]["mode"] == "markers" and written[midpoints]["marker"]["opacity"] == 0.0001
    ours_shot, theirs_shot = screenshot(compact), screenshot(full)
    difference = ImageChops.difference(ours_shot, theirs_shot).convert("L").point(lambda v: 255 if v > 40 else 0)
    assert sum(1 for v in difference.tobytes() if v) <= 0.001 * ours_shot.size[0] * ours_shot.size[1]
    with Browser() as browser:
        modes = []
        for page in (compact, full):
            browser.load(page)
            modes.append(browser.evaluate(PLOTTED_MODES))
    assert modes[0][midpoints] == "none" and modes[1][midpoints] == "markers"
    element = names.index("TwoHeadElements")
    assert modes[0][element] == "lines+markers" and modes[1][element] == "lines+markers+text"


def page_figure(html):
    """The data, layout and config of a page handed to the browser as text."""
    import pathlib
    import tempfile

    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "page.html"
        path.write_text(html)
        return plotted_figure(path)


@pytest.mark.parametrize("plotmode, channel", [(4, "show"), (1, "show"), (5, "_iplot"), (2, "_iplot")])
def test_shown_and_notebook_figures_are_the_compact_figure(monkeypatch, tmp_path, plotmode, channel):
    """What `show` and plotly's `iplot` hand the browser renderer: the compact
    figure, equal to plotly's own after expansion, with the same config."""
    import plotly.io as pio
    import plotly.offline

    import conftest

    monkeypatch.chdir(tmp_path)
    monkeypatch.setattr(pio.renderers, "default", "browser")
    small_frame()
    try:
        conftest.opened_pages.clear()
        S.Scaffview(plotmode, image_filename="shown", image_type="svg", **OPTIONS)
        assert len(conftest.opened_pages) == 1
        ours = page_figure(conftest.opened_pages[0])
        if channel == "show":
            import plotly.basedatatypes

            own_show = plotly.basedatatypes.BaseFigure.show
            monkeypatch.setattr(plotly.basedatatypes.BaseFigure, "show", lambda self, *a, **k: own_show(self, *a, **k))
        else:
            monkeypatch.setattr(S, "_iplot", lambda *a, **k: plotly.offline.iplot(*a, **k))
        conftest.opened_pages.clear()
        S.Scaffview(plotmode, image_filename="shown", image_type="svg", **OPTIONS)
        theirs = page_figure(conftest.opened_pages[0])
    finally:
        ops.wipe()
    # A FigureWidget gives its traces new random uids: two figures, two sets.
    assert [("uid" in t) for t in ours[0]] == [("uid" in t) for t in theirs[0]]
    for trace in ours[0] + theirs[0]:
        trace.pop("uid", None)
    assert expanded_traces(ours[0], theirs[0]) == theirs[0]
    assert ours[1] == theirs[1] and ours[2] == theirs[2]
    assert folded_columns(ours[0], theirs[0])
    assert not repeated_columns(ours[0])  # no script of ours in plotly's renderers' pages


def test_the_live_figure_shown_by_notebook_display_is_the_compact_figure(tmp_path):
    """Plotmode 8 hands the live Figure to IPython's display, which shows it
    with plotly's renderers: the compact figure, plotly's own after expansion."""
    from conftest import run_python

    run_python(f"""
        import json, sys
        sys.path.insert(0, {os.path.join(REPO, "tests")!r})
        from test_compact_page import small_frame  # the test harness too: no browser opens
        import conftest
        import plotly.io as pio
        pages = conftest.opened_pages
        pio.renderers.default = "browser"
        from IPython.core.interactiveshell import InteractiveShell
        InteractiveShell.instance()
        import IPython.display
        from quorvane import Liveview as L
        small_frame()
        assert L._disp is IPython.display.display
        L.LiveviewObj(8)
        L._disp = lambda fig: IPython.display.display(fig)
        L.LiveviewObj(8)
        json.dump(pages, open("pages.json", "w"))
    """, cwd=str(tmp_path))
    import json

    pages = json.loads((tmp_path / "pages.json").read_text())
    assert len(pages) == 2
    ours, theirs = page_figure(pages[0]), page_figure(pages[1])
    assert expanded_traces(ours[0], theirs[0]) == theirs[0]
    assert ours[1] == theirs[1] and ours[2] == theirs[2]
    assert folded_columns(ours[0], theirs[0])
