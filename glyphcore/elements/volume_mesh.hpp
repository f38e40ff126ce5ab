// The surface mesh of the volume family, one vertex list for all solid
// elements: per element, in family order, the module's _meshv gives the
// element's points as vertices and its triangles (indices already shifted by
// the running offset), and each element's run of vertices and of triangle
// corners is closed by one separator (None).
//
// An element shaped on other coordinates than it is drawn at (its undeformed
// ones, for a displaced drawing) is meshed on those: _meshv gets the shaping
// points and gives the triangles, and the vertices are the drawn points.
//
// A solid element whose nodes span no volume (all in one plane, on one line,
// at one place, or no nodes at all) cannot be tetrahedralised: the mesh keeps
// its points as vertices and advances the offset as for any element, but adds
// no triangles for it, so that the vertex positions of every other element
// stay where a drawing of the same family put them. Only the
// tetrahedralisation's own failure counts as such.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

class VolumeMesh {
public:
    // Meshes the next element, given the list of its nodes' coordinate
    // entries in node order (the points _meshv is called with). Returns false
    // when they span no volume.
    bool add(const py::list &points);
    // The same with the triangles of `shape_points` (the element's nodes'
    // shaping coordinate entries, in node order) over the vertices `points`.
    // Returns false when the shaping points span no volume.
    bool add(const py::list &shape_points, const py::list &points);

    // Whether the running offset is an int that add_shaped can count on
    // (_meshv's native route takes exact ints only).
    bool takes_shapes() const;
    // The next element with triangles already known: three positions in its
    // node list per triangle (as _meshv gives them for offset 0), and the
    // vertices at `points` (its nodes' coordinate entries in node order).
    // Only when takes_shapes().
    void add_shaped(const std::vector<int> &triangles, const py::list &points);

    // The number of triangles the last element added.
    std::size_t last_count() const { return last_count_; }
    bool empty() const { return x.empty() && y.empty() && z.empty(); }

    plotkit::TableColumn x{"xx"}, y{"yy"}, z{"zz"}, i{"i"}, j{"j"}, k{"k"};

private:
    void add_unmeshed(const py::list &points);

    py::object offset_ = py::int_(0);  // lasttag
    std::size_t last_count_ = 0;
};

}  // namespace glyphcore::elements
