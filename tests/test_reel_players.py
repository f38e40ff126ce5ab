"""The players: PlotAnime's frames, buttons and output, PlotAnimeGif's
images, dressing and file."""
import io
import os

import openseespy.opensees as ops
import plotly.graph_objects as go
import pytest
from PIL import Image

from quorvane import Reelview
from reel_models import in_tmp, portal_3d, record_portal  # noqa: F401 (in_tmp: the folder of each test)


@pytest.fixture
def shown(monkeypatch):
    figures = []
    monkeypatch.setattr(go.Figure, "show", lambda self, *a, **k: figures.append((self, k)))
    return figures


def index_of(fig, name, legend=None):
    found = [k for k, t in enumerate(fig.data) if t.name == name and (legend is None or t.showlegend == legend)]
    return found[-1]


def test_frames_names_count_last_coordinates_and_buttons(shown):
    steps = record_portal(3)
    Reelview.PlotAnime(1, dt=0.05, scale_factor=2, show_constrained=True)
    fig, kwargs = shown[0]
    assert type(fig) is go.Figure and kwargs["config"]["displaylogo"] is False
    assert [f.name for f in fig.frames] == ["frame0", "frame1", "frame2"]
    last = fig.frames[-1]
    names = [fig.data[k].name for k in last.traces]
    assert names == ["ZeroElements", "Constrained", "TwoHeadElementsMiddleNodeTrace", "TwoHeadElements"]
    assert fig.data[last.traces[2]].marker.opacity == 0.0001  # the coloured midpoint trace, not the grey one
    coords = {tag: [c + 2 * d for c, d in zip(Reelview._GetOpsData("")["NodeCoordDict"][tag], v[:3])]
              for tag, v in steps[-1].items()}
    lines = last.data[names.index("TwoHeadElements")]
    assert list(lines.x[:2]) == [coords[1][0], coords[2][0]] and list(lines.z[:2]) == [coords[1][2], coords[2][2]]
    links = last.data[names.index("Constrained")]
    assert list(links.x[:2]) == [coords[2][0], coords[4][0]]
    menu = fig.layout.updatemenus[0]
    play, pause = menu.buttons
    assert play.args[0] is None and play.args[1]["frame"] == {"duration": 50, "redraw": True}
    assert list(pause.args[0]) == [None] and pause.args[1]["mode"] == "immediate"
    assert (menu.direction, menu.type, menu.x, menu.y, menu.xanchor, menu.yanchor) == (
        "left", "buttons", 0.0, 0.05, "left", "top")
    assert fig.layout.scene.zaxis.range[1] > 3.0
    assert fig.layout.images[0].x == 0.01 and fig.layout.images[0].y == 0.91


@pytest.mark.parametrize("dt, ms", [(0.01, 10), (0.05, 50), (0.0004, 0), (1.001, 1000)])
def test_the_play_duration(shown, dt, ms):
    record_portal(1)
    Reelview.PlotAnime(1, dt=dt)
    assert shown[0][0].layout.updatemenus[0].buttons[0].args[1]["frame"]["duration"] == ms


@pytest.mark.parametrize("axis, picked", [(2, [0, 2, 1]), (1, [2, 1, 0])])
def test_the_vertical_axis_remap(shown, monkeypatch, axis, picked):
    steps = record_portal(2)
    seen = []
    own = Reelview._UpdateTwoHeadElements
    monkeypatch.setattr(Reelview, "_UpdateTwoHeadElements",
                        lambda fig, model: seen.append(dict(model["NodeDispDict"])) or own(fig, model))
    Reelview.PlotAnime(1, vertical_axis=axis)
    assert seen[-1] == {tag: [v[k] for k in picked] for tag, v in steps[-1].items()}


@pytest.mark.parametrize("limits", [
    [[1e-12] * 6, [1e9] * 6],             # node 3 passes the first limit
    [[1e9] * 6] * 12 + [[1e-12] * 6],     # the thirteenth limit takes the first colour again
])
def test_zero_length_marker_colours_with_thresholds(shown, limits):
    record_portal(3)
    Reelview.PlotAnime(1, tresholdslist=limits)
    fig = shown[0][0]
    frame = fig.frames[-1]
    names = [fig.data[k].name for k in frame.traces]
    colours = list(frame.data[names.index("ZeroElements")].marker.color)
    from quorvane import _Glyphcore
    # Node 5 is fixed and meets no limit; node 3 moves past the smallest one.
    assert colours[:3] == ["rgba(0, 250, 250, 0.5)", _Glyphcore.collist[0], "rgba(0, 250, 250, 0.5)"]


