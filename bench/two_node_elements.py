"""Drawing speed of the two-node elements: 100,000 elements on 30,000 nodes,
figure construction only (no HTML, no browser).

    .venv/bin/python bench/two_node_elements.py

Prints the time of one `_PlotTwoHeadElements` call on a new figure, with
every label, hover text and per-tag style switched on, and how much of it
plotly spends taking the traces in (checking the values and storing them);
the rest is ours: reading the model and building the columns and texts. It
also times the frame-mode and figure-mode updates of the same elements, and,
for comparison, what plotly's checks of every entry would cost if the long
colour and text-position columns were handed to it whole.
"""
import random
import sys
import time

import plotly.graph_objects as go

from plotly_timing import time_drawing
from quorvane import _Glyphcore as G

NODES = 30_000
ELEMENTS = 100_000
REPEATS = 3


def model(nodes=NODES, elements=ELEMENTS, seed=1):
    rnd = random.Random(seed)
    coords = {n: [rnd.uniform(0, 50), rnd.uniform(0, 50), rnd.uniform(0, 30)] for n in range(1, nodes + 1)}
    ele_nodes = {}
    for e in range(1, elements + 1):
        i = rnd.randint(1, nodes)
        j = i % nodes + 1
        ele_nodes[e] = [i, j]
    return {"NodeCoordDict": coords, "EleTagNodes": ele_nodes, "TwoHeadElements": list(ele_nodes)}


def draw(data, fig):
    G._PlotTwoHeadElements(fig, data, True, True, True, [5, 9], ["a", "b"], [3], ["c"], True,
                           {2: "red"}, {7: "blue"}, {11: 8}, 2, False)


def time_draw(data):
    return time_drawing(G, lambda fig: draw(data, fig), REPEATS)


def time_whole_columns(fig):
    """plotly taking the same two traces with every long column checked entry by entry."""
    start = time.perf_counter()
    again = go.Figure()
    for trace in fig.data:
        again.add_trace(go.Scatter3d(trace.to_plotly_json()))
    return time.perf_counter() - start


def time_updates(data):
    moved = dict(data)
    moved["NodeCoordDispDict"] = {n: [c[0] + 0.5, c[1], c[2] - 0.25] for n, c in data["NodeCoordDict"].items()}
    start = time.perf_counter()
    G._UpdateTwoHeadElements(None, moved)
    frame = time.perf_counter() - start
    fig = go.Figure()
    draw(data, fig)
    start = time.perf_counter()
    G._UpdateTwoHeadElements(fig, moved)
    in_place = time.perf_counter() - start
    return frame, in_place


def main():
    data = model()
    total, plotly, fig = time_draw(data)
    points = len(fig.data[0].x)
    print(f"two-node elements: {ELEMENTS:,} elements on {NODES:,} nodes ({points:,} line points)")
    print(f"  _PlotTwoHeadElements   {total:6.3f} s  (plotly {plotly:.3f} s, ours {total - plotly:.3f} s)")
    if "--skip-whole" not in sys.argv:
        print(f"  plotly checking every entry of the same traces instead: {time_whole_columns(fig):.1f} s")
    frame, in_place = time_updates(data)
    print(f"  _UpdateTwoHeadElements {frame:6.3f} s frame mode, {in_place:.3f} s in place")


if __name__ == "__main__":
    main()
