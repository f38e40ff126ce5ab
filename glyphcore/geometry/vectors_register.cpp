// _Vec, _VecProduct, _DotPrdct, _VecSize, _NVec, _isSideLine, _isParallel.
#include <algorithm>
#include <utility>
#include <vector>

#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/geometry_register.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/side_line.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

namespace {

const py::int_ &scale_10() {  // 10000000000
    static const py::int_ *value = new py::int_(10000000000LL);
    return *value;
}

py::object int_of(py::handle x) {
    PyObject *r = PyNumber_Long(x.ptr());
    if (!r) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}

template <class... Args>
py::object call(const char *name, Args &&...args) {
    return home().call(name, std::forward<Args>(args)...);
}

// Steps through several iterables side by side, as zip does.
class Zip {
public:
    explicit Zip(std::initializer_list<py::handle> iterables) {
        for (py::handle it : iterables) iters_.push_back(py::iter(it));
    }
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

py::object perpendicular_py(py::object P, py::object a, py::object L) {
    Vec3 p, q, l;
    if (all_own({"_VecSize", "_DotPrdct"}) && plain_point(P.ptr(), p) != PointKind::None &&
        plain_point(a.ptr(), q) != PointKind::None && plain_point(L.ptr(), l) != PointKind::None && !is_zero(l)) {
        Perpendicular r = perpendicular(p, q, l);
        if (r.on_line) return py::int_(0);
        py::list out;
        for (double c : r.direction) out.append(py::float_(c));
        return out;
    }
    py::list n;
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
    if (qv::py_eq(int_of(call("_VecSize", v) * py::int_(10000)), py::int_(0))) return py::int_(0);
    py::list out;
    for (py::handle c : v) out.append(int_of(c / call("_VecSize", v) * scale_10()) / scale_10());
    return out;
}

py::object side_line_py(py::object coords, py::object plate_nodes, py::object line_nodes) {
    if (all_own({"_NVec", "_VecSize", "_DotPrdct"}) && is_list_or_tuple(plate_nodes.ptr()) &&
        is_list_or_tuple(line_nodes.ptr()) && py::len(line_nodes) >= 2) {
        TagTable tags(coords);
        std::vector<int> plate, line;
        if (tags.ids(plate_nodes.ptr(), plate) && tags.ids(line_nodes.ptr(), line) && tags.load_points()) {
            std::vector<int> others;
            for (int node : plate)
                if (std::find(line.begin(), line.end(), node) == line.end()) others.push_back(node);
            const Vec3 &c0 = tags.points()[line[0]], &c1 = tags.points()[line[1]];
            if (!(c0 == c1 && !others.empty())) {  // else the interpreter's ZeroDivisionError
                SideLineTest test(c0, c1);
                for (int node : others)
                    if (!test.next(tags.points()[node])) return py::bool_(false);
                return py::bool_(true);
            }
        }
    }
    py::list others;
    for (py::handle node : py::iter(plate_nodes)) {
        if (!qv::contains(line_nodes, node)) others.append(node);
    }
    py::object c0 = coords[item(line_nodes, 0)];
    py::object c1 = coords[item(line_nodes, 1)];
    py::list l;
    for (long k = 0; k < 3; ++k) {
        py::object b = item(c1, k), a = item(c0, k);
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
            reference = perpendicular_of(node);
        } else {
            py::object other = perpendicular_of(node);
            if (sign_of(call("_DotPrdct", reference, other)) != 1) return py::bool_(false);
        }
    }
    return py::bool_(true);
}

py::object parallel_py(py::object V1, py::object V2) {
    Vec3 a, b;
    if (all_own({"_DotPrdct", "_VecSize", "_VecProduct"}) && plain_point(V1.ptr(), a, true) != PointKind::None &&
        plain_point(V2.ptr(), b, true) != PointKind::None)
        return py::bool_(is_parallel(a, b));
    py::object d = call("_DotPrdct", V1, V2);
    py::object s1 = call("_VecSize", V1);
    py::object s2 = call("_VecSize", V2);
    if (qv::py_eq(d, s1 * s2)) return py::bool_(true);
    py::object c = call("_VecSize", call("_VecProduct", V1, V2));
    return py::bool_(qv::py_eq(int_of(c * scale_10()), py::int_(0)));
}

py::object vec_size_py(py::object V) {
    Vec3 v;
    if (plain_point(V.ptr(), v, true) != PointKind::None) return py::float_(geometry::vec_size(v));
    return vec_size(V);
}

}  // namespace

