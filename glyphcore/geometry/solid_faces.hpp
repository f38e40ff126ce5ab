// The outer faces of a solid element and the closed outline of each, found
// from the node coordinates alone. Plain C++: the volume drawing calls
// `solid_outer_faces` once per element.
//
// Faces: every plane through three of the element's nodes (not two at one
// place, not on one line), with every further node in that plane, is a
// candidate; candidates contained in others are dropped; those with all the
// element's other nodes on one side are its faces.
//
// Outlines: the face's edges are the node pairs whose line has the face's
// other nodes on one side; the walk starts at the edge node a set of the
// edge nodes yields first and goes on to the nearest unvisited edge
// neighbour. Two nodes at one place make no edge, and a node at the place of
// a visited node counts as visited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

// One element. Nodes that the element lists under one tag share one point.
struct SolidElement {
    std::vector<Vec3> points;          // one per distinct node tag
    std::vector<std::int64_t> hashes;  // the hash of each distinct tag
    std::vector<int> nodes;            // the element's nodes as indices into points, in element order
};

// A face: positions in the element's node list, the three that founded it
// first, then the nodes added in its plane, in element order.
using Plate = std::vector<int>;

std::vector<Plate> find_side_plates(const SolidElement &element);

// The one-side test of a plate (its nodes as indices into the element's
// points): Outside when every element node off the plate lies on one side of
// its plane, Inside when not, NotPlanar when the plate's nodes span no plane.
enum class PlateSide { Outside, Inside, NotPlanar };
PlateSide plate_side(const SolidElement &element, const std::vector<int> &plate_nodes);

// The outline of a plate given as indices into `points` (node tags; a tag may
// repeat): plate positions in walk order, closed by the first again.
struct Outline {
    std::vector<int> order;
    bool dead_end = false;  // the walk stopped with edge nodes unvisited
};
// False when the plate has no edge at all (nothing to start from).
bool sort_outline(const std::vector<Vec3> &points, const std::vector<std::int64_t> &hashes,
                  const std::vector<int> &plate, Outline &out);

// Faces and outlines of one element, positions in its node list.
struct SolidFace {
    Plate plate;
    std::vector<int> outline;  // closed: its first position again at the end
    bool dead_end;             // the outline misses nodes its walk could not reach
};
// False when a face has no edge (not for faces of any real element; the
// caller then goes the interpreter's way to raise its error).
bool solid_outer_faces(const SolidElement &element, std::vector<SolidFace> &faces);

}  // namespace glyphcore::geometry
