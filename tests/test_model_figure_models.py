"""The model figure drawn end to end from real models."""
import os

import pytest

from compact_pages import expanded_traces, folded_columns, plotted_figure, repeated_columns
from conftest import REPO

S = pytest.importorskip("quorvane.Scaffview")


@pytest.fixture
def captured(monkeypatch):
    """The figure handed to the HTML writer, which still writes the file."""
    figures = []
    writer = S._plot

    def plot(fig, **kwargs):
        figures.append((fig, kwargs))
        return writer(fig, auto_open=False, **kwargs)

    monkeypatch.setattr(S, "_plot", plot)
    return figures


def frame_with_everything(ops):
    """A 3-D portal frame: fiber-section columns, an elastic beam, a shell, a
    brick, a zero-length spring, a rigid link and a free node."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for tag, xyz in {1: (0, 0, 0), 2: (5, 0, 0), 3: (0, 0, 3), 4: (5, 0, 3), 5: (5, 0, 3), 6: (0, 4, 3),
                     7: (5, 4, 3), 8: (2, 2, 6), 20: (9, 9, 9)}.items():
        ops.node(tag, *map(float, xyz))
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.fix(2, 1, 1, 1, 1, 1, 1)
    ops.uniaxialMaterial("Elastic", 1, 2.0e8)
    ops.uniaxialMaterial("Elastic", 2, 2.0e7)
    ops.section("Fiber", 1, "-GJ", 1.0e6)
    ops.patch("rect", 1, 2, 2, -0.2, -0.2, 0.2, 0.2)
    ops.fiber(0.1, 0.1, 0.001, 2)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    ops.beamIntegration("Lobatto", 1, 1, 3)
    ops.element("forceBeamColumn", 1, 1, 3, 1, 1)
    ops.element("forceBeamColumn", 2, 2, 4, 1, 1)
    ops.element("elasticBeamColumn", 3, 3, 5, 0.01, 2.0e8, 8.0e7, 1e-4, 1e-4, 1e-4, 2)
    ops.element("zeroLength", 4, 4, 5, "-mat", 1, "-dir", 1)
    ops.section("ElasticMembranePlateSection", 2, 2.5e7, 0.2, 0.15, 2.4)
    ops.element("ShellMITC4", 5, 3, 5, 7, 6, 2)
    ops.rigidLink("beam", 3, 8)
    return ops


def test_openseespy_model_drawn_with_every_option(in_tmp, captured, capsys):
    ops = frame_with_everything(pytest.importorskip("openseespy.opensees"))
    S.Scaffview(6, image_filename="frame", show_nodes_tag=True, show_elemens_tag=True, onhover_message=True,
                plot_legends=True, show_constrained=True, quivers_size=0.5, plot_fibers=True,
                plot_integration_points=True, Nodes_color="red", Elements_color=["blue"], Element_color_tag=[1],
                Nodes_Size=4, nodes_data_tag=[3], nodes_data=["top"], elements_data_tag=[1], elements_data=["col"])
    assert capsys.readouterr().out == ""
    assert (in_tmp / "frame.html").exists()
    fig, kwargs = captured[0]
    names = [t.name for t in fig.data]
    for name in ("NodesTrace", "ZeroElements", "TwoHeadElements", "ShellElements", "Constrained"):
        assert name in names, name
    assert names[-1] == "Constrained"
    assert kwargs["filename"] == "frame.html"
    ops.wipe()


def test_model_data_file(in_tmp, captured, capsys):
    (in_tmp / "model.txt").write_text(
        "%NodeCoord% 1: 0.0 0.0\n%NodeCoord% 2: 4.0 0.0\n%NodeCoord% 3: 4.0 3.0\n%NodeCoord% 4: 9.0 9.0\n"
        "%EleNode% 1: 1 2\n%EleNode% 2: 2 3\n%RetConsNode% 2: 3\n")
    S.Scaffview(6, TCL_datafile="model.txt", show_constrained=True, plot_legends=True, image_filename="file")
    assert capsys.readouterr().out == ""
    fig = captured[0][0]
    two_node = next(t for t in fig.data if t.name == "TwoHeadElements")
    assert [v for v in two_node.x if v == v] == [0.0, 4.0, 4.0, 4.0]
    assert (in_tmp / "file.html").exists()


def test_the_readme_main_job_draws_the_sample(in_tmp):
    import subprocess
    import sys

    proc = subprocess.run([sys.executable, os.path.join(REPO, "examples", "sample_model.py"), "sample"],
                          capture_output=True, text=True, timeout=300)
    assert proc.returncode == 0, proc.stderr
    assert "sample.html" in proc.stdout and (in_tmp / "sample.html").stat().st_size > 100_000


def test_the_html_file_is_what_plotlys_offline_plot_writes(in_tmp, monkeypatch):
    import plotly.offline

    import conftest

    ops = frame_with_everything(pytest.importorskip("openseespy.opensees"))
    options = dict(show_nodes_tag=True, onhover_message=True, plot_legends=True, show_constrained=True,
                   image_type="svg")
    conftest.opened_pages.clear()
    S.Scaffview(6, image_filename="direct", **options)
    assert conftest.opened_pages and conftest.opened_pages[-1].endswith("direct.html")
    monkeypatch.setattr(S, "_plot", lambda *a, **k: plotly.offline.plot(*a, **k))
    S.Scaffview(6, image_filename="through_plotly", **options)
    direct, through = plotted_figure(in_tmp / "direct.html"), plotted_figure(in_tmp / "through_plotly.html")
    # The page writes a column whose entries are all one text as that text,
    # and a column that repeats a pattern as the pattern.
    assert expanded_traces(direct[0], through[0]) == through[0] and direct[1] == through[1]
    assert len(folded_columns(direct[0], through[0])) + len(repeated_columns(direct[0])) >= 3
    assert direct[2]["toImageButtonOptions"] == {"format": "svg", "filename": "direct"}
    direct[2]["toImageButtonOptions"]["filename"] = "through_plotly"
    assert direct[2] == through[2]
    page = (in_tmp / "direct.html").read_text()
    assert "downloadImage" in page  # the image request of the HTML writer
    ops.wipe()
