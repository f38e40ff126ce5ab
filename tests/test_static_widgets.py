"""The FigureWidget of a static figure (plotmodes 1-3) is closed once shown or
written, so that ipywidgets' registry keeps none of them; the live figure
keeps its own widget open."""
import sys

import pytest

ops = pytest.importorskip("openseespy.opensees")
S = pytest.importorskip("quorvane.Scaffview")
W = pytest.importorskip("quorvane.Warpview")
T = pytest.importorskip("quorvane.Tremorview")
from ipywidgets.widgets import widget as ipywidget  # noqa: E402

import reader_models as rm  # noqa: E402
from conftest import opened_pages  # noqa: E402

FIGURES = [(S, "Scaffview"), (W, "Warpview"), (T, "Tremorview")]


@pytest.fixture
def portal(in_tmp):
    """Two columns and a beam with masses on top, loaded and analysed, with
    the analysis objects an eigen analysis after it needs."""
    rm.portal_frame()
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(3, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0)
    rm.static_analysis_objects()
    assert ops.analyze(1) == 0
    opened_pages.clear()
    yield in_tmp
    opened_pages.clear()
    ops.wipe()


def open_widgets():
    return dict(ipywidget._instances)


def made_figures(monkeypatch, module):
    """The figures the module makes, as they are made."""
    made = []
    go = module._go

    class Go:
        layout = go.layout

        @staticmethod
        def Figure(*args, **kwargs):
            made.append(go.Figure(*args, **kwargs))
            return made[-1]

        @staticmethod
        def FigureWidget(*args, **kwargs):
            made.append(go.FigureWidget(*args, **kwargs))
            return made[-1]

    monkeypatch.setattr(module, "_go", Go)
    return made


@pytest.mark.parametrize("module, name", FIGURES)
@pytest.mark.parametrize("plotmode", [1, 2, 3])
def test_repeated_calls_leave_no_widget_open(monkeypatch, portal, module, name, plotmode):
    made = made_figures(monkeypatch, module)
    before = open_widgets()
    for _ in range(3):
        assert getattr(module, name)(plotmode, image_filename="out") is None
    assert open_widgets() == before
    assert len(made) == 3
    for fig in made:
        assert type(fig).__name__ == "FigureWidget" and fig.comm is None
        assert len(fig.data) > 0  # the closed figure still holds what was drawn
    if plotmode == 3:
        assert (portal / "out.html").exists()
    else:
        assert len(opened_pages) == 3


@pytest.mark.parametrize("module, name", FIGURES)
def test_the_widget_is_closed_after_it_is_written(monkeypatch, portal, module, name):
    writer = module._plot
    open_when_written = []

    def plot(fig, **kwargs):
        open_when_written.append(fig.comm is not None and fig.model_id in open_widgets())
        return writer(fig, auto_open=False, **kwargs)

    monkeypatch.setattr(module, "_plot", plot)
    made = made_figures(monkeypatch, module)
    getattr(module, name)(3, image_filename="page")
    assert open_when_written == [True] and made[-1].comm is None
    assert "scatter3d" in (portal / "page.html").read_text()


@pytest.mark.parametrize("module, name", FIGURES)
def test_a_failed_write_still_closes_the_widget(monkeypatch, portal, module, name):
    made = made_figures(monkeypatch, module)

    def broken_plot(fig, **kwargs):
        raise OSError("disk full")

    monkeypatch.setattr(module, "_plot", broken_plot)
    before = open_widgets()
    with pytest.raises(OSError, match="disk full"):
        getattr(module, name)(3)
    assert open_widgets() == before
    assert made[-1].comm is None


@pytest.mark.parametrize("module, name", [(S, "Scaffview"), (W, "Warpview")])
def test_a_figure_that_stops_early_closes_its_widget(monkeypatch, portal, capsys, module, name):
    made = made_figures(monkeypatch, module)
    before = open_widgets()
    assert getattr(module, name)(3, TCL_datafile=str(portal / "missing.txt")) is None
    assert capsys.readouterr().out != ""  # the reader's failure message
    assert open_widgets() == before
    assert made[-1].comm is None
    assert not (portal / "Quorvane.html").exists()


def test_a_closing_that_fails_does_not_hide_the_error(monkeypatch, portal):
    import plotly.graph_objects as go

    real_close = go.FigureWidget.close

    failing = set()  # ids of the figures whose close has failed once

    def broken_close(self):
        # Fails once per figure when the figure call closes it; a widget's own
        # __del__ (this test's figures later, or another test's collected
        # meanwhile) closes it for real.
        if sys._getframe(1).f_code.co_name != "__del__" and id(self) not in failing:
            failing.add(id(self))
            raise RuntimeError("close failed")
        real_close(self)

    def broken_plot(fig, **kwargs):
        raise OSError("disk full")

    writer = W._plot
    monkeypatch.setattr(go.FigureWidget, "close", broken_close)
    monkeypatch.setattr(W, "_plot", broken_plot)
    with pytest.raises(OSError, match="disk full"):
        W.Warpview(3)
    # After a good write the failed close is the error.
    monkeypatch.setattr(W, "_plot", writer)
    with pytest.raises(RuntimeError, match="close failed"):
        W.Warpview(3)
    assert (portal / "Quorvane.html").exists()


@pytest.mark.parametrize("plotmode", [1, 3, 7])
def test_the_live_figure_keeps_its_widget_open(portal, live_globals, plotmode):
    from quorvane import Liveview

    Liveview.LiveviewObj(plotmode)
    fig = Liveview._figReal
    assert type(fig).__name__ == "FigureWidget" and fig.comm is not None
    assert fig.model_id in open_widgets()
    fig.close()
