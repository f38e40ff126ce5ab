// The triangles of the shell mesh: each shell's polygon cut into triangles by
// the module's ShellSimplices (indices into the shell's own node list; the
// same triangles without the interpreter while it is the module's own),
// shifted by the number of mesh vertices of the shells before it (the sum of
// their node counts), so that they index the one vertex list of the family.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

class ShellTriangles {
public:
    // Triangulates the next shell, given its nodes' coordinate entries in node
    // order (the list ShellSimplices is called with); returns the number of
    // its triangles.
    std::size_t add(const std::vector<py::object> &points);

    // {"i": first corners, "j": second corners, "k": third corners}
    py::dict ijk() const;

private:
    void add_corner(plotkit::TableColumn &column, py::handle index);

    plotkit::TableColumn i_{"i"}, j_{"j"}, k_{"k"};
    long long offset_ = 0;
    std::vector<int> native_;  // one shell's triangles from the native route
};

}  // namespace glyphcore::elements
