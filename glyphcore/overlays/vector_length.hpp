// The length of a vector of three components as the module's `_VecSize`
// gives it, through the module global at call time. While that global is the
// module's own and the components are floats that it squares without
// overflow, the length is computed here, with the same float operations.
#pragma once

#include <pybind11/pybind11.h>

#include <array>

#include "glyphcore/overlays/py_number.hpp"

namespace glyphcore::overlays {

namespace py = pybind11;

using Components = std::array<Number, 3>;

class VectorLength {
public:
    VectorLength();

    // _VecSize([v0, v1, v2])
    Number of_list(const Components &v) const;
    // _VecSize((v0, v1, v2)), the tuple the module's _Vec gives.
    Number of_tuple(const Components &v) const;
    // _VecSize(vector), `vector` holding the components `v`.
    Number of(const Components &v, py::handle vector) const;

private:
    bool native(const Components &v) const;
    double native_length(const Components &v) const;

    bool own_;
};

}  // namespace glyphcore::overlays
