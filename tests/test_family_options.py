"""The options of the element families' Plot functions: taken by position or
by name, and each flag tested only where a drawing needs its answer."""
import plotly.graph_objects as go
import pytest

from drawing_checks import line_family_options, surface_family_options
from quorvane import _Glyphcore as G


class Untestable:
    """An option whose comparison fails: it must not be compared at all."""

    def __eq__(self, other):
        raise RuntimeError("compared")

    __hash__ = object.__hash__


FAMILIES = [
    (G._PlotTwoHeadElements, "TwoHeadElements", line_family_options),
    (G._PlotZeroLengthElements, "ZeroElements", line_family_options),
    (G._PlotShellElements, "ShellElements", surface_family_options),
    (G._PlotVolumeElements, "VolumeElements", surface_family_options),
]


# The traces each family draws in the grey look.
SHADOW_NAMES = {
    "TwoHeadElements": ["ShadowTwoHead", "TwoHeadElementsMiddleNodeTrace"],
    "ZeroElements": ["ShadowZero"],
    "ShellElements": ["ShadowShell"],
    "VolumeElements": ["ShadowVolume"],
}


@pytest.mark.parametrize("plot, family, options", FAMILIES)
def test_an_empty_family_compares_no_option(plot, family, options):
    flags = {name: Untestable() for name in options()}
    fig = go.Figure()
    assert plot(fig, {family: []}, **flags) is None
    assert plot(fig, {family: []}, *flags.values()) is None
    assert fig.data == ()


@pytest.mark.parametrize("plot, family, options", FAMILIES)
def test_options_by_position_and_by_name_draw_alike(plot, family, options):
    data = {
        family: [7],
        "EleTagNodes": {7: [1, 2, 3, 4]},
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 3: [1.0, 1.0, 0.0], 4: [0.0, 1.0, 1.0]},
    }
    if family in ("TwoHeadElements", "ZeroElements"):
        data["EleTagNodes"] = {7: [1, 2]}
    if family == "VolumeElements":
        data["NodeCoordDict"][4] = [0.0, 0.0, 1.0]
    by_name, by_position = go.Figure(), go.Figure()
    plot(by_name, data, **options(plotgray=True))
    plot(by_position, data, *options(plotgray=True).values())
    assert by_name.to_json() == by_position.to_json()
    assert [t.name for t in by_name.data] == SHADOW_NAMES[family]


@pytest.mark.parametrize("plot, family, options", FAMILIES)
def test_a_missing_option_is_refused_by_name(plot, family, options):
    given = options()
    del given["plotgray"]
    with pytest.raises(TypeError):
        plot(go.Figure(), {family: []}, **given)
