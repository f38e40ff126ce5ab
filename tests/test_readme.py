"""What the README and the docstrings tell a newcomer holds for the package:
the model data file example, the one network request, the vertical axis,
the plotmodes, and the shape of `tresholdslist`."""
import json
import os
import re

import pytest

from conftest import REPO, run_python
from quorvane import _Glyphcore as G

ops = pytest.importorskip("openseespy.opensees")


def readme_section(title):
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("\n## " + title + "\n")
    end = text.find("\n## ", start + 1)
    return text[start:end if end >= 0 else len(text)]


def test_the_model_data_file_example_draws_the_three_figures(in_tmp):
    section = readme_section("The model data file")
    (data,) = re.findall(r"```text\n(.*?)```", section, re.S)
    (script,) = re.findall(r"```python\n(.*?)```", section, re.S)
    (in_tmp / "frame.txt").write_text(data)
    model = G._GetOpsData("frame.txt")
    assert model["NodesTags"] == [1, 2, 3, 4] and model["TwoHeadElements"] == [1, 2, 3]
    assert G._GetOpsDisp(model, 1, dataFile="frame.txt")["NodeDispDict"][2][0] == 0.012
    assert G._GetOpsEigens(model, 1, 4, 1, dataFile="frame.txt")["EigenValues"] == [39.48]
    from quorvane.Scaffview import Scaffview
    from quorvane.Tremorview import Tremorview
    from quorvane.Warpview import Warpview

    exec(script, {"Scaffview": Scaffview, "Warpview": Warpview, "Tremorview": Tremorview})
    for page in ("model.html", "deformed.html", "mode1.html"):
        assert (in_tmp / page).stat().st_size > 0
    assert "Tn=1.0 Sec" in (in_tmp / "mode1.html").read_text()
    for marker in ("%NodeCoord%", "%EleNode%", "%RetConsNode%", "%EleSeclocations%", "%NodeDisp%",
                   "%EigenValues%", "%NodeEigenVector%"):
        assert "`" + marker in section


READ_FAILED = "Err: Error in reading data from OpenSees or TCL data file"
# Marker lines without a colon, one for each reader.
NO_COLON = "".join(f"%{marker}% 1 0.0 0.0 0.0 0.0 0.0 0.0\n"
                   for marker in ("NodeCoord", "NodeDisp", "EigenValues", "NodeEigenVector"))


@pytest.mark.parametrize("call", [
    "G._GetOpsData('bad.txt')", "G._GetOpsDisp(model, 1, dataFile='bad.txt')",
    "G._GetOpsEigens(model, 1, 4, 1, dataFile='bad.txt')", "Tremorview(6, TCL_datafile='bad.txt')",
])
def test_the_readers_and_the_mode_shape_raise_on_a_bad_data_file(in_tmp, call):
    from quorvane.Tremorview import Tremorview

    section = " ".join(readme_section("The model data file").split())
    assert "`_GetOpsData`, `_GetOpsDisp`, `_GetOpsEigens` and `Tremorview` raise it" in section
    (in_tmp / "bad.txt").write_text(NO_COLON)
    (in_tmp / "frame.txt").write_text("%NodeCoord% 1: 0.0 0.0 0.0\n")
    model = G._GetOpsData("frame.txt")
    with pytest.raises(IndexError):
        eval(call, {"G": G, "model": model, "Tremorview": Tremorview})
    assert sorted(os.listdir(in_tmp)) == ["bad.txt", "frame.txt"]