def test_legend_on_links_off_the_frames_carry_no_link_data(shown):
    record_portal(2)
    Reelview.PlotAnime(1, plot_legends=True)
    fig = shown[0][0]
    legend_entry = index_of(fig, "Constrained", legend=True)
    assert all(legend_entry not in f.traces for f in fig.frames)
    assert fig.data[legend_entry].x == (None,)


def test_a_failed_family_is_not_updated_and_the_animation_goes_on(shown, monkeypatch, capsys):
    record_portal(2)
    calls = []
    monkeypatch.setattr(Reelview, "_PlotTwoHeadElements", lambda *a, **k: 1 / 0)
    monkeypatch.setattr(Reelview, "_UpdateTwoHeadElements", lambda *a: calls.append(a) or 1 / 0)
    Reelview.PlotAnime(1)
    assert "Error in plotting Two Head Elements" in capsys.readouterr().out
    assert calls == [] and len(shown[0][0].frames) == 2


@pytest.mark.parametrize("plotmode", [4, 6])
def test_widget_plotmodes_draw_a_figure_with_frames(shown, plotmode):
    record_portal(2)
    Reelview.PlotAnime(plotmode, image_filename="run.final.png")
    if plotmode == 6:
        assert os.path.exists("run.html")
        assert "frame1" in open("run.html").read()
    else:
        assert type(shown[0][0]) is go.Figure and len(shown[0][0].frames) == 2


@pytest.mark.parametrize("plotmode", [0, 7, "3"])
def test_a_plotmode_outside_one_to_six_is_refused_before_the_model_is_read(monkeypatch, plotmode):
    monkeypatch.setattr(Reelview, "_GetOpsData", lambda *a, **k: pytest.fail("model read"))
    with pytest.raises(ValueError, match="plotmode"):
        Reelview.PlotAnime(plotmode)


def test_a_vertical_axis_other_than_one_to_three_is_refused(monkeypatch):
    monkeypatch.setattr(Reelview, "_GetOpsData", lambda *a, **k: pytest.fail("model read"))
    for player in (lambda: Reelview.PlotAnime(1, vertical_axis=4), lambda: Reelview.PlotAnimeGif(vertical_axis=0)):
        with pytest.raises(ValueError, match="vertical_axis"):
            player()


def test_an_empty_recording_has_nothing_to_play(shown, capsys):
    portal_3d()
    Reelview.RecorderReset()
    with open("Quorvane.gif", "wb") as f:
        f.write(b"earlier")
    assert Reelview.PlotAnime(1) is None
    assert Reelview.PlotAnimeGif() is None
    out = capsys.readouterr().out
    assert out.count("Nothing to play") == 2 and shown == []
    assert open("Quorvane.gif", "rb").read() == b"earlier"


def test_a_failing_model_read_prints_and_returns(monkeypatch, capsys, shown):
    monkeypatch.setattr(Reelview, "_GetOpsData", lambda *a, **k: 1 / 0)
    assert Reelview.PlotAnime(1) is None and Reelview.PlotAnimeGif() is None
    assert capsys.readouterr().out.count("Err: Error in reading data from OpenSees or TCL data file") == 2


class ImageRecorder:
    """Stands in for Figure.to_image: records each figure state asked for."""

    def __init__(self):
        self.states = []

    def __call__(self, fig, format=None):
        assert format == "png"
        self.states.append(fig.to_dict())
        colour = (40 * len(self.states)) % 256
        buffer = io.BytesIO()
        Image.new("RGB", (8, 8), (colour, 0, 0)).save(buffer, format="PNG")
        return buffer.getvalue()


def test_gif_dressing_images_and_file(monkeypatch):
    steps = record_portal(3)
    recorder = ImageRecorder()
    monkeypatch.setattr(go.Figure, "to_image", lambda self, **k: recorder(self, **k))
    Reelview.PlotAnimeGif(scale_factor=2, plotmode=1)
    assert len(recorder.states) == 4
    first = recorder.states[0]
    layout = first["layout"]
    assert layout["showlegend"] is False and "legend" not in layout and "margin" not in layout
    assert (layout["images"][0]["x"], layout["images"][0]["y"]) == (-0.085, 1.05)
    assert "annotations" not in layout and "updatemenus" not in layout
    assert layout["title"]["text"].endswith(" Quorvane GifAnimation</a>")
    lines = [t for t in recorder.states[-1]["data"] if t.get("name") == "TwoHeadElements"][0]
    model = Reelview._GetOpsData("")
    assert lines["x"][1] == model["NodeCoordDict"][2][0] + 2 * steps[-1][2][0]
    gif = Image.open("Quorvane.gif")
    assert gif.n_frames == 4 and gif.info["duration"] == 100 and gif.info["loop"] == 0
    mode = os.stat("Quorvane.gif").st_mode & 0o777
    umask = os.umask(0)
    os.umask(umask)
    assert mode == 0o666 & ~umask
    assert [p for p in os.listdir(".") if p.startswith(".Quorvane")] == []


