// The order in which a shell's outline walks its nodes. OpenSees lists the
// nodes of its eight- and nine-node quadrilaterals (quad8n, quad9n, the
// nine-node shells) as the four corners, then the four mid-sides (the side
// from corner 1 to corner 2 first), then, with nine nodes, the centre. Their
// outline walks the perimeter: corner, mid-side, corner, ..., the last
// mid-side, and the centre is no part of it. Every other shell (3, 4 and 6
// nodes among them) is outlined in node order.
#pragma once

#include <cstddef>

namespace glyphcore::elements {

class OutlineOrder {
public:
    explicit OutlineOrder(std::size_t nodes) : nodes_(nodes), quad_(nodes == 8 || nodes == 9) {}

    // The number of nodes on the perimeter (the closing point not counted).
    std::size_t perimeter() const { return quad_ ? 8 : nodes_; }
    // The position in the node list of the k-th perimeter node.
    std::size_t node(std::size_t k) const { return quad_ ? kQuadWalk[k] : k; }
    // Whether a centre node stands off the perimeter, and its position.
    bool has_centre() const { return nodes_ == 9; }
    std::size_t centre() const { return 8; }

private:
    static constexpr std::size_t kQuadWalk[8] = {0, 4, 1, 5, 2, 6, 3, 7};

    std::size_t nodes_;
    bool quad_;
};

}  // namespace glyphcore::elements