@pytest.mark.parametrize("call", [
    "Scaffview(6, TCL_datafile='bad.txt', image_filename='model')",
    "Warpview(6, TCL_datafile='bad.txt', image_filename='model')",
    "PlotAnime(6, TCL_datafile='bad.txt', image_filename='model')", "PlotAnimeGif(TCL_datafile='bad.txt')",
])
def test_the_other_figures_print_return_none_and_write_nothing(in_tmp, capsys, call):
    from quorvane import Reelview
    from quorvane.Scaffview import Scaffview
    from quorvane.Warpview import Warpview

    section = " ".join(readme_section("The model data file").split())
    assert "`Scaffview`, `Warpview`, `PlotAnime` and `PlotAnimeGif` raise none of these" in section
    assert f'prints "{READ_FAILED}" on standard output, returns `None` and writes nothing' in section
    (in_tmp / "bad.txt").write_text(NO_COLON)
    (in_tmp / "PloomRecorder.txt").write_text('{"1": [0.0, 0.0, 0.0, 0.0, 0.0, 0.0]}%%')
    (in_tmp / "model.html").write_text("an earlier page")
    names = {"Scaffview": Scaffview, "Warpview": Warpview, "PlotAnime": Reelview.PlotAnime,
             "PlotAnimeGif": Reelview.PlotAnimeGif}
    assert eval(call, names) is None
    assert capsys.readouterr().out == READ_FAILED + "\n"
    assert sorted(os.listdir(in_tmp)) == ["PloomRecorder.txt", "bad.txt", "model.html"]
    assert (in_tmp / "model.html").read_text() == "an earlier page"


def test_the_meshbook_example_draws_its_model_and_keeps_it(in_tmp):
    section = readme_section("Meshbook")
    (script,) = re.findall(r"```python\n(.*?)```", section, re.S)
    exec(script, {})
    for page in ("portal.html", "portal-deformed.html", "portal-mode1.html"):
        assert (in_tmp / page).stat().st_size > 0
    assert "Tn=1.0 Sec" in (in_tmp / "portal-mode1.html").read_text()
    text = " ".join(section.split())
    assert "An OpenSees model built later in the same process is not drawn, and nothing switches back" in text
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(7, 0.0, 0.0, 0.0)
    assert G._GetOpsData("")["NodesTags"] == [1, 2, 3, 4]
    ops.wipe()


def test_the_announcement_request_is_the_one_the_readme_names():
    section = readme_section("The one network request")
    sent = json.loads(run_python("""
        import json, requests
        sent = []
        def post(url, *args, **kwargs):
            sent.append([url, kwargs])
            raise requests.exceptions.ConnectionError("offline")
        requests.post = post
        import quorvane.Scaffview as S
        print(json.dumps({"sent": sent, "event": S._Event, "link": S._EventLink}))
    """).stdout.strip().splitlines()[-1])
    ((url, kwargs),) = sent["sent"]
    assert "`" + url + "`" in section
    assert f"`timeout={kwargs['timeout']}`" in section and f"{kwargs['timeout']:g} s" in section
    assert f'"{sent["event"]}"' in section and "`" + sent["link"] + "`" in section


@pytest.mark.parametrize("dim, vertical, drawn", [
    (3, 3, [1.0, 2.0, 3.0]), (3, 2, [1.0, 3.0, 2.0]), (3, 1, [3.0, 2.0, 1.0]),
    (2, 3, [1.0, 0.0, 2.0]), (2, 2, [1.0, 2.0, 0.0]), (2, 1, [0.0, 1.0, 2.0]),
])
def test_the_vertical_axis_moves_coordinates_as_the_readme_says(dim, vertical, drawn):
    section = " ".join(readme_section("The vertical axis").split())
    assert "2 draws the point (x, y, z) at (x, z, y) and 1 at (z, y, x)" in section
    ops.wipe()
    ops.model("basic", "-ndm", dim, "-ndf", 3 if dim == 2 else 6)
    ops.node(1, *([1.0, 2.0, 3.0][:dim]))
    assert G._GetOpsData("", VerticalAxis=vertical)["NodeCoordDict"] == {1: drawn}
    ops.wipe()


def test_the_readme_names_what_a_newcomer_looked_for():
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as f:
        text = " ".join(f.read().split())
    for fact in ["same node tags", "Start the recording of each new model with `RecorderReset()`",
                 "about 2-3 s per image", "about 1.4 to 1.9 KB per node-step", "about 0.5 KB per node-step",
                 "can end the Python process with a segmentation fault", "rebuild the model",
                 "it appears only in the grey shadow", "Give each parallel run its own `recorderfilename`"]:
        assert fact in text, fact


def test_the_docstrings_give_the_shape_of_the_threshold_list():
    from quorvane import Liveview, Reelview, Warpview

    for function in (Reelview.PlotAnime, Reelview.PlotAnimeGif, Liveview.LiveviewUpdate):
        doc = " ".join(function.__doc__.split())
        assert "tresholdslist: displacement limits" in doc and "a list of lists" in doc
        assert "[[0.01], [0.05, 0.05]]" in doc and "'float' object is not iterable" in doc
    assert "appears only in the grey shadow" in " ".join(Warpview.Warpview.__doc__.split())