def test_a_failing_gif_write_keeps_the_earlier_gif(monkeypatch):
    record_portal(2)
    recorder = ImageRecorder()
    monkeypatch.setattr(go.Figure, "to_image", lambda self, **k: recorder(self, **k))
    with open("Quorvane.gif", "wb") as f:
        f.write(b"earlier")

    class Broken:
        @staticmethod
        def open(data):
            class Frame:
                def save(self, *a, **k):
                    with open(a[0], "wb") as f:
                        f.write(b"partial")
                    raise OSError("disk full")
            return Frame()

    monkeypatch.setattr(Reelview, "_Image", Broken)
    with pytest.raises(OSError, match="disk full"):
        Reelview.PlotAnimeGif()
    assert open("Quorvane.gif", "rb").read() == b"earlier"
    assert sorted(os.listdir(".")) == ["PloomRecorder.txt", "Quorvane.gif"]


def test_a_positional_argument_is_refused_before_the_logo_is_written(monkeypatch):
    monkeypatch.setattr(Reelview, "_kl", lambda: pytest.fail("logo written"))
    with pytest.raises(TypeError):
        Reelview.PlotAnimeGif(1)


STATIC = [
    ("_kl", 0, ()),
    ("_GetOpsData", 1, ("VerticalAxis",)),
    ("_PlotWireShadow", 2, ()),
    ("_PlotZeroLengthElements", 14, ("plotgray",)),
    ("_PlotTwoHeadElements", 14, ("plotgray",)),
    ("_PlotShellElements", 13, ("plotgray",)),
    ("_PlotVolumeElements", 13, ("plotgray",)),
]
UPDATES = [
    ("_UpdateZeroLengthElement", 3, ()),
    ("_UpdatePlotRigids", 2, ("RetainedNotPlot",)),
    ("_UpdateTwoHeadElements", 2, ()),
    ("_UpdateShellElements", 2, ()),
    ("_UpdateVolumeElements", 2, ()),
]


@pytest.mark.parametrize("player, expected, update_target", [
    (lambda: Reelview.PlotAnime(1, show_constrained=True, plot_legends=True),
     STATIC + [("_PlotLegend", 2, ("plot_integration_points", "plot_fibers")),
               ("_PlotRigids", 5, ("plotgray",)), ("_RecorderReadStepListAll", 1, ())]
     + UPDATES * 2 + [("_SetBoudaries", 5, ())], type(None)),
    (lambda: Reelview.PlotAnimeGif(show_constrained=True, plot_legends=True),
     STATIC + [("_PlotRigids", 5, ("plotgray",)), ("_RecorderReadStepListAll", 1, ()), ("_SetBoudaries", 5, ())]
     + UPDATES * 2, go.Figure),
])
def test_the_players_call_the_module_functions_in_order(shown, monkeypatch, player, expected, update_target):
    record_portal(2)
    monkeypatch.setattr(go.Figure, "to_image", lambda self, **k: ImageRecorder()(self, **k))
    calls = []
    names = {name for name, _, _ in STATIC + UPDATES} | {
        "_PlotLegend", "_PlotRigids", "_RecorderReadStepListAll", "_SetBoudaries", "_Setzoom", "_SetKWarg"}
    for name in names:
        own = getattr(Reelview, name)
        monkeypatch.setattr(Reelview, name, lambda *a, _own=own, _name=name, **k: calls.append(
            (_name, a, tuple(k))) or _own(*a, **k))
    player()
    assert [(name, len(a), k) for name, a, k in calls if name != "_SetKWarg"] == expected
    assert all(k == () and len(a) == 3 for name, a, k in calls if name == "_SetKWarg")
    updates = [a for name, a, _ in calls if name.startswith("_Update")]
    assert {type(a[0]) for a in updates} == {update_target}  # None collects the frames; the GIF moves its figure
