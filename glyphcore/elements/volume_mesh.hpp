// The surface mesh of the volume family, one vertex list for all solid
// elements: per element, in family order, the module's _meshv gives the
// element's points as vertices and its triangles (indices already shifted by
// the running offset), and each element's run of vertices and of triangle
// corners is closed by one separator (None).
//
// A solid element whose nodes span no volume (all in one plane, on one line,
// at one place, or no nodes at all) cannot be tetrahedralised: the mesh keeps
// its points as vertices and advances the offset as for any element, but adds
// no triangles for it, so that the vertex positions of every other element
// stay where a drawing of the same family put them. Only the
// tetrahedralisation's own failure counts as such.
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

class VolumeMesh {
public:
    // Meshes the next element, given the list of its nodes' coordinate
    // entries in node order (the points _meshv is called with). Returns false
    // when they span no volume.
    bool add(const py::list &points);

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
