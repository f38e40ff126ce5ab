#include "glyphcore/geometry/solid_faces.hpp"

#include <algorithm>
#include <deque>
#include <utility>

#include "glyphcore/geometry/set_order.hpp"
#include "glyphcore/geometry/shell_test.hpp"
#include "glyphcore/geometry/side_line.hpp"

namespace glyphcore::geometry {

namespace {

// A set of distinct nodes (indices into SolidElement::points), as bits.
class NodeSet {
public:
    explicit NodeSet(std::size_t node_count) : bits_((node_count + 63) / 64, 0) {}
    void add(int node) { bits_[node >> 6] |= std::uint64_t{1} << (node & 63); }
    bool has(int node) const { return (bits_[node >> 6] >> (node & 63)) & 1; }
    bool within(const NodeSet &other) const {
        for (std::size_t w = 0; w < bits_.size(); ++w)
            if (bits_[w] & ~other.bits_[w]) return false;
        return true;
    }

private:
    std::vector<std::uint64_t> bits_;
};

struct Candidate {
    Plate plate;
    NodeSet members;
    Vec3 origin;  // the plate's first node
    Vec3 normal;  // (third - first) x (second - first)
};

// Whether every element node off the plate lies on one side of its plane (a
// node in the plane counts as the positive side).
bool all_on_one_side(const SolidElement &element, const NodeSet &members, const Vec3 &origin,
                     const Vec3 &normal) {
    int first = 0;
    for (int node : element.nodes) {
        if (members.has(node)) continue;
        int side = side_sign(dot(normal, difference(origin, element.points[node])));
        if (first == 0) first = side;
        else if (side != first) return false;
    }
    return true;
}

// The plate of the triple at positions p < q < r, or false when the triple
// founds none (two of its nodes at one place, or all three on one line).
bool grow_plate(const SolidElement &element, int p, int q, int r, const NodeSet &triple, Candidate &out) {
    const std::vector<int> &nodes = element.nodes;
    const Vec3 &pa = element.points[nodes[p]];
    const Vec3 &pb = element.points[nodes[q]];
    const Vec3 &pc = element.points[nodes[r]];
    if (pa == pb || pa == pc || pb == pc) return false;
    Vec3 v1 = difference(pa, pb), v2 = difference(pa, pc);
    double q1 = square_length(v1);
    Vec3 normal = cross(v2, v1);
    if (is_parallel_scaled(v1, v2, normal, q1, square_length(v2))) return false;
    double qn = square_length(normal);
    bool same[3];
    for (int k = 0; k < 3; ++k) same[k] = pa[k] == pb[k] && pb[k] == pc[k];

    out.plate = {p, q, r};
    out.members = triple;
    out.origin = pa;
    out.normal = normal;
    for (int s = 0; s < static_cast<int>(nodes.size()); ++s) {
        int node = nodes[s];
        if (triple.has(node)) continue;
        const Vec3 &pd = element.points[node];
        if (pd == pa || pd == pb || pd == pc) continue;
        bool in_plane = (same[0] && pd[0] == pa[0]) || (same[1] && pd[1] == pa[1]) || (same[2] && pd[2] == pa[2]);
        if (!in_plane) {
            Vec3 d = difference(pa, pd);
            Vec3 x = cross(d, v1);
            in_plane = is_parallel_scaled(v1, d, x, q1, square_length(d)) ||
                       is_parallel_scaled(normal, x, cross(normal, x), qn, square_length(x));
        }
        if (in_plane) {
            out.plate.push_back(s);
            out.members.add(node);
        }
    }
    return true;
}

}  // namespace

std::vector<Plate> find_side_plates(const SolidElement &element) {
    const int n = static_cast<int>(element.nodes.size());
    const std::size_t count = element.points.size();
    std::deque<Candidate> found;
    for (int p = 0; p < n; ++p) {
        for (int q = p + 1; q < n; ++q) {
            for (int r = q + 1; r < n; ++r) {
                NodeSet triple(count);
                triple.add(element.nodes[p]);
                triple.add(element.nodes[q]);
                triple.add(element.nodes[r]);
                bool covered = std::any_of(found.begin(), found.end(),
                                           [&](const Candidate &c) { return triple.within(c.members); });
                if (covered) continue;
                Candidate cand{{}, NodeSet(count), {}, {}};
                if (grow_plate(element, p, q, r, triple, cand)) found.push_back(std::move(cand));
            }
        }
    }
    // Drop the plates contained in another: each is looked at once, in turn;
    // of two with the same nodes the later one stays.
    for (std::size_t turn = 0, c = found.size(); turn < c; ++turn) {
        Candidate cur = std::move(found.front());
        found.pop_front();
        bool contained = std::any_of(found.begin(), found.end(),
                                     [&](const Candidate &o) { return cur.members.within(o.members); });
        if (!contained) found.push_back(std::move(cur));
    }
    std::vector<Plate> faces;
    for (Candidate &c : found)
        if (all_on_one_side(element, c.members, c.origin, c.normal)) faces.push_back(std::move(c.plate));
    return faces;
}

PlateSide plate_side(const SolidElement &element, const std::vector<int> &plate_nodes) {
    std::vector<Vec3> corners;
    NodeSet members(element.points.size());
    for (int node : plate_nodes) {
        corners.push_back(element.points[node]);
        members.add(node);
    }
    ShellTest shell = test_shell(corners.data(), corners.size());
    if (shell.verdict != ShellVerdict::Shell) return PlateSide::NotPlanar;
    return all_on_one_side(element, members, corners[0], shell.normal) ? PlateSide::Outside : PlateSide::Inside;
}

namespace {

// The walk around one plate. Positions index the plate; ids index `points`.
class OutlineWalk {
public:
    OutlineWalk(const std::vector<Vec3> &points, const std::vector<int> &plate)
        : points_(points), plate_(plate), k_(static_cast<int>(plate.size())), edges_(k_ * k_, -1) {}

