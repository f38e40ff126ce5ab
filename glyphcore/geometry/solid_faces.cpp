#include "glyphcore/geometry/solid_faces.hpp"

#include <algorithm>
#include <iterator>

#include "glyphcore/geometry/set_order.hpp"
#include "glyphcore/geometry/shell_test.hpp"
#include "glyphcore/geometry/side_line.hpp"

namespace glyphcore::geometry {

namespace {

// Which plates hold which nodes: for every distinct node (an index into
// SolidElement::points) a row of bits over the plates found so far. A plate
// holds a set of nodes when the rows of those nodes share its bit.
class Membership {
public:
    Membership(std::size_t node_count, std::size_t most_plates)
        : words_((most_plates + 63) / 64), rows_(node_count * words_, 0) {}

    void add(int node, std::size_t plate) { row(node)[plate >> 6] |= std::uint64_t{1} << (plate & 63); }
    bool has(std::size_t plate, int node) const { return (row(node)[plate >> 6] >> (plate & 63)) & 1; }

    // Whether any plate among the first `plates`, and among `among` when
    // given, other than `except`, holds every node of `nodes`.
    template <class Nodes>
    bool held(const Nodes &nodes, std::size_t plates, const std::vector<std::uint64_t> *among = nullptr,
              std::size_t except = static_cast<std::size_t>(-1)) const {
        std::size_t used = (plates + 63) / 64;
        for (std::size_t w = 0; w < used; ++w) {
            std::uint64_t common = among ? (*among)[w] : ~std::uint64_t{0};
            if (w == used - 1 && plates % 64) common &= (std::uint64_t{1} << (plates % 64)) - 1;
            if (except >> 6 == w) common &= ~(std::uint64_t{1} << (except & 63));
            for (auto node = std::begin(nodes); node != std::end(nodes) && common; ++node) common &= row(*node)[w];
            if (common) return true;
        }
        return false;
    }

