"""Point sets for comparing the module's own triangulation (Qhull run without
the interpreter) with scipy's Delaunay: shells (points of one polygon, to be
projected and triangulated in 2-D) and solid elements (3-D
tetrahedralisation), in general position and in the degenerate positions
that real models are full of (rectangles, regular polygons and boxes, whose
points lie on one circle or sphere), at many scales and offsets, with float
and integer coordinates."""
import math
import random


def _basis(rng):
    """Two orthonormal directions of a plane: a coordinate plane, a plane
    through a coordinate axis, or any plane."""
    kind = rng.randrange(4)
    if kind == 0:
        axes = rng.choice([((1, 0, 0), (0, 1, 0)), ((1, 0, 0), (0, 0, 1)), ((0, 1, 0), (0, 0, 1))])
        return axes
    if kind == 1:
        a = rng.uniform(0, 2 * math.pi)
        return (math.cos(a), math.sin(a), 0.0), (0.0, 0.0, 1.0)
    u = [rng.gauss(0, 1) for _ in range(3)]
    n = math.sqrt(sum(c * c for c in u))
    u = [c / n for c in u]
    w = [rng.gauss(0, 1) for _ in range(3)]
    d = sum(a * b for a, b in zip(u, w))
    w = [b - d * a for a, b in zip(u, w)]
    n = math.sqrt(sum(c * c for c in w))
    return tuple(u), tuple(c / n for c in w)


def _polygon(rng, n):
    kind = rng.randrange(5)
    if kind == 0:  # a rectangle: four points on one circle
        w, h = rng.choice([1.0, 0.5, 2.0, 0.25, 3.0, 0.1]), rng.choice([1.0, 0.5, 2.0, 0.4, 0.3])
        return [(0.0, 0.0), (w, 0.0), (w, h), (0.0, h)]
    if kind == 1:  # a regular polygon: every point on one circle
        r, a0 = rng.choice([1.0, 0.5, 2.0, 10.0]), rng.choice([0.0, math.pi / 4, rng.uniform(0, 1)])
        return [(r * math.cos(a0 + 2 * math.pi * k / n), r * math.sin(a0 + 2 * math.pi * k / n)) for k in range(n)]
    if kind == 2:  # a convex polygon in general position
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
        return [(math.cos(a) * rng.uniform(0.5, 1.5), math.sin(a) * rng.uniform(0.5, 1.5)) for a in angles]
    if kind == 3:  # any points
        return [(rng.uniform(-1, 1), rng.uniform(-1, 1)) for _ in range(n)]
    # a sliver: nearly on one line
    return [(k + rng.uniform(0, 1), rng.uniform(-1e-6, 1e-6) * rng.choice([1, 1e3])) for k in range(n)]


def shell_points(rng):
    """The points of one shell, as the drawing reads them."""
    n = rng.choice([3, 4, 4, 4, 5, 6, 8])
    poly = _polygon(rng, n)
    if rng.random() < 0.25:  # integer coordinates in a coordinate plane
        scale = rng.choice([1, 2, 5, 100])
        ints = [(int(round(x * scale)) + 7, int(round(y * scale)) - 3) for x, y in poly]
        plane = rng.randrange(3)
        out = []
        for a, b in ints:
            p = [4, 4, 4]
            p[(plane + 1) % 3], p[(plane + 2) % 3] = a, b
            out.append(p)
        return out
    u, w = _basis(rng)
    scale = 10.0 ** rng.randint(-3, 4)
    origin = [rng.choice([0.0, rng.uniform(-1e5, 1e5), 12.5]) for _ in range(3)]
    return [[origin[k] + scale * (x * u[k] + y * w[k]) for k in range(3)] for x, y in poly]


CUBE = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]


def solid_points(rng):
    """The points of one solid element, as the drawing reads them."""
    kind = rng.randrange(7)
    if kind == 0:  # an axis-aligned box: eight points on one sphere
        size = [rng.choice([1.0, 0.5, 2.0, 0.4, 3.0, 0.1]) for _ in range(3)]
        origin = [rng.choice([0.0, 0.5 * rng.randint(0, 40), 0.4 * rng.randint(0, 40), rng.uniform(-1e3, 1e3)])
                  for _ in range(3)]
        return [[origin[k] + size[k] * c[k] for k in range(3)] for c in CUBE]
    if kind == 1:  # a box of integer coordinates
        size = [rng.randint(1, 5) for _ in range(3)]
        origin = [rng.randint(-20, 20) for _ in range(3)]
        return [[origin[k] + size[k] * c[k] for k in range(3)] for c in CUBE]
    if kind == 2:  # a perturbed brick
        return [[c[k] + rng.uniform(-0.2, 0.2) for k in range(3)] for c in CUBE]
    if kind == 3:  # a sheared and turned brick, at some scale
        u, w = _basis(rng)
        v = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        s = 10.0 ** rng.randint(-2, 3)
        shear = rng.uniform(-0.5, 0.5)
        return [[s * ((c[0] + shear * c[2]) * u[k] + c[1] * w[k] + c[2] * v[k]) for k in range(3)] for c in CUBE]
    if kind == 4:  # a tetrahedron, a wedge or a pyramid
        shapes = [[(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)],
                  [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (0, 1, 1)],
                  [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0.5, 0.5, 1)]]
        s = rng.choice([1.0, 0.5, 2.5])
        return [[s * v for v in c] for c in rng.choice(shapes)]
    if kind == 5:  # a twenty-node brick: corners and mid-side nodes
        pts = [list(map(float, c)) for c in CUBE]
        for a, b in [(0, 1), (1, 2), (2, 3), (3, 0), (4, 5), (5, 6), (6, 7), (7, 4), (0, 4), (1, 5), (2, 6), (3, 7)]:
            pts.append([(pts[a][k] + pts[b][k]) / 2 for k in range(3)])
        return pts
    # degenerate: all in one plane, or two nodes at one place
    if rng.random() < 0.5:
        return [[float(c[0]), float(c[1]), 0.0] for c in CUBE]
    pts = [list(map(float, c)) for c in CUBE]
    pts[7] = list(pts[6])
    return pts


def cases(seed, count, make):
    rng = random.Random(seed)
    return [make(rng) for _ in range(count)]
