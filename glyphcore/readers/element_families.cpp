#include "glyphcore/readers/element_families.hpp"

#include <pybind11/eval.h>

#include <array>

#include "glyphcore/glyphcore.hpp"
#include "glyphcore/readers/py_access.hpp"

namespace glyphcore::readers {

namespace {

using Triple = std::array<py::object, 3>;

// `a, b, c = entry`: exactly three values, else the unpacking's own error.
Triple unpack3(py::handle entry) {
    if (PyList_CheckExact(entry.ptr()) && PyList_GET_SIZE(entry.ptr()) == 3)
        return {item_of_seq(entry, 0), item_of_seq(entry, 1), item_of_seq(entry, 2)};
    // Any other value goes through the interpreter's own unpacking, for its
    // messages. The helper is made once and kept for the process.
    static PyObject *unpack_fn = [] {
        py::dict scope;
        py::exec("def unpack3(v):\n    a, b, c = v\n    return (a, b, c)\n", scope);
        return py::object(scope["unpack3"]).release().ptr();
    }();
    py::object triple = steal(PyObject_CallOneArg(unpack_fn, entry.ptr()));
    return {item_of_seq(triple, 0), item_of_seq(triple, 1), item_of_seq(triple, 2)};
}

// Python's `a == b` (no identity shortcut: a NaN is unequal to itself).
bool equal(PyObject *a, PyObject *b) {
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) return PyFloat_AS_DOUBLE(a) == PyFloat_AS_DOUBLE(b);
    py::object answer = steal(PyObject_RichCompare(a, b, Py_EQ));
    int truth = PyObject_IsTrue(answer.ptr());
    if (truth < 0) throw py::error_already_set();
    return truth == 1;
}

// The first element of the shell test's answer equals True.
bool passes_shell_test(const py::list &xx, const py::list &yy, const py::list &zz) {
    py::object answer = home().call("_isShell", xx, yy, zz);
    return equal(item_of_seq(answer, 0).ptr(), Py_True);
}

}  // namespace

ElementFamilies classify_elements(py::dict ele_tag_nodes, py::dict node_coords) {
    ElementFamilies f;
    // All node lists joined, reduced to a set, turned back into a list.
    py::object distinct = steal(PySet_New(nullptr));
    for (auto entry : ele_tag_nodes)
        for_each_item(entry.second, [&](py::object node) {
            if (PySet_Add(distinct.ptr(), node.ptr()) != 0) throw py::error_already_set();
        });
    f.all_ele_nodes = steal(PySequence_List(distinct.ptr()));

    for (auto entry : ele_tag_nodes) {
        py::handle tag = entry.first, nodes = entry.second;
        if (length_of(nodes) == 2) {
            Triple p1 = unpack3(item_of(node_coords, item_of_seq(nodes, 0)));
            Triple p2 = unpack3(item_of(node_coords, item_of_seq(nodes, 1)));
            bool same = equal(p1[0].ptr(), p2[0].ptr()) && equal(p1[1].ptr(), p2[1].ptr()) &&
                        equal(p1[2].ptr(), p2[2].ptr());
            (same ? f.zero : f.two_head).append(tag);
            continue;
        }
        py::list xx, yy, zz;
        for_each_item(nodes, [&](py::object node) {
            py::object coords = item_of(node_coords, node);
            xx.append(item_of_seq(coords, 0));
            yy.append(item_of_seq(coords, 1));
            zz.append(item_of_seq(coords, 2));
        });
        (passes_shell_test(xx, yy, zz) ? f.shell : f.volume).append(tag);
    }
    return f;
}

}  // namespace glyphcore::readers
