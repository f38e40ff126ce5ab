"""Checks shared by the drawing tests: trace values read back plainly, and a
figure's traces compared with what plotly stores when it checks every value
itself."""
import math

import numpy as np


def line_family_options(**changes):
    """The arguments after `fig` and the model of the two-node and zero-length
    Plot functions: every label and hover text on, no user data or styles."""
    options = dict(show_elemens_tag=True, draw_nodes=True, show_nodes_tag=True, nodes_data_tag=[], nodes_data=[],
                   elements_data_tag=[], elements_data=[], onhover_message=True, nodes_tag_color_dict={},
                   ele_tag_color_dict={}, nodes_tag_size_dict={}, elements_width=2, plotgray=False)
    options.update(changes)
    return options


def surface_family_options(**changes):
    """The arguments after `fig` and the model of the shell and volume Plot
    functions: node markers and hover texts on, no user data or styles."""
    options = dict(show_elemens_tag=False, draw_nodes=True, show_nodes_tag=False, nodes_data_tag=[], nodes_data=[],
                   elements_data_tag=[], elements_data=[], onhover_message=True, nodes_tag_color_dict={},
                   ele_tag_color_dict={}, nodes_tag_size_dict={}, plotgray=False)
    options.update(changes)
    return options


def trace_props(traces):
    """What each trace holds, without the uid a FigureWidget gives it."""
    return [{k: v for k, v in t._props.items() if k != "uid"} for t in traces]


def same_drawing(plot, reference, data, **changes):
    """Draws `data` with the module's Plot function and with its steps
    written out, checks that both figures hold the same, and returns ours."""
    import plotly.graph_objects as go

    ours, theirs = go.Figure(), go.Figure()
    plot(ours, data, **surface_family_options(**changes))
    reference(theirs, data, **surface_family_options(**changes))
    assert_same_value(trace_props(ours.data), trace_props(theirs.data))
    return ours


def plain(values):
    """A trace column as a list, with NaN (a separator point) as None."""
    if isinstance(values, str) or values is None:
        return values
    out = []
    for v in list(values):
        if isinstance(v, np.generic):
            v = v.item()
        out.append(None if isinstance(v, float) and math.isnan(v) else v)
    return out


def assert_same_value(a, b, path="trace"):
    """Equal values of equal types, arrays of equal dtype, NaN equal to NaN."""
    if isinstance(a, np.ndarray) or isinstance(b, np.ndarray):
        assert isinstance(a, np.ndarray) and isinstance(b, np.ndarray), (path, type(a), type(b))
        assert a.dtype == b.dtype and a.shape == b.shape, (path, a.dtype, b.dtype)
        for x, y in zip(a.tolist(), b.tolist()):
            assert_same_value(x, y, path)
        return
    assert type(a) is type(b), (path, type(a), type(b))
    if isinstance(a, dict):
        assert list(a) == list(b), (path, list(a), list(b))
        for key in a:
            assert_same_value(a[key], b[key], f"{path}.{key}")
    elif isinstance(a, (list, tuple)):
        assert len(a) == len(b), path
        for x, y in zip(a, b):
            assert_same_value(x, y, path)
    elif isinstance(a, float) and math.isnan(a):
        assert math.isnan(b), path
    else:
        assert a == b, (path, a, b)


def assert_stored_as_plotly_checks_it(fig):
    """Each trace of `fig` holds exactly what plotly stores when the same
    values are handed to it whole, through its own checks."""
    again = type(fig)()
    for trace in fig.data:
        again.add_trace(type(trace)(trace.to_plotly_json()))
    assert len(again.data) == len(fig.data)
    for ours, checked in zip(fig.data, again.data):
        # a FigureWidget gives every trace a new uid
        without_uid = [{k: v for k, v in props.items() if k != "uid"} for props in (ours._props, checked._props)]
        assert_same_value(*without_uid)


def captured(monkeypatch, module):
    """The figures handed to the module's HTML writer, which still writes the file."""
    figures = []
    writer = module._plot

    def plot(fig, **kwargs):
        figures.append(fig)
        return writer(fig, auto_open=False, **kwargs)

    monkeypatch.setattr(module, "_plot", plot)
    return figures
