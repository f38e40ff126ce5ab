"""Scene bounds and camera of the drawing module."""
import plotly.graph_objects as go
import pytest

from quorvane import _Glyphcore as G


class RecordingFigure(go.Figure):
    """A figure that records its update_layout calls."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self._calls = []

    def update_layout(self, *args, **kwargs):
        self._calls.append(kwargs)
        return super().update_layout(*args, **kwargs)


def ranges(fig):
    scene = fig.layout.scene
    return [list(scene.xaxis.range), list(scene.yaxis.range), list(scene.zaxis.range)]


def ratios(fig):
    r = fig.layout.scene.aspectratio
    return [r.x, r.y, r.z]


def test_bounds_widen_and_never_narrow():
    fig = RecordingFigure()
    assert G._SetBoudaries(fig, [0, 10], [0, 5], [0, 0], 3) is None
    assert ranges(fig) == [[-1.0, 11.0], [-1.0, 6.0], [-1.0, 1.0]]
    assert fig.layout.scene.aspectmode == "manual"
    assert ratios(fig) == pytest.approx([1.0, 7 / 12, 1 / 6])
    assert fig._calls == [
        {"scene": {"xaxis": {"range": [-1.0, 11.0]}, "yaxis": {"range": [-1.0, 6.0]}, "zaxis": {"range": [-1.0, 1.0]}}},
        {"scene_aspectmode": "manual", "scene_aspectratio": {"x": 1.0, "y": 7 / 12, "z": 1 / 6}},
    ]
    assert list(fig._calls[1]) == ["scene_aspectmode", "scene_aspectratio"]
    assert list(fig._calls[1]["scene_aspectratio"]) == ["x", "y", "z"]

    fig._calls.clear()
    G._SetBoudaries(fig, [2, 8], [1, 4], [0, 0], 3)  # inside the old ranges
    assert fig._calls == [] and ranges(fig) == [[-1.0, 11.0], [-1.0, 6.0], [-1.0, 1.0]]

    G._SetBoudaries(fig=fig, xrange=[0, 20], yrange=[1, 4], zrange=[0, 0], DimNumb=2)
    assert ranges(fig) == [[-2.0, 22.0], [-1.0, 6.0], [-2.0, 2.0]]
    assert ratios(fig) == pytest.approx([1.0, 7 / 24, 1 / 6])


def test_an_equal_bound_is_no_growth():
    fig = RecordingFigure()
    G._SetBoudaries(fig, [0, 10], [0, 5], [0, 0], 3)
    fig._calls.clear()
    G._SetBoudaries(fig, [0, 10], [0, 5], [0, 0], 3)
    assert fig._calls == []


def test_kept_old_bounds_keep_their_values():
    fig = go.Figure()
    fig.update_layout(scene=dict(xaxis=dict(range=[-5, 5]), yaxis=dict(range=[-5, 5]), zaxis=dict(range=[-5, 5])))
    G._SetBoudaries(fig, [0, 10], [0, 1], [0, 1], 3)
    assert ranges(fig) == [[-5, 11.0], [-5, 5], [-5, 5]]
    assert ratios(fig) == pytest.approx([16 / 12, 10 / 12, 10 / 12])


def test_dimension_has_no_influence():
    a, b = go.Figure(), go.Figure()
    G._SetBoudaries(a, [0, 3], [1, 2], [0, 7], 1)
    G._SetBoudaries(b, [0, 3], [1, 2], [0, 7], 3)
    G._Setzoom(a, [0, 3], [1, 2], [0, 7], 1)
    G._Setzoom(b, [0, 3], [1, 2], [0, 7], 3)
    assert a.layout == b.layout


def test_bounds_errors_leave_the_figure_alone():
    fig = RecordingFigure()
    with pytest.raises(IndexError):
        G._SetBoudaries(fig, [0], [0, 1], [0, 1], 3)
    fig.update_layout(scene=dict(xaxis=dict(range=[0, 1])))
    fig._calls.clear()
    with pytest.raises(TypeError):
        G._SetBoudaries(fig, [0, 5], [0, 1], [0, 1], 3)
    assert fig._calls == []


def test_a_single_point_gets_a_unit_extent():
    fig = go.Figure()
    G._SetBoudaries(fig, [5, 5], [2, 2], [0, 0], 3)
    assert sum(ranges(fig), []) == pytest.approx([4.9, 5.1, 1.9, 2.1, -0.1, 0.1])
    assert ratios(fig) == pytest.approx([1.0, 1.0, 1.0])
    G._Setzoom(fig, [5, 5], [2, 2], [0, 0], 3)
    eye = fig.layout.scene.camera.eye
    assert (eye.x, eye.y, eye.z) == (1.25, 1.25, 1.0)


@pytest.mark.parametrize("x, y, z, eye", [
    ([0, 10], [0, 10], [0, 1], (1.25, 1.25, 1)),
    ([0, 1], [0, 1], [0, 10], (6.875, 6.875, 5.5)),
    ([0, 2], [0, 10], [0, 1], (4.75, 1.25, 1)),
    ([0, 4], [0, 2], [0, 0], (1.875, 1.875, 1.5)),
    ([0, 0], [0, 0], [0, 3], (1.25, 1.25, 1.0)),
    ([0.5, 2.5], [-1.0, 3.0], [0.0, 8.0], (5.3125, 3.125, 2.5)),
    # an extent below a thousandth of the largest counts as flat, as 0 does
    ([0, 4], [0, 2], [0, 0.0039], (1.875, 1.875, 1.5)),
    ([0, 4], [0, 2], [1.0, 1.0 + 1e-12], (1.875, 1.875, 1.5)),
    ([0, 4], [0, 2], [0, 0.004], (1.25, 1.25, 1)),
    ([0, 1e-9], [0, -1e-30], [0, 3], (1.25, 1.25, 1.0)),
    ([0, 6], [-1e-6, 1e-6], [0, 3], (1.25, 1.25, 1)),
])
def test_camera_eye(x, y, z, eye):
    fig = RecordingFigure()
    assert G._Setzoom(fig, x, y, z, 3) is None
    assert len(fig._calls) == 1 and list(fig._calls[0]) == ["scene_camera_eye"]
    got = fig._calls[0]["scene_camera_eye"]
    assert list(got) == ["x", "y", "z"]
    assert [got["x"], got["y"], got["z"]] == pytest.approx(list(eye))
    assert type(got["z"]) is type(eye[2])


def test_camera_of_a_short_range_raises_index_error():
    with pytest.raises(IndexError):
        G._Setzoom(go.Figure(), [0, 1], [0], [0, 1], 3)


class PlainScene:
    """A figure of the caller's own, not plotly's: ranges read as attributes."""

    def __init__(self, ranges):
        axis = lambda r: type("Axis", (), {"range": r})()
        self.layout = type("Layout", (), {})()
        self.layout.scene = type("Scene", (), {})()
        for name, r in zip(("xaxis", "yaxis", "zaxis"), ranges):
            setattr(self.layout.scene, name, axis(r))
        self.calls = []

    def update_layout(self, **kwargs):
        self.calls.append(kwargs)


@pytest.mark.parametrize("shown, grows", [
    ((None, None, None), True),
    (([-1.0, 11.0], (-1, 6), [-1.0, 1.0]), False),
    (((0, 5), [0.0, 5.0], [0, 5]), True),
])
def test_figures_of_any_kind_are_read_alike(shown, grows):
    plotly_figs = [go.Figure(), go.FigureWidget()]
    for fig in plotly_figs:
        for name, r in zip(("xaxis", "yaxis", "zaxis"), shown):
            if r is not None:
                fig.update_layout({"scene": {name: {"range": r}}})
    plain = PlainScene(shown)
    for fig in plotly_figs + [plain]:
        G._SetBoudaries(fig, [0, 10], [0, 5], [0, 0], 3)
    assert bool(plain.calls) == grows
    if grows:
        want = plain.calls[0]["scene"]
        for fig in plotly_figs:
            assert ranges(fig) == [want[a]["range"] for a in ("xaxis", "yaxis", "zaxis")]