py::object item(py::handle seq, long k) {
    py::int_ index(k);
    PyObject *r = PyObject_GetItem(seq.ptr(), index.ptr());
    if (!r) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}

py::tuple vec(py::handle Point1, py::handle Point2) {
    py::object c[3];
    for (long k = 0; k < 3; ++k) {
        py::object b = item(Point2, k), a = item(Point1, k);
        c[k] = b - a;
    }
    return py::make_tuple(c[0], c[1], c[2]);
}

py::tuple vec_product(py::handle V1, py::handle V2) {
    // Each factor is read as the interpreter reads it, left to right.
    auto product = [&](py::handle u, long i, py::handle w, long j) {
        py::object a = item(u, i), b = item(w, j);
        return a * b;
    };
    py::object x1 = product(V1, 1, V2, 2), x2 = product(V1, 2, V2, 1);
    py::object x = x1 - x2;
    py::object y1 = -item(V1, 0);
    py::object y2 = item(V2, 2);
    y1 = y1 * y2;
    py::object y3 = product(V1, 2, V2, 0);
    py::object y = y1 + y3;
    py::object z1 = product(V1, 0, V2, 1), z2 = product(V2, 0, V1, 1);
    py::object z = z1 - z2;
    return py::make_tuple(x, y, z);
}

py::object dot_product(py::handle V1, py::handle V2) {
    py::object sum;
    for (long k = 0; k < 3; ++k) {
        py::object a = item(V1, k), b = item(V2, k);
        py::object term = a * b;
        sum = k == 0 ? term : sum + term;
    }
    return sum;
}

py::object vec_size(py::handle V) {
    py::int_ two(2);
    py::object sum;
    for (long k = 0; k < 3; ++k) {
        PyObject *sq = PyNumber_Power(item(V, k).ptr(), two.ptr(), Py_None);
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
    if (!all_own({"_isParallel"})) return call("_isParallel", a, b);
    auto direction = [](py::handle v) -> py::object {
        Vec3 c;
        for (long k = 0; k < 3; ++k) c[k] = float_of(item(v, k));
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

int sign_of(py::handle x) { return qv::py_lt(x, py::int_(0)) ? -1 : 1; }

void register_vectors(Definitions &defs) {
    defs["_Vec"] = [](py::module_ &m) { m.def("_Vec", &vec, py::arg("Point1"), py::arg("Point2")); };
    defs["_VecProduct"] = [](py::module_ &m) { m.def("_VecProduct", &vec_product, py::arg("V1"), py::arg("V2")); };
    defs["_DotPrdct"] = [](py::module_ &m) { m.def("_DotPrdct", &dot_product, py::arg("V1"), py::arg("V2")); };
    defs["_VecSize"] = [](py::module_ &m) { m.def("_VecSize", &vec_size_py, py::arg("V")); };
    defs["_NVec"] = [](py::module_ &m) { m.def("_NVec", &perpendicular_py, py::arg("P"), py::arg("a"), py::arg("L")); };
    defs["_isSideLine"] = [](py::module_ &m) {
        m.def("_isSideLine", &side_line_py, py::arg("NodeCoordDict"), py::arg("PlateNodes"), py::arg("TwoLineNodes"));
    };
    defs["_isParallel"] = [](py::module_ &m) { m.def("_isParallel", &parallel_py, py::arg("V1"), py::arg("V2")); };
}

}  // namespace glyphcore::geometry
