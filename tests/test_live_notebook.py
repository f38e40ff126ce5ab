"""The live figure in a notebook: a real kernel runs the cells, the figure is
shown as a widget, and each update reaches the front end as a change of the
widget's trace data."""
import os
import sys

import numpy as np
import pytest

from conftest import CHILD_PREAMBLE, REPO

nbformat = pytest.importorskip("nbformat")
nbclient = pytest.importorskip("nbclient")
pytest.importorskip("ipykernel")

WIDGET_VIEW = "application/vnd.jupyter.widget-view+json"

CELLS = [
    CHILD_PREAMBLE + f"\nimport sys\nsys.path.insert(0, {os.path.join(REPO, 'tests')!r})",
    """
    import live_models as M
    from quorvane import Liveview
    ops = M.frame_with_link()
    step = M.transient()
    """,
    "Liveview.LiveviewObj(show_constrained=True)",
    """
    fig = Liveview._figReal
    line = [t.name for t in fig.data].index("TwoHeadElements")
    before = list(fig.data[line].x)
    for k in range(5):
        step()
        Liveview.LiveviewUpdate(scale_factor=40)
    after = [float(v) for v in fig.data[line].x]
    expected = M.segments([Liveview._allData["EleTagNodes"][e][:2] for e in Liveview._allData["TwoHeadElements"]],
                          M.displaced(40), 0)
    print(type(fig).__name__, line, after != before)
    print(all(a == e or (e is None and a != a) for a, e in zip(after, expected)))
    """,
]


class RecordingClient(nbclient.NotebookClient):
    """Keeps every widget message the kernel sends, with the cell it came from."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.widget_messages = []

    def handle_comm_msg(self, outs, msg, cell_index):
        self.widget_messages.append((cell_index, msg))
        return super().handle_comm_msg(outs, msg, cell_index)


@pytest.fixture
def this_interpreters_kernel(tmp_path, monkeypatch):
    """A kernel spec that runs this very interpreter, whatever other kernels
    the machine has."""
    import json

    spec = tmp_path / "jupyter" / "kernels" / "quorvane-tests"
    spec.mkdir(parents=True)
    (spec / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "quorvane tests", "language": "python"}))
    monkeypatch.setenv("JUPYTER_PATH", str(tmp_path / "jupyter"))
    return "quorvane-tests"


def test_a_notebook_shows_the_widget_and_sends_each_update(tmp_path, this_interpreters_kernel):
    import textwrap

    nb = nbformat.v4.new_notebook(cells=[nbformat.v4.new_code_cell(textwrap.dedent(c)) for c in CELLS])
    client = RecordingClient(nb, timeout=240, kernel_name=this_interpreters_kernel,
                             resources={"metadata": {"path": str(tmp_path)}})
    client.execute()

    shown = nb.cells[2].outputs
    assert [o.output_type for o in shown] == ["display_data"] and WIDGET_VIEW in shown[0].data
    printed = "".join(o.get("text", "") for o in nb.cells[3].outputs).splitlines()
    assert printed[0].startswith("FigureWidget ") and printed[0].endswith(" True") and printed[1] == "True"
    line = int(printed[0].split()[1])

    # The front end got the element trace's new x column with every update.
    updates = []
    for cell, msg in client.widget_messages:
        state = msg["content"].get("data", {}).get("state", {})
        change = state.get("_py2js_update") or {}
        if cell == 3 and change.get("style_traces") == [line] and "x" in change.get("style_data", {}):
            paths = msg["content"]["data"]["buffer_paths"]
            buffer = msg["buffers"][paths.index(["_py2js_update", "style_data", "x", 0, "buffer"])]
            updates.append(np.frombuffer(buffer, dtype=np.float64))
    assert len(updates) == 5
    assert all(not np.array_equal(a, b, equal_nan=True) for a, b in zip(updates, updates[1:]))
    assert all(np.isnan(u[2::3]).all() for u in updates)
