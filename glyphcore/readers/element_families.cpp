#include "glyphcore/readers/element_families.hpp"

#include <pybind11/eval.h>

#include <array>

#include <vector>

#include "common/py_compare.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/shell_test.hpp"
#include "glyphcore/glyphcore.hpp"
#include "common/py_access.hpp"

namespace glyphcore::readers {

namespace {

using Triple = std::array<py::object, 3>;

// `a, b, c = entry`: exactly three values, else the unpacking's own error.
Triple unpack3(py::handle entry) {
    if (PyList_CheckExact(entry.ptr()) && PyList_GET_SIZE(entry.ptr()) == 3)
        return {qv::item_of_seq(entry, 0), qv::item_of_seq(entry, 1), qv::item_of_seq(entry, 2)};
    // Any other value goes through the interpreter's own unpacking, for its
    // messages. The helper is made once and kept for the process.
    static PyObject *unpack_fn = [] {
        py::dict scope;
        py::exec("def unpack3(v):\n    a, b, c = v\n    return (a, b, c)\n", scope);
        return py::object(scope["unpack3"]).release().ptr();
    }();
    py::object triple = qv::steal(PyObject_CallOneArg(unpack_fn, entry.ptr()));
    return {qv::item_of_seq(triple, 0), qv::item_of_seq(triple, 1), qv::item_of_seq(triple, 2)};
}

// Python's `a == b` (no identity shortcut: a NaN is unequal to itself).
bool equal(PyObject *a, PyObject *b) {
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) return PyFloat_AS_DOUBLE(a) == PyFloat_AS_DOUBLE(b);
    return qv::py_eq(a, b);
}

// The shell test of one element, `_isShell(XX, YY, ZZ)[0] == True` for the
// x, y and z coordinates of its nodes. While `_isShell` (and what it calls)
// is still the module's own and the coordinates are plain numbers, its native
// test answers without building the three lists.
class ShellTest {
public:
    explicit ShellTest(py::handle node_coords)
        : node_coords_(node_coords),
          native_(home().is_own("_isShell") &&
                  geometry::all_own({"_isParallel", "_VecProduct", "_DotPrdct", "_VecSize"})) {}

    bool passes(py::handle nodes) {
        bool shell;
        if (native_ && native(nodes, shell)) return shell;
        py::list xx, yy, zz;
        qv::for_each_item(nodes, [&](py::object node) {
            py::object coords = qv::item_of(node_coords_, node);
            xx.append(qv::item_of_seq(coords, 0));
            yy.append(qv::item_of_seq(coords, 1));
            zz.append(qv::item_of_seq(coords, 2));
        });
        py::object answer = home().call("_isShell", xx, yy, zz);
        return equal(qv::item_of_seq(answer, 0).ptr(), Py_True);
    }

private:
    // False when the nodes or their coordinates are not plain: the caller
    // then takes the interpreter's road (which raises what it raises).
    bool native(py::handle nodes, bool &shell) {
        if (!PyList_CheckExact(nodes.ptr()) && !PyTuple_CheckExact(nodes.ptr())) return false;
        Py_ssize_t n = PySequence_Fast_GET_SIZE(nodes.ptr());
        PyObject **tags = PySequence_Fast_ITEMS(nodes.ptr());
        points_.resize(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            if (!PyDict_CheckExact(node_coords_.ptr())) return false;
            PyObject *coords = PyDict_GetItemWithError(node_coords_.ptr(), tags[i]);
            if (!coords) {
                PyErr_Clear();
                return false;
            }
            if (geometry::plain_point(coords, points_[static_cast<std::size_t>(i)], true) == geometry::PointKind::None)
                return false;
        }
        shell = n >= 3 && geometry::test_shell(points_.data(), static_cast<std::size_t>(n)).verdict ==
                              geometry::ShellVerdict::Shell;
        return true;
    }

    py::handle node_coords_;
    bool native_;
    std::vector<geometry::Vec3> points_;
};

}  // namespace

ElementFamilies classify_elements(py::dict ele_tag_nodes, py::dict node_coords) {
    ElementFamilies f;
    // All node lists joined, reduced to a set, turned back into a list.
    py::object distinct = qv::steal(PySet_New(nullptr));
    for (auto entry : ele_tag_nodes)
        qv::for_each_item(entry.second, [&](py::object node) {
            if (PySet_Add(distinct.ptr(), node.ptr()) != 0) throw py::error_already_set();
        });
    f.all_ele_nodes = qv::steal(PySequence_List(distinct.ptr()));

    ShellTest shell_test(node_coords);
    for (auto entry : ele_tag_nodes) {
        py::handle tag = entry.first, nodes = entry.second;
        if (qv::length_of(nodes) == 2) {
            Triple p1 = unpack3(qv::item_of(node_coords, qv::item_of_seq(nodes, 0)));
            Triple p2 = unpack3(qv::item_of(node_coords, qv::item_of_seq(nodes, 1)));
            bool same = equal(p1[0].ptr(), p2[0].ptr()) && equal(p1[1].ptr(), p2[1].ptr()) &&
                        equal(p1[2].ptr(), p2[2].ptr());
            (same ? f.zero : f.two_head).append(tag);
            continue;
        }
        (shell_test.passes(nodes) ? f.shell : f.volume).append(tag);
    }
    return f;
}

}  // namespace glyphcore::readers
