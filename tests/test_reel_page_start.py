"""The page PlotAnime writes starts playing on load at the Play button's pace:
plotly's automatic start gets the Play button's own animation arguments."""
import json
import re

import plotly.io as pio
import plotly.offline
import pytest

import conftest
from compact_pages import plotted_figure
from quorvane import Reelview
from reel_models import in_tmp, record_portal  # noqa: F401 (in_tmp: the folder of each test)


def start_calls(page):
    """The arguments after the figure's id and null of every
    Plotly.animate(...) call of the page (None where there are none)."""
    calls = []
    for found in re.finditer(r"Plotly\.animate\('[^']*', null", page):
        at = found.end()
        rest = page[at:].lstrip()
        if rest.startswith(")"):
            calls.append(None)
            continue
        assert rest.startswith(",")
        value, _ = json.JSONDecoder().raw_decode(rest[1:].lstrip())
        calls.append(value)
    return calls


def play_arguments(layout):
    play = layout["updatemenus"][0]["buttons"][0]
    assert play["label"] == "Play"
    return play["args"][1]


@pytest.mark.parametrize("plotmode", [3, 6])
@pytest.mark.parametrize("dt, ms", [(0.05, 50), (None, 10), (1.001, 1000)])
def test_the_written_page_starts_with_the_play_buttons_arguments(in_tmp, plotmode, dt, ms):  # noqa: F811
    record_portal(2)
    options = {} if dt is None else {"dt": dt}
    Reelview.PlotAnime(plotmode, image_filename="motion", **options)
    page = in_tmp / "motion.html"
    _, layout, _ = plotted_figure(page)
    calls = start_calls(page.read_text())
    assert calls == [play_arguments(layout)]
    assert calls[0]["frame"] == {"duration": ms, "redraw": True}
    assert calls[0]["transition"] == {"duration": 0} and calls[0]["fromcurrent"] is True


def test_plotlys_own_page_starts_the_same(in_tmp, monkeypatch):  # noqa: F811
    """The module's page and the page plotly's own `plot` writes for the same
    call carry the same start."""
    record_portal(2)
    Reelview.PlotAnime(3, dt=0.05, image_filename="ours")
    monkeypatch.setattr(Reelview, "_plot", lambda fig, **kwargs: plotly.offline.plot(fig, auto_open=False, **kwargs))
    Reelview.PlotAnime(3, dt=0.05, image_filename="theirs")
    ours, theirs = (start_calls((in_tmp / name).read_text()) for name in ("ours.html", "theirs.html"))
    assert ours == theirs and ours[0]["frame"]["duration"] == 50


@pytest.mark.parametrize("plotmode", [2, 5])
def test_a_replaced_notebook_writer_gets_the_play_buttons_arguments(monkeypatch, plotmode):
    record_portal(2)
    calls = []
    monkeypatch.setattr(Reelview, "_iplot", lambda fig, **kwargs: calls.append((fig, kwargs)))
    Reelview.PlotAnime(plotmode, dt=0.05, image_filename="run")
    (fig, kwargs), = calls
    assert sorted(kwargs) == ["animation_opts", "config", "filename", "image"]
    assert kwargs["animation_opts"] == fig.layout.updatemenus[0].buttons[0].args[1]
    assert kwargs["animation_opts"]["frame"]["duration"] == 50


def test_the_notebook_page_starts_with_the_play_buttons_arguments(monkeypatch):
    """plotly's own `iplot` (plotmode 2) starts the animation in the page it
    hands the renderer, with the Play button's arguments."""
    pytest.importorskip("IPython")
    record_portal(2)
    monkeypatch.setattr(pio.renderers, "default", "browser")
    conftest.opened_pages.clear()
    Reelview.PlotAnime(2, dt=0.05)
    page, = conftest.opened_pages
    calls = start_calls(page)
    assert len(calls) == 1 and calls[0]["frame"] == {"duration": 50, "redraw": True}
