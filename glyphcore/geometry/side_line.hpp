// Whether the line through two nodes of a face is an edge of it: every other
// node that lies 0.0001 or more off the line lies on the same side as the
// first such node (the side taken from the nodes' unit perpendiculars
// truncated to 10 decimals; a zero dot product counts as the same side).
// Plain C++.
#pragma once

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

// Feed the face's other nodes in order; `next` answers false once a node lies
// on the other side (the test's answer is then false), true otherwise. The
// two line nodes must not coincide when any node is fed.
class SideLineTest {
public:
    SideLineTest(const Vec3 &c0, const Vec3 &c1);
    bool next(const Vec3 &p);

    // Whether every node fed so far was decided well clear of the
    // tolerances, so that the line taken the other way round (from c1 to c0)
    // gives the same answer for the same nodes.
    bool holds_both_ways() const { return clear_; }

private:
    struct Side {
        Vec3 quick;          // unit perpendicular, untruncated, by sqrt
        double error;        // bound on |quick - exact| per component
        Vec3 exact;          // the truncated unit perpendicular, once known
        bool exact_known;
        Vec3 point;
    };
    const Vec3 &exact_direction(Side &side);
    bool compare(Side &node);

    Vec3 c0_, line_;
    double line_square_, line_length_;
    Vec3 quick_axis_;  // the line's unit direction by sqrt
    bool clear_ = true;
    bool have_reference_ = false;
    Side reference_{};
};

}  // namespace glyphcore::geometry