    std::size_t words() const { return words_; }

private:
    std::uint64_t *row(int node) { return &rows_[static_cast<std::size_t>(node) * words_]; }
    const std::uint64_t *row(int node) const { return &rows_[static_cast<std::size_t>(node) * words_]; }
    std::size_t words_;
    std::vector<std::uint64_t> rows_;
};

// Whether every element node outside `members` lies on one side of the plane
// through `origin` with `normal` (a node in the plane counts as the positive
// side).
template <class InPlate>
bool all_on_one_side(const SolidElement &element, InPlate in_plate, const Vec3 &origin, const Vec3 &normal) {
    int first = 0;
    for (int node : element.nodes) {
        if (in_plate(node)) continue;
        int side = side_sign(dot(normal, difference(origin, element.points[node])));
        if (first == 0) first = side;
        else if (side != first) return false;
    }
    return true;
}

struct Candidate {
    std::size_t begin, end;  // its positions in the flat list
    Vec3 origin;             // the plate's first node
    Vec3 normal;             // (third - first) x (second - first)
};


}  // namespace

std::vector<Plate> find_side_plates(const SolidElement &element) {
    const std::vector<int> &nodes = element.nodes;
    const std::vector<Vec3> &points = element.points;
    const std::size_t n = nodes.size();
    if (n < 3) return {};
    Membership members(points.size(), n * (n - 1) * (n - 2) / 6);
    std::vector<Candidate> found;
    std::vector<int> positions;
    for (std::size_t p = 0; p < n; ++p) {
        for (std::size_t q = p + 1; q < n; ++q) {
            for (std::size_t r = q + 1; r < n; ++r) {
                const int triple[3] = {nodes[p], nodes[q], nodes[r]};
                if (members.held(triple, found.size())) continue;
                const Vec3 &pa = points[triple[0]], &pb = points[triple[1]], &pc = points[triple[2]];
                if (pa == pb || pa == pc || pb == pc) continue;
                // Three nodes on one line span no plane: no plate grows from them.
                Vec3 v1 = difference(pa, pb), v2 = difference(pa, pc);
                double q1 = square_length(v1);
                Vec3 normal = cross(v2, v1);
                if (is_parallel_scaled(v1, v2, normal, q1, square_length(v2))) continue;
                double qn = square_length(normal);
                bool same[3];
                for (int k = 0; k < 3; ++k) same[k] = pa[k] == pb[k] && pb[k] == pc[k];
                std::size_t plate = found.size();
                found.push_back(Candidate{positions.size(), 0, pa, normal});
                for (int node : triple) members.add(node, plate);
                positions.insert(positions.end(), {static_cast<int>(p), static_cast<int>(q), static_cast<int>(r)});
                for (std::size_t s = 0; s < n; ++s) {
                    int node = nodes[s];
                    if (node == triple[0] || node == triple[1] || node == triple[2]) continue;
                    const Vec3 &pd = points[node];
                    if (pd == pa || pd == pb || pd == pc) continue;
                    bool in_plane = (same[0] && pd[0] == pa[0]) || (same[1] && pd[1] == pa[1]) ||
                                    (same[2] && pd[2] == pa[2]);
                    if (!in_plane) {
                        // The shell test of the triple and this node.
                        Vec3 d = difference(pa, pd);
                        Vec3 x = cross(d, v1);
                        in_plane = is_parallel_scaled(v1, d, x, q1, square_length(d)) ||
                                   is_parallel_scaled(normal, x, cross(normal, x), qn, square_length(x));
                    }
                    if (in_plane) {
                        positions.push_back(static_cast<int>(s));
                        members.add(node, plate);
                    }
                }
                found.back().end = positions.size();
            }
        }
    }
    // Drop the plates contained in another: each is looked at once, in turn,
    // against those still kept; of two with the same nodes the later stays.
    std::vector<std::uint64_t> kept(members.words(), 0);
    for (std::size_t c = 0; c < found.size(); ++c) kept[c >> 6] |= std::uint64_t{1} << (c & 63);
    std::vector<std::size_t> queue(found.size());
    for (std::size_t c = 0; c < found.size(); ++c) queue[c] = c;
    std::size_t head = 0;
    std::vector<int> plate_nodes;
    for (std::size_t turn = 0, count = found.size(); turn < count; ++turn) {
        std::size_t cur = queue[head++];
        const Candidate &c = found[cur];
        plate_nodes.clear();
        for (std::size_t i = c.begin; i < c.end; ++i) plate_nodes.push_back(nodes[positions[i]]);
        if (members.held(plate_nodes, found.size(), &kept, cur)) kept[cur >> 6] &= ~(std::uint64_t{1} << (cur & 63));
        else queue.push_back(cur);
    }
    std::vector<Plate> faces;
    for (std::size_t i = head; i < queue.size(); ++i) {
        const Candidate &c = found[queue[i]];
        auto in_plate = [&](int node) { return members.has(queue[i], node); };
        if (all_on_one_side(element, in_plate, c.origin, c.normal))
            faces.emplace_back(positions.begin() + c.begin, positions.begin() + c.end);
    }
    return faces;
}

PlateSide plate_side(const SolidElement &element, const std::vector<int> &plate_nodes) {
    std::vector<Vec3> corners;
    for (int node : plate_nodes) corners.push_back(element.points[node]);
    ShellTest shell = test_shell(corners.data(), corners.size());
    if (shell.verdict != ShellVerdict::Shell) return PlateSide::NotPlanar;
    auto in_plate = [&](int node) {
        return std::find(plate_nodes.begin(), plate_nodes.end(), node) != plate_nodes.end();
    };
    return all_on_one_side(element, in_plate, corners[0], shell.normal) ? PlateSide::Outside : PlateSide::Inside;
}

namespace {

// The walk around one plate at a time; keeps its working lists between plates.
// Positions index the plate; ids index `points`.
class OutlineWalk {
public:
    OutlineWalk(const std::vector<Vec3> &points, const std::vector<std::int64_t> &hashes)
        : points_(points), hashes_(hashes) {}

    bool run(const std::vector<int> &plate, Outline &out);

private:
    bool same_place(int i, int j) const { return points_[(*plate_)[i]] == points_[(*plate_)[j]]; }
    bool is_edge(int i, int j);
    int nearest(int from);
    bool visited(int pos, const std::vector<int> &order) const;
    void leave(int pos);