PLOTMODE_ROWS = [
    "| 1, 4 | shown (plotly's `show`) | 1: `FigureWidget`, 4: `Figure` |",
    "| 2, 5 | sent to the notebook (plotly's `iplot`) | 2: `FigureWidget`, 5: `Figure` |",
    "| 3, 6 | written as an HTML file, `image_filename` (default `Quorvane`) up to its first dot, with `.html` "
    "| 3: `FigureWidget`, 6: `Figure` |",
    "| 7, 8 | `LiveviewObj` only: the live figure shown through IPython's `display` | 7: `FigureWidget`, 8: `Figure` |",
]
# What the table says: the output each plotmode goes to, the plotmodes that
# make a FigureWidget, and each function's default and last plotmode.
PLOTMODE_OUTPUTS = {1: "show", 4: "show", 2: "_iplot", 5: "_iplot", 3: "_plot", 6: "_plot", 7: "_disp", 8: "_disp"}
WIDGET_MODES = {1, 2, 3, 7}
PLOTMODE_FUNCTIONS = {"Scaffview": ("Scaffview", 3, 6), "Warpview": ("Warpview", 3, 6),
                      "Tremorview": ("Tremorview", 3, 6), "PlotAnime": ("Reelview", 3, 6),
                      "LiveviewObj": ("Liveview", 7, 8)}


def test_the_readme_gives_the_plotmodes_in_one_table():
    section = readme_section("Plotmode")
    for row in PLOTMODE_ROWS:
        assert row in section, row
    text = " ".join(section.split())
    for fact in ["`Scaffview`, `Warpview`, `Tremorview` and `PlotAnime` take 1 to 6, default 3;",
                 "`LiveviewObj` takes 1 to 8, default 7", "`PlotAnime` makes a plotly `Figure` with every plotmode",
                 "plotmodes 1, 2, 4 and 5 all end in plotly's browser output", "`BROWSER=true`), the call never returns",
                 "use 3 or 6, which write a file instead"]:
        assert fact in text, fact


def output_capture(monkeypatch, module):
    """The figures the module hands to its outputs, as (output, class name)."""
    import plotly.graph_objects as go

    handed = []
    for name in ("_plot", "_iplot", "_disp"):
        monkeypatch.setattr(module, name, lambda fig, *a, _name=name, **k: handed.append((_name, type(fig).__name__)),
                            raising=False)
    for cls in (go.Figure, go.FigureWidget):
        monkeypatch.setattr(cls, "show", lambda fig, *a, **k: handed.append(("show", type(fig).__name__)))
    return handed


@pytest.mark.parametrize("function", list(PLOTMODE_FUNCTIONS))
def test_each_plotmode_makes_the_class_and_output_the_readme_names(in_tmp, monkeypatch, live_globals, function):
    import importlib

    import reader_models as rm
    from quorvane import Reelview

    module_name, default, last = PLOTMODE_FUNCTIONS[function]
    module = importlib.import_module("quorvane." + module_name)
    entry = getattr(module, function)
    rm.portal_frame()  # masses on top, for the mode shape
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(3, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0)
    rm.static_analysis_objects()
    assert ops.analyze(1) == 0
    monkeypatch.setattr(Reelview, "_AllDataDict", None)
    Reelview.RecorderReset()
    Reelview.Record()  # a step for the animation to play
    handed = output_capture(monkeypatch, module)

    def made(mode):
        widget = mode in WIDGET_MODES and function != "PlotAnime"
        return [(PLOTMODE_OUTPUTS[mode], "FigureWidget" if widget else "Figure")]

    for mode in range(1, last + 1):
        handed.clear()
        entry(mode)
        assert handed == made(mode), mode
    handed.clear()
    entry()
    assert handed == made(default)
    allowed = ", ".join(str(m) for m in range(1, last)) + f" or {last}"
    with pytest.raises(ValueError, match=f"^plotmode must be {allowed}, not {last + 1}$"):
        entry(last + 1)
    ops.wipe()


