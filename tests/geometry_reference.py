"""The geometry functions of the drawing module written out in plain Python,
step by step as their description gives them, with this package's mends:

- every parallel test inside the shell test, the shell triangulation and the
  face search compares unit vectors (`parallel_directions`), so its tolerance
  holds for an angle whatever the lengths;
- the face search grows no plate from three nodes on one line;
- the outline walk makes no edge of two nodes at one place, and a node at the
  place of a visited node counts as visited;
- the triangulation plane ignores a normal component that is only rounding
  noise.

The tests compare the module with these on many inputs."""
from itertools import combinations

import math
import random


def _Vec(Point1, Point2):
    return (Point2[0] - Point1[0], Point2[1] - Point1[1], Point2[2] - Point1[2])


def _VecProduct(V1, V2):
    x = V1[1] * V2[2] - V1[2] * V2[1]
    y = (-V1[0]) * V2[2] + V1[2] * V2[0]
    z = V1[0] * V2[1] - V2[0] * V1[1]
    return (x, y, z)


def _DotPrdct(V1, V2):
    return V1[0] * V2[0] + V1[1] * V2[1] + V1[2] * V2[2]


def _VecSize(V):
    return (V[0] ** 2 + V[1] ** 2 + V[2] ** 2) ** 0.5


def _isParallel(V1, V2):
    if _DotPrdct(V1, V2) == _VecSize(V1) * _VecSize(V2):
        return True
    return int(_VecSize(_VecProduct(V1, V2)) * 10000000000) == 0


def _NVec(P, a, L):
    N = [e / _VecSize(L) for e in L]
    z = _DotPrdct([p - q for p, q in zip(P, a)], N)
    vec = [p - q - z * n for p, q, n in zip(P, a, N)]
    if int(_VecSize(vec) * 10000) == 0:
        return 0
    return [int(v / _VecSize(vec) * 10000000000) / 10000000000 for v in vec]


def sign(x):
    return (1, -1)[x < 0]


def _isSideLine(NodeCoordDict, PlateNodes, TwoLineNodes):
    PlateNodes = [n for n in PlateNodes if n not in TwoLineNodes]
    c0 = NodeCoordDict[TwoLineNodes[0]]
    c1 = NodeCoordDict[TwoLineNodes[1]]
    L = [c1[0] - c0[0], c1[1] - c0[1], c1[2] - c0[2]]
    nvec = None
    for node in PlateNodes:
        if _NVec(NodeCoordDict[node], c0, L) == 0:
            continue
        if nvec is None:
            nvec = _NVec(NodeCoordDict[node], c0, L)
        elif sign(_DotPrdct(nvec, _NVec(NodeCoordDict[node], c0, L))) != 1:
            return False
    return True


def unit(v):
    v = [float(c) for c in v[:3]]
    s = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return tuple(v) if s == 0 else tuple(c / s for c in v)


def parallel_directions(a, b):
    return _isParallel(unit(a), unit(b))


def _isShell(NodesX, NodesY, NodesZ):
    if len(NodesX) != len(NodesY) or len(NodesZ) != len(NodesY):
        return False, ["Nodes length are not equal!"]
    if len(NodesX) < 3:
        return False, []
    x0, y0, z0 = NodesX[0], NodesY[0], NodesZ[0]
    x1, y1, z1 = NodesX[1], NodesY[1], NodesZ[1]
    i = 1
    while [x0, y0, z0] == [x1, y1, z1]:
        i += 1
        if i >= len(NodesX):
            return False, ["Nodes are all on each other"]
        x1, y1, z1 = NodesX[i], NodesY[i], NodesZ[i]
    Vec1 = [x1 - x0, y1 - y0, z1 - z0]
    Vec2 = []
    for x2, y2, z2 in zip(NodesX, NodesY, NodesZ):
        Vec = [x2 - x0, y2 - y0, z2 - z0]
        if Vec != [0, 0, 0] and parallel_directions(Vec1, Vec) == False:
            Vec2 = Vec
            break
    if Vec2 == []:
        return False, ["Nodes are along each other and do not make a shell"]
    Nvec = _VecProduct(Vec2, Vec1)
    for x2, y2, z2 in zip(NodesX, NodesY, NodesZ):
        Vec = [x2 - x0, y2 - y0, z2 - z0]
        if Vec != [0, 0, 0] and parallel_directions(Vec1, Vec) == False:
            if parallel_directions(Nvec, _VecProduct(Vec, Vec1)) != True:
                return False, ["A node is not in the plane of the other nodes"]
    return True, Nvec


def projection_axes(VP):
    """The two coordinates a shell's points keep for triangulation."""
    VP = [float(c) for c in VP]
    facing = 2 if VP[2] != 0 else (1 if VP[0] == 0 else 0)
    if abs(VP[facing]) <= 1e-10 * math.sqrt(sum(c * c for c in VP)):
        facing = 2
        for k in (0, 1):
            if abs(VP[k]) > abs(VP[facing]):
                facing = k
    return {2: (0, 1), 1: (0, 2), 0: (1, 2)}[facing]