    const std::vector<Vec3> &points_;
    const std::vector<std::int64_t> &hashes_;
    const std::vector<int> *plate_ = nullptr;
    int k_ = 0;
    std::vector<signed char> edges_;
    std::vector<int> members_, from_, candidates_;  // edge nodes as a set holds them; walk candidates
    std::vector<std::int64_t> member_hashes_;
    std::vector<char> gone_;
    std::size_t left_ = 0;
    std::vector<double> quick_;
};

// Whether the line through the nodes at i and j is an edge of the plate.
bool OutlineWalk::is_edge(int i, int j) {
    signed char &known = edges_[i * k_ + j];
    if (known < 0) {
        const std::vector<int> &plate = *plate_;
        bool edge = !same_place(i, j);
        bool both_ways = true;
        if (edge) {
            SideLineTest test(points_[plate[i]], points_[plate[j]]);
            for (int s = 0; s < k_ && edge; ++s) {
                if (plate[s] == plate[i] || plate[s] == plate[j]) continue;
                edge = test.next(points_[plate[s]]);
            }
            both_ways = test.holds_both_ways();
        }
        known = edge;
        // The line the other way round gives the same answer when no node
        // lay near a tolerance.
        if (both_ways) edges_[j * k_ + i] = edge;
    }
    return known;
}

// Of the candidates (plate positions, in order), the nearest to `from`; on
// equal distances the first.
int OutlineWalk::nearest(int from) {
    const Vec3 &here = points_[(*plate_)[from]];
    quick_.clear();
    double least = 0;
    for (int c : candidates_) {
        quick_.push_back(square_length(difference(here, points_[(*plate_)[c]])));
        if (quick_.size() == 1 || quick_.back() < least) least = quick_.back();
    }
    // Distances apart by more than their rounding are ordered by the quick
    // figures; the rest are compared as the interpreter computes them.
    auto near = [&](std::size_t i) { return least < kTinySquare || quick_[i] <= least * (1 + 1e-12); };
    int count = 0, best = -1;
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (near(i) && count++ == 0) best = candidates_[i];
    if (count == 1) return best;
    best = -1;
    double best_distance = 0;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (!near(i)) continue;
        double d = distance(here, points_[(*plate_)[candidates_[i]]]);
        if (best < 0 || d < best_distance) {
            best = candidates_[i];
            best_distance = d;
        }
    }
    return best;
}

bool OutlineWalk::visited(int pos, const std::vector<int> &order) const {
    for (int v : order)
        if ((*plate_)[v] == (*plate_)[pos] || same_place(v, pos)) return true;
    return false;
}

// The node at `pos` and any node at its place leave the edge nodes.
void OutlineWalk::leave(int pos) {
    const Vec3 &place = points_[(*plate_)[pos]];
    for (std::size_t m = 0; m < members_.size(); ++m)
        if (!gone_[m] && (members_[m] == (*plate_)[pos] || points_[members_[m]] == place)) {
            gone_[m] = 1;
            --left_;
        }
}

bool OutlineWalk::run(const std::vector<int> &plate, Outline &out) {
    plate_ = &plate;
    k_ = static_cast<int>(plate.size());
    edges_.assign(static_cast<std::size_t>(k_) * k_, -1);
    members_.clear();
    from_.clear();
    for (int i = 0; i < k_; ++i) {
        for (int j = 0; j < k_; ++j) {
            if (plate[j] == plate[i] || !is_edge(i, j)) continue;
            for (int pos : {i, j}) {
                if (std::find(members_.begin(), members_.end(), plate[pos]) != members_.end()) continue;
                members_.push_back(plate[pos]);
                from_.push_back(pos);
            }
        }
    }
    if (members_.empty()) return false;

    member_hashes_.clear();
    for (int id : members_) member_hashes_.push_back(hashes_[id]);
    gone_.assign(members_.size(), 0);
    left_ = members_.size();
    out.order.clear();
    out.order.push_back(from_[first_in_set_order(member_hashes_)]);
    out.dead_end = false;
    leave(out.order[0]);
    while (left_ > 0) {
        int current = out.order.back();
        candidates_.clear();
        for (int s = 0; s < k_; ++s)
            if (plate[s] != plate[current] && is_edge(current, s) && !visited(s, out.order)) candidates_.push_back(s);
        if (candidates_.empty()) {
            out.dead_end = true;
            break;
        }
        int next = nearest(current);
        out.order.push_back(next);
        leave(next);
    }
    out.order.push_back(out.order.front());
    return true;
}

}  // namespace

bool sort_outline(const std::vector<Vec3> &points, const std::vector<std::int64_t> &hashes,
                  const std::vector<int> &plate, Outline &out) {
    OutlineWalk walk(points, hashes);
    return walk.run(plate, out);
}

bool solid_outer_faces(const SolidElement &element, std::vector<SolidFace> &faces) {
    faces.clear();
    OutlineWalk walk(element.points, element.hashes);
    std::vector<int> ids;
    Outline outline;
    for (Plate &plate : find_side_plates(element)) {
        ids.clear();
        for (int pos : plate) ids.push_back(element.nodes[pos]);
        if (!walk.run(ids, outline)) return false;
        SolidFace face{std::move(plate), {}, outline.dead_end};
        face.outline.reserve(outline.order.size());
        for (int pos : outline.order) face.outline.push_back(face.plate[pos]);
        faces.push_back(std::move(face));
    }
    return true;
}

}  // namespace glyphcore::geometry
