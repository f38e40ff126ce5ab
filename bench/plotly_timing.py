"""Timing what plotly spends inside a drawing: a figure and a stand-in for the
module's `_go` that add the time of every plotly call the drawing makes
(trace construction, checking the values, storing them) to one counter."""
import contextlib
import io
import statistics
import time

import plotly.graph_objects as go


class TimedFigure(go.Figure):
    """A figure that keeps the time spent in the plotly calls the drawing makes."""

    plotly_seconds = 0.0

    def _timed(self, _method, *args, **kwargs):
        start = time.perf_counter()
        try:
            return getattr(super(), _method)(*args, **kwargs)
        finally:
            TimedFigure.plotly_seconds += time.perf_counter() - start

    def add_scatter3d(self, *args, **kwargs):
        return self._timed("add_scatter3d", *args, **kwargs)

    def add_mesh3d(self, *args, **kwargs):
        return self._timed("add_mesh3d", *args, **kwargs)

    def add_cone(self, *args, **kwargs):
        return self._timed("add_cone", *args, **kwargs)

    def add_trace(self, *args, **kwargs):
        return self._timed("add_trace", *args, **kwargs)

    def plotly_restyle(self, *args, **kwargs):
        return self._timed("plotly_restyle", *args, **kwargs)

    def update_traces(self, *args, **kwargs):
        return self._timed("update_traces", *args, **kwargs)


class TimedGraphObjects:
    """Stands in for the module's `_go` so that trace construction is timed too."""

    def __init__(self, real):
        self._real = real

    def __getattr__(self, name):
        return getattr(self._real, name)

    def _timed(self, _cls, *args, **kwargs):
        start = time.perf_counter()
        try:
            return getattr(self._real, _cls)(*args, **kwargs)
        finally:
            TimedFigure.plotly_seconds += time.perf_counter() - start

    def Scatter3d(self, *args, **kwargs):
        return self._timed("Scatter3d", *args, **kwargs)

    def Mesh3d(self, *args, **kwargs):
        return self._timed("Mesh3d", *args, **kwargs)


def time_drawing(module, draw, repeats):
    """Runs `draw(fig)` on `repeats` new figures, with the module's `_go`
    timed too and the console quiet (progress bars), and returns the median
    total time, the median time spent in plotly and the last figure."""
    totals, plotly = [], []
    real_go = module._go
    module._go = TimedGraphObjects(real_go)
    try:
        for _ in range(repeats):
            TimedFigure.plotly_seconds = 0.0
            fig = TimedFigure()
            with contextlib.redirect_stderr(io.StringIO()):
                start = time.perf_counter()
                draw(fig)
                totals.append(time.perf_counter() - start)
            plotly.append(TimedFigure.plotly_seconds)
    finally:
        module._go = real_go
    return statistics.median(totals), statistics.median(plotly), fig