    bool same_place(int i, int j) const { return points_[plate_[i]] == points_[plate_[j]]; }

    // Whether the line through the nodes at i and j is an edge of the plate.
    bool is_edge(int i, int j) {
        signed char &known = edges_[i * k_ + j];
        if (known < 0) {
            bool edge = !same_place(i, j);
            if (edge) {
                SideLineTest test(points_[plate_[i]], points_[plate_[j]]);
                for (int s = 0; s < k_ && edge; ++s) {
                    if (plate_[s] == plate_[i] || plate_[s] == plate_[j]) continue;
                    edge = test.next(points_[plate_[s]]);
                }
            }
            known = edge;
        }
        return known;
    }

    // Of the candidates (plate positions, in order), the nearest to `from`;
    // on equal distances the first.
    int nearest(int from, const std::vector<int> &candidates) const {
        const Vec3 &here = points_[plate_[from]];
        std::vector<double> quick;
        double least = 0;
        for (int c : candidates) {
            quick.push_back(square_length(difference(here, points_[plate_[c]])));
            if (quick.size() == 1 || quick.back() < least) least = quick.back();
        }
        bool exact_all = least < kTinySquare;
        int best = -1;
        double best_distance = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (!exact_all && quick[i] > least * (1 + 1e-12)) continue;
            double d = distance(here, points_[plate_[candidates[i]]]);
            if (best < 0 || d < best_distance) {
                best = candidates[i];
                best_distance = d;
            }
        }
        return best;
    }

    const std::vector<int> &plate() const { return plate_; }
    int size() const { return k_; }

private:
    const std::vector<Vec3> &points_;
    const std::vector<int> &plate_;
    int k_;
    std::vector<signed char> edges_;
};

}  // namespace

bool sort_outline(const std::vector<Vec3> &points, const std::vector<std::int64_t> &hashes,
                  const std::vector<int> &plate, Outline &out) {
    OutlineWalk walk(points, plate);
    const int k = walk.size();
    // The edge nodes, as a set would hold them: distinct ids in the order
    // they were added, with the position each came from.
    std::vector<int> members, from;
    auto add = [&](int pos) {
        if (std::find(members.begin(), members.end(), plate[pos]) == members.end()) {
            members.push_back(plate[pos]);
            from.push_back(pos);
        }
    };
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) {
            if (plate[j] == plate[i] || !walk.is_edge(i, j)) continue;
            add(i);
            add(j);
        }
    }
    if (members.empty()) return false;

    std::vector<std::int64_t> member_hashes;
    for (int id : members) member_hashes.push_back(hashes[id]);
    std::vector<char> left(members.size(), 1);
    auto leave = [&](int pos) {  // the node and any node at its place
        for (std::size_t m = 0; m < members.size(); ++m)
            if (members[m] == plate[pos] || points[members[m]] == points[plate[pos]]) left[m] = 0;
    };
    auto visited = [&](int pos) {
        for (int v : out.order)
            if (plate[v] == plate[pos] || walk.same_place(v, pos)) return true;
        return false;
    };

    out.order.assign(1, from[first_in_set_order(member_hashes)]);
    out.dead_end = false;
    leave(out.order[0]);
    std::vector<int> candidates;
    while (std::find(left.begin(), left.end(), 1) != left.end()) {
        int current = out.order.back();
        candidates.clear();
        for (int s = 0; s < k; ++s)
            if (plate[s] != plate[current] && walk.is_edge(current, s) && !visited(s)) candidates.push_back(s);
        if (candidates.empty()) {
            out.dead_end = true;
            break;
        }
        int next = walk.nearest(current, candidates);
        out.order.push_back(next);
        leave(next);
    }
    out.order.push_back(out.order.front());
    return true;
}

bool solid_outer_faces(const SolidElement &element, std::vector<SolidFace> &faces) {
    faces.clear();
    std::vector<int> ids;
    Outline outline;
    for (Plate &plate : find_side_plates(element)) {
        ids.clear();
        for (int pos : plate) ids.push_back(element.nodes[pos]);
        outline.order.clear();
        if (!sort_outline(element.points, element.hashes, ids, outline)) return false;
        SolidFace face{std::move(plate), {}, outline.dead_end};
        for (int pos : outline.order) face.outline.push_back(face.plate[pos]);
        faces.push_back(std::move(face));
    }
    return true;
}

}  // namespace glyphcore::geometry