def _isOutsidePlate(NodeCoordDict, Elenodes, PlateNodes):
    x = [NodeCoordDict[n][0] for n in PlateNodes]
    y = [NodeCoordDict[n][1] for n in PlateNodes]
    z = [NodeCoordDict[n][2] for n in PlateNodes]
    lone = [n for n in Elenodes if n not in PlateNodes]
    iss, nv = _isShell(x, y, z)
    if iss == False:
        print(Elenodes, PlateNodes)
    x0, y0, z0 = x[0], y[0], z[0]
    Sgn = None
    for n in lone:
        c = NodeCoordDict[n]
        s = sign(_DotPrdct(nv, [c[0] - x0, c[1] - y0, c[2] - z0]))
        if Sgn is None:
            Sgn = s
        elif s != Sgn:
            return False
    return True


def _FindSidePlates(NodeCoordDict, elenodes):
    plates = []
    for nodes in [list(c) for c in combinations(elenodes, 3)]:
        if any(set(nodes) <= set(p) for p in plates):
            continue
        c = [NodeCoordDict[n] for n in nodes]
        if c[0] == c[1] or c[0] == c[2] or c[1] == c[2]:
            continue
        if parallel_directions(_Vec(c[0], c[1]), _Vec(c[0], c[2])):
            continue
        axes = [[p[k] for p in c] for k in range(3)]
        common = [a[0] if a[0] == a[1] == a[2] else None for a in axes]
        plate = list(nodes)
        for node4 in [n for n in elenodes if n not in nodes]:
            c4 = NodeCoordDict[node4]
            if c4 == c[0] or c4 == c[1] or c4 == c[2]:
                continue
            if c4[0] == common[0] or c4[1] == common[1] or c4[2] == common[2]:
                iss = True
            else:
                iss = _isShell(axes[0] + [c4[0]], axes[1] + [c4[1]], axes[2] + [c4[2]])[0]
            if iss == True:
                plate.append(node4)
        plates.append(plate)
    for _ in range(len(plates)):
        p = plates.pop(0)
        if not any(set(p) <= set(q) for q in plates):
            plates.append(p)
    return [p for p in plates if _isOutsidePlate(NodeCoordDict, elenodes, p) == True]


def _SortPremeterNodes(NodeCoordDict, PlateNodes):
    def same_place(a, b):
        return all(NodeCoordDict[a][k] == NodeCoordDict[b][k] for k in range(3))

    def edge(a, b):
        return not same_place(a, b) and _isSideLine(NodeCoordDict, PlateNodes, TwoLineNodes=[a, b]) == True

    def dist(a, b):
        (x1, y1, z1), (x2, y2, z2) = NodeCoordDict[a][:3], NodeCoordDict[b][:3]
        return ((x1 - x2) ** 2 + (y1 - y2) ** 2 + (z1 - z2) ** 2) ** 0.5

    sidenodes = set()
    for node1 in PlateNodes:
        for node2 in [n for n in PlateNodes if n != node1]:
            if edge(node1, node2):
                sidenodes.add(node1)
                sidenodes.add(node2)
    sortNodes = [list(sidenodes)[0]]

    def leave(node):
        for m in list(sidenodes):
            if m == node or same_place(m, node):
                sidenodes.discard(m)

    leave(sortNodes[0])
    while sidenodes:
        current = sortNodes[-1]
        snd = [n for n in PlateNodes if n != current and edge(current, n)]
        snd = [n for n in snd if n not in sortNodes and not any(same_place(v, n) for v in sortNodes)]
        if not snd:
            print("error for dis=[]!", PlateNodes)
            break
        dis = [dist(current, n) for n in snd]
        nxt = snd[dis.index(min(dis))]
        sortNodes.append(nxt)
        leave(nxt)
    sortNodes.append(sortNodes[0])
    return sortNodes


# ---- inputs for the comparisons

def exact(value):
    """A value with its types, so that 1 and 1.0 (and a list and a tuple) differ."""
    if isinstance(value, (list, tuple)):
        return type(value), [exact(v) for v in value]
    return type(value), value


def random_plates(rng, count, most=8):
    """Planar node sets, tags 1..n, with nodes on, near and just off the line
    through nodes 1 and 2 (at the 0.0001 tolerance), and nodes at one place."""
    for _ in range(count):
        n = rng.randint(3, most)
        u = [rng.uniform(-1, 1) for _ in range(3)]
        v = [rng.uniform(-1, 1) for _ in range(3)]
        o = [rng.uniform(-5, 5) for _ in range(3)]
        uv = [(0.0, 0.0), (1.0, 0.0)] + [(rng.uniform(-1, 2), rng.uniform(-2, 2)) for _ in range(n - 2)]
        for i in range(2, n):
            r = rng.random()
            if r < 0.3:
                uv[i] = (rng.uniform(-1, 2), rng.choice([0, 5e-5, -5e-5, 1e-4, 2e-4]))
            elif r < 0.4:
                uv[i] = uv[rng.randrange(i)]
        coords = {t: [o[k] + a * u[k] + b * v[k] for k in range(3)] for t, (a, b) in enumerate(uv, start=1)}
        yield coords, list(coords)
