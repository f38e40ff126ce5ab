/*
 * Implements the module's vector helpers on interpreter objects with the interpreter's own
 * arithmetic, so ints stay ints. Items are read through qv::item_of_seq, in the order the
 * interpreter reads them. parallel_directions converts each vector to a float unit vector before
 * the parallel test, unless `_isParallel` has been replaced. float_of and sign_of give `float(x)`
 * and the side sign used by the line tests.
 */
#include "glyphcore/geometry/py_vectors.hpp"

#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/vector3.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

// Point2's item is read before Point1's at each index. The result is a tuple even when the points
// are lists.
py::tuple vec(py::handle Point1, py::handle Point2) {
    py::object c[3];
    for (long k = 0; k < 3; ++k) {
        py::object b = qv::item_of_seq(Point2, k), a = qv::item_of_seq(Point1, k);
        c[k] = b - a;
    }
    return py::make_tuple(c[0], c[1], c[2]);
}

py::tuple vec_product(py::handle V1, py::handle V2) {
    // Each factor is read as the interpreter reads it, left to right.
    auto product = [&](py::handle u, long i, py::handle w, long j) {
        py::object a = qv::item_of_seq(u, i), b = qv::item_of_seq(w, j);
        return a * b;
    };
    py::object x1 = product(V1, 1, V2, 2), x2 = product(V1, 2, V2, 1);
    py::object x = x1 - x2;
    // y is -V1[0]*V2[2] + V1[2]*V2[0], with the negation applied before the product, as written.
    // Example: V1=(1,0,0) and V2=(0,1,0) give (0, 0, 1).
    py::object y1 = -qv::item_of_seq(V1, 0);
    py::object y2 = qv::item_of_seq(V2, 2);
    y1 = y1 * y2;
    py::object y3 = product(V1, 2, V2, 0);
    py::object y = y1 + y3;
    py::object z1 = product(V1, 0, V2, 1), z2 = product(V2, 0, V1, 1);
    py::object z = z1 - z2;
    return py::make_tuple(x, y, z);
}

// The sum starts from the first product rather than from int 0, so the result keeps that product's
// type.
py::object dot_product(py::handle V1, py::handle V2) {
    py::object sum;
    for (long k = 0; k < 3; ++k) {
        py::object a = qv::item_of_seq(V1, k), b = qv::item_of_seq(V2, k);
        py::object term = a * b;
        sum = k == 0 ? term : sum + term;
    }
    return sum;
}

// Each square and the root go through the ** operator: int squares stay ints, and the 0.5 power
// makes a float. Example: (3,4,0) gives 9+16+0=25, then 25**0.5 = 5.0.
py::object vec_size(py::handle V) {
    py::int_ two(2);
    py::object sum;
    for (long k = 0; k < 3; ++k) {
        PyObject *sq = PyNumber_Power(qv::item_of_seq(V, k).ptr(), two.ptr(), Py_None);
        if (!sq) throw py::error_already_set();
        py::object term = py::reinterpret_steal<py::object>(sq);
        sum = k == 0 ? term : sum + term;
    }
    py::float_ half(0.5);
    PyObject *root = PyNumber_Power(sum.ptr(), half.ptr(), Py_None);
    if (!root) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(root);
}

py::object parallel_directions(py::handle a, py::handle b) {
    // A replaced `_isParallel` gets the vectors unchanged, not their unit vectors.
    if (!all_own({"_isParallel"})) return home().call("_isParallel", a, b);
    auto direction = [](py::handle v) -> py::object {
        Vec3 c;
        for (long k = 0; k < 3; ++k) c[k] = float_of(qv::item_of_seq(v, k));
        Vec3 u = unit(c);
        return py::make_tuple(u[0], u[1], u[2]);
    };
    py::object da = direction(a), db = direction(b);
    return parallel_py(da, db);
}

double float_of(py::handle x) {
    double v = PyFloat_AsDouble(x.ptr());
    if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    return v;
}

// Zero counts as positive, giving 1.
int sign_of(py::handle x) { return qv::py_lt(x, py::int_(0)) ? -1 : 1; }

}  // namespace glyphcore::geometry
