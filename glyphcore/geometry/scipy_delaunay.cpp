/*
 * Decides whether the native Qhull run may stand in for scipy.spatial.Delaunay and performs that
 * run. The native run is allowed only while the module global `_Delaunay` is still scipy's class
 * and scipy's Qhull extension binary contains the release line of the Qhull linked here.
 * scipy_delaunay takes flat coordinates and fills the simplex vertex indices.
 */
#include "glyphcore/geometry/scipy_delaunay.hpp"

#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "common/module_home.hpp"
#include "glyphcore/geometry/delaunay_run.h"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

namespace py = pybind11;

namespace {

// Whether scipy's Qhull extension was built from our Qhull release: its
// binary carries the release line. Read once per process.
bool same_qhull_release() {
    // -1 means not yet checked. It is set to 0 before the attempt, so an import or attribute error
    // leaves false cached. The extension file is read whole and searched for the release string.
    static int same = -1;
    if (same < 0) {
        same = 0;
        try {
            std::string path = qv::import_module("scipy.spatial._qhull").attr("__file__").cast<std::string>();
            std::ifstream file(path, std::ios::binary);
            std::string binary((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            same = binary.find(qv_qhull_release()) != std::string::npos ? 1 : 0;
        } catch (py::error_already_set &) {
            same = 0;
        }
    }
    return same == 1;
}

}  // namespace

bool scipy_delaunay_native() {
    // Imported once; the reference is held for the rest of the process.
    static PyObject *scipy_delaunay = qv::import_name("scipy.spatial", "Delaunay").release().ptr();
    return home().is_global("_Delaunay", scipy_delaunay) && same_qhull_release();
}

bool scipy_delaunay(const std::vector<double> &points, int dim, std::vector<int> &simplices) {
    // `points` holds `count` rows of `dim` coordinates each.
    const int count = static_cast<int>(points.size() / dim);
    // A NaN or infinity returns false before Qhull runs.
    for (double v : points)
        if (!std::isfinite(v)) return false;
    int *rows = nullptr;
    int nsimplex = 0;
    if (qv_delaunay_run(points.data(), count, dim, &rows, &nsimplex) != 0) return false;
    // The run gives nsimplex rows of dim + 1 vertex indices each; they are copied out and the
    // buffer is released with std::free.
    simplices.assign(rows, rows + static_cast<std::size_t>(nsimplex) * (dim + 1));
    std::free(rows);
    return true;
}

}  // namespace glyphcore::geometry