@pytest.mark.parametrize("function", ["Scaffview", "Warpview"])
def test_a_keyword_that_names_no_option_is_ignored_as_the_readme_says(in_tmp, monkeypatch, capfd, function):
    import importlib

    import plotly.io as pio
    import reader_models as rm

    text = " ".join(open(os.path.join(REPO, "README.md"), encoding="utf-8").read().split())
    assert "ignore a keyword that names none of their options, without a message" in text
    assert "`PlotAnimeGif` always writes `Quorvane.gif` in the current folder" in text
    module = importlib.import_module("quorvane." + function)
    entry = getattr(module, function)
    assert "show_elemens_tag: element tag labels" in entry.__doc__
    rm.portal_frame()
    drawn = []
    monkeypatch.setattr(module, "_plot", lambda fig, **kwargs: drawn.append(pio.to_json(fig)))
    entry(6)
    capfd.readouterr()
    entry(6, show_elements_tag=True, image_filenme="other")
    assert capfd.readouterr() == ("", "")
    assert drawn[1] == drawn[0]
    ops.wipe()


def test_the_gif_player_has_no_file_name_option():
    from quorvane import Reelview

    doc = Reelview.PlotAnimeGif.__doc__
    assert '"Quorvane.gif"' in doc and "\nimage_filename:" not in doc
    assert "\nimage_filename:" in Reelview.PlotAnime.__doc__


def test_a_plotmode_equal_to_a_number_is_taken_as_it(in_tmp, monkeypatch):
    import reader_models as rm
    from quorvane import Scaffview

    text = " ".join(readme_section("Plotmode").split())
    assert "`3.0` as 3 and `True` as 1 (`False`, equal to 0, is refused)" in text
    rm.portal_frame()
    handed = output_capture(monkeypatch, Scaffview)
    Scaffview.Scaffview(3.0)
    Scaffview.Scaffview(True)
    assert handed == [("_plot", "FigureWidget"), ("show", "FigureWidget")]
    with pytest.raises(ValueError, match="not False$"):
        Scaffview.Scaffview(False)
    ops.wipe()


def test_the_file_name_is_a_str_that_may_name_a_folder(in_tmp):
    import pathlib

    import reader_models as rm
    from quorvane.Scaffview import Scaffview

    text = " ".join(readme_section("Plotmode").split())
    assert "`out/model` writes `out/model.html`" in text and "`out/model.v2` writes `out/model.html` too" in text
    rm.portal_frame()
    (in_tmp / "out").mkdir()
    Scaffview(6, image_filename="out/model.v2")
    assert os.listdir(in_tmp / "out") == ["model.html"]
    with pytest.raises(TypeError, match="^argument of type 'PosixPath' is not iterable$"):
        Scaffview(6, image_filename=pathlib.Path("out/other"))
    assert "(\"argument of type 'PosixPath' is not iterable\")" in text
    ops.wipe()


def test_the_call_waits_for_a_browser_program_named_by_browser(tmp_path):
    import subprocess
    import sys

    text = " ".join(readme_section("Plotmode").split())
    assert "with `BROWSER` set to a script that sleeps 5 s, `Scaffview(6)` of a two-node model took 5.1 s" in text
    browser = tmp_path / "slow-browser"
    browser.write_text('#!/bin/sh\necho "$1" > opened.txt\nsleep 1\n')
    browser.chmod(0o755)
    # Only the network is kept away: the page goes to the stand-in browser above.
    child = subprocess.run([sys.executable, "-c", """
import time, requests
def offline(*args, **kwargs):
    raise requests.exceptions.ConnectionError("the network is not used in tests")
requests.post = requests.api.post = offline
requests.sessions.Session.request = lambda self, *args, **kwargs: offline()
from quorvane.Meshbook import BaseData
from quorvane.Scaffview import Scaffview
BaseData({1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0]}, {1: [1, 2]})
start = time.perf_counter()
Scaffview(6, image_filename="model")
print(time.perf_counter() - start)
"""], cwd=tmp_path, env={**os.environ, "BROWSER": str(browser)}, capture_output=True, text=True, timeout=120)
    assert child.returncode == 0, child.stderr
    assert float(child.stdout.split()[-1]) >= 1.0
    assert (tmp_path / "opened.txt").read_text().strip() == (tmp_path / "model.html").as_uri()
