"""Legend entries: one legend-only trace per family present, in table order."""
import plotly.graph_objects as go
import pytest

from quorvane import _Glyphcore as G

ENTRIES = {
    "Constrained": ("Constrained", "lines", {"line": {"color": "brown"}}),
    "IP Points": ("IP Points", "markers", {"marker": {"color": "rgba(153, 0, 0, 1)"}}),
    "Fiber Sections": ("Fiber Sections", "markers", {"marker": {"color": "magenta"}}),
    "Free Nodes": ("Nodes", "lines", {"line": {"color": "black"}}),
    "Zero Elements": ("Zero Elements", "markers", {"marker": {"color": "rgba(0, 250, 250, 0.5)"}}),
    "Frame Elements": ("Frame Elements", "lines", {"line": {"color": "black"}}),
    "Shell Elements": ("Shell Elements", "lines", {"line": {"color": "rgba(0,150,0,0.5)"}}),
    "Volume Elements": ("Volume Elements", "lines", {"line": {"color": "rgba(0, 218, 245, 0.35)"}}),
}


def model(**changes):
    """Every family present: retained nodes, sections, fibers, a free node and
    one element of each family."""
    data = {
        "RetainedNodes": [3],
        "EleSectionLocations": {1: None, 2: [0.0, 1.0]},
        "EleFiberData": {1: [], 2: [0.1, 0.1, 1.0, 1, 0, 0]},
        "NodesTags": [1, 2, 3, 4],
        "AllEleNodes": [1, 2, 3],
        "ZeroElements": [5],
        "TwoHeadElements": [2],
        "ShellElements": [6],
        "VolumeElements": [7],
    }
    data.update(changes)
    return data


def legend(data, ip, fibers, fig=None):
    fig = go.Figure() if fig is None else fig
    assert G._PlotLegend(fig, data, ip, fibers) is None
    return fig


def expected_json(name):
    group, mode, look = ENTRIES[name]
    out = {"legendgroup": group, "mode": mode, "name": name, "showlegend": True, "type": "scatter3d",
           "x": [None], "y": [None], "z": [None]}
    out.update(look)
    return out


@pytest.mark.parametrize("ip, fibers, names", [
    (True, True, list(ENTRIES)),
    (False, False, ["Constrained", "Free Nodes", "Zero Elements", "Frame Elements", "Shell Elements",
                    "Volume Elements"]),
    (True, False, ["Constrained", "IP Points", "Free Nodes", "Zero Elements", "Frame Elements",
                   "Shell Elements", "Volume Elements"]),
    (0, 1, ["Constrained", "Fiber Sections", "Free Nodes", "Zero Elements", "Frame Elements",
            "Shell Elements", "Volume Elements"]),
    (None, 1.0, ["Constrained", "Fiber Sections", "Free Nodes", "Zero Elements", "Frame Elements",
                 "Shell Elements", "Volume Elements"]),
    ("yes", None, ["Constrained", "Free Nodes", "Zero Elements", "Frame Elements", "Shell Elements",
                   "Volume Elements"]),
])
def test_entries_in_table_order_for_each_flag_combination(ip, fibers, names):
    fig = legend(model(), ip, fibers)
    assert [t.name for t in fig.data] == names
    for trace in fig.data:
        assert trace.to_plotly_json() == expected_json(trace.name)


@pytest.mark.parametrize("changes, absent", [
    ({"RetainedNodes": []}, "Constrained"),
    ({"RetainedNodes": ()}, "Constrained"),
    ({"EleSectionLocations": {1: None, 2: None}}, "IP Points"),
    ({"EleSectionLocations": {}}, "IP Points"),
    ({"EleFiberData": {1: [], 2: []}}, "Fiber Sections"),
    ({"EleFiberData": {}}, "Fiber Sections"),
    ({"AllEleNodes": [1, 2, 3, 4]}, "Free Nodes"),
    ({"AllEleNodes": {1.0, 2.0, 3.0, 4.0}}, "Free Nodes"),
    ({"ZeroElements": []}, "Zero Elements"),
    ({"TwoHeadElements": []}, "Frame Elements"),
    ({"ShellElements": []}, "Shell Elements"),
    ({"VolumeElements": []}, "Volume Elements"),
])
def test_each_condition_on_its_own(changes, absent):
    names = [t.name for t in legend(model(**changes), True, True).data]
    assert names == [n for n in ENTRIES if n != absent]


def test_an_empty_model_adds_nothing():
    data = model(RetainedNodes=[], EleSectionLocations={}, EleFiberData={}, NodesTags=[], AllEleNodes=[],
                 ZeroElements=[], TwoHeadElements=[], ShellElements=[], VolumeElements=[])
    assert legend(data, False, False).data == ()
    assert legend(data, True, True).data == ()


def test_empty_section_locations_count_as_present_and_any_retained_iterable_counts():
    data = model(EleSectionLocations={1: []}, RetainedNodes=iter([7]))
    names = [t.name for t in legend(data, True, False).data]
    assert names[:2] == ["Constrained", "IP Points"]


def test_a_two_dimensional_model_with_fibers_gets_the_entry():
    data = model(DimNumb=2)
    assert "Fiber Sections" in [t.name for t in legend(data, False, True).data]


def test_fiber_entry_takes_the_first_colour_at_call_time(monkeypatch):
    monkeypatch.setattr(G, "collist", ["teal"] + G.collist)
    fig = legend(model(), False, True)
    assert fig.data[1].name == "Fiber Sections" and fig.data[1].marker.color == "teal"


def test_a_free_node_among_many_element_nodes():
    tags = list(range(1, 2001))
    assert "Free Nodes" not in [t.name for t in legend(model(NodesTags=tags, AllEleNodes=tags[::-1]), 0, 0).data]
    data = model(NodesTags=tags + [5000], AllEleNodes=tags)
    assert "Free Nodes" in [t.name for t in legend(data, 0, 0).data]
    # membership by equality: 3.0 is the element node 3
    data = model(NodesTags=[1.0, 3.0], AllEleNodes=[float(t) for t in tags] + ["x"])
    assert "Free Nodes" not in [t.name for t in legend(data, 0, 0).data]


def test_called_twice_adds_every_entry_twice():
    fig = legend(model(), True, True)
    legend(model(), True, True, fig)
    assert [t.name for t in fig.data] == list(ENTRIES) * 2


@pytest.mark.parametrize("key", ["RetainedNodes", "EleSectionLocations", "EleFiberData", "NodesTags", "AllEleNodes",
                                 "ZeroElements", "TwoHeadElements", "ShellElements", "VolumeElements"])
def test_a_missing_key_raises_before_any_entry(key):
    data = model()
    del data[key]
    fig = go.Figure()
    with pytest.raises(KeyError):
        G._PlotLegend(fig, data, True, True)
    assert fig.data == ()


def test_section_data_must_be_dictionaries_and_earlier_entries_stay():
    fig = go.Figure()
    with pytest.raises(AttributeError):
        G._PlotLegend(fig, model(EleSectionLocations=[[0.0]]), True, True)
    assert [t.name for t in fig.data] == ["Constrained"]


def test_keywords_and_a_figure_widget():
    fig = go.FigureWidget()
    G._PlotLegend(fig=fig, AllDataDict=model(), plot_integration_points=False, plot_fibers=False)
    assert fig.data[0].name == "Constrained"
