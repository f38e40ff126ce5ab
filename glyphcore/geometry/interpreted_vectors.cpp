// The interpreter's route of _NVec, _isSideLine and _isParallel: the
// interpreter's arithmetic on the values as given, and the module globals of
// the functions they call, looked up at call time.
#include <utility>
#include <vector>

#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/interpreted_routes.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

namespace {

// Allocated once and never deleted, so every call reuses the same int. Values are cut to ten
// decimal places by multiplying by it, truncating through int() and dividing by it again.
const py::int_ &scale_10() {  // 10000000000
    static const py::int_ *value = new py::int_(10000000000LL);
    return *value;
}

// int(x): a float is truncated toward zero, and a Python error is rethrown as error_already_set.
py::object int_of(py::handle x) {
    PyObject *r = PyNumber_Long(x.ptr());
    if (!r) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}

// Looks up the module global of that name at each call, so a function a caller has put in its
// place is the one that runs.
template <class... Args>
py::object call(const char *name, Args &&...args) {
    return home().call(name, std::forward<Args>(args)...);
}

// Steps through several iterables side by side, as zip does.
class Zip {
public:
    // Each iterable is turned into an iterator up front, so a non-iterable argument fails here
    // rather than at the first step.
    explicit Zip(std::initializer_list<py::handle> iterables) {
        for (py::handle it : iterables) iters_.push_back(py::iter(it));
    }
    // Fills `items` with one item from each iterator, in order. It returns false as soon as any
    // iterator is exhausted, as zip stops at the shortest; items already taken in that step are
    // dropped. An error raised by an iterator propagates.
    bool next(std::vector<py::object> &items) {
        items.clear();
        for (py::iterator &it : iters_) {
            PyObject *item = PyIter_Next(it.ptr());
            if (!item) {
                if (PyErr_Occurred()) throw py::error_already_set();
                return false;
            }
            items.push_back(py::reinterpret_steal<py::object>(item));
        }
        return true;
    }

private:
    std::vector<py::iterator> iters_;
};

}  // namespace

// The part of P - a perpendicular to L, as a unit vector cut to ten decimals, or the int 0 when
// its length is below 1e-4. Example: P=(1,1,0), a=(0,0,0), L=(1,0,0) gives n=(1,0,0), d=(1,1,0),
// along=1, v=(0,1,0) and [0.0, 1.0, 0.0].
py::object perpendicular_interpreted(py::object P, py::object a, py::object L) {
    py::list n;
    // _VecSize is called again for each component, as the interpreter's comprehension calls it,
    // rather than once.
    for (py::handle e : py::iter(L)) n.append(e / call("_VecSize", L));
    py::list d;
    std::vector<py::object> items;
    for (Zip z({P, a}); z.next(items);) d.append(items[0] - items[1]);
    py::object along = call("_DotPrdct", d, n);
    py::list v;
    for (Zip z({P, a, n}); z.next(items);) {
        py::object diff = items[0] - items[1];
        v.append(diff - along * items[2]);
    }
    // int(size * 10000) is 0 for any length under 1e-4: a length of 5e-5 gives int(0.5) == 0.
    if (qv::py_eq(int_of(call("_VecSize", v) * py::int_(10000)), py::int_(0))) return py::int_(0);
    py::list out;
    for (py::handle c : v) out.append(int_of(c / call("_VecSize", v) * scale_10()) / scale_10());
    return out;
}

// True when no two other plate nodes lie on opposite sides of the line through the first two line
// nodes. Nodes whose perpendicular is 0, that is nodes on the line, are skipped. The first nonzero
// perpendicular is the reference, and each later one must have a dot product with it that is not
// negative.
py::object side_line_interpreted(py::object coords, py::object plate_nodes, py::object line_nodes) {
    py::list others;
    for (py::handle node : py::iter(plate_nodes)) {
        if (!qv::contains(line_nodes, node)) others.append(node);
    }
    py::object c0 = coords[qv::item_of_seq(line_nodes, 0)];
    py::object c1 = coords[qv::item_of_seq(line_nodes, 1)];
    py::list l;
    for (long k = 0; k < 3; ++k) {
        py::object b = qv::item_of_seq(c1, k), a = qv::item_of_seq(c0, k);
        l.append(b - a);
    }
    py::object reference = py::none();
    auto perpendicular_of = [&](py::handle node) {
        py::object point = coords[node];
        return call("_NVec", point, c0, l);
    };
    for (py::handle node : others) {
        if (qv::py_eq(perpendicular_of(node), py::int_(0))) continue;
        if (qv::py_eq(reference, py::none())) {
            // _NVec runs a second time for the reference node, as the interpreter evaluates it
            // twice.
            reference = perpendicular_of(node);
        } else {
            py::object other = perpendicular_of(node);
            // sign_of counts 0 as 1, so a perpendicular at right angles to the reference (dot
            // product 0) still counts as the same side.
            if (sign_of(call("_DotPrdct", reference, other)) != 1) return py::bool_(false);
        }
    }
    return py::bool_(true);
}

// Exact equality of the dot product with the product of the lengths comes first. Otherwise the
// length of the cross product times 1e10 must truncate to 0. Example: (1,0,0) and (-2,0,0) give
// d=-2 against 2.0, which fails, then a cross product of length 0.0, which passes. Opposite
// directions therefore count as parallel.
py::object parallel_interpreted(py::object V1, py::object V2) {
    py::object d = call("_DotPrdct", V1, V2);
    py::object s1 = call("_VecSize", V1);
    py::object s2 = call("_VecSize", V2);
    if (qv::py_eq(d, s1 * s2)) return py::bool_(true);
    py::object c = call("_VecSize", call("_VecProduct", V1, V2));
    return py::bool_(qv::py_eq(int_of(c * scale_10()), py::int_(0)));
}

}  // namespace glyphcore::geometry
