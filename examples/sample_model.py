"""Enters a small two-storey frame through Meshbook and shows what the stored
model answers to the model queries the figures make."""
from quorvane.Meshbook import BaseData, DispData, _objs


def main():
    nodes = {}
    tag = 1
    for level in range(3):
        for (x, y) in [(0.0, 0.0), (6.0, 0.0), (6.0, 4.0), (0.0, 4.0)]:
            nodes[tag] = [x, y, 3.5 * level]
            tag += 1
    elements = {}
    etag = 1
    for level in range(2):
        base = 4 * level
        for i in range(1, 5):  # columns
            elements[etag] = [base + i, base + i + 4]
            etag += 1
        for i in range(1, 5):  # beams of the floor above
            elements[etag] = [base + 4 + i, base + 4 + i % 4 + 1]
            etag += 1
    BaseData(nodeCoordDict=nodes, eleNodesDict=elements)
    DispData({t: [0.01 * c[2], 0.0, 0.0, 0.0, 0.0, 0.0] for t, c in nodes.items()})

    model = _objs.BaseDataObj
    print("nodes:", model.getNodeTags())
    print("elements:", model.getEleTags())
    for t in (1, 12):
        print(f"node {t}: coordinates {model.nodeCoord(t)}, displacement {model.nodeDisp(t)}")
    print("element 5 joins nodes", model.eleNodes(5))


if __name__ == "__main__":
    main()
