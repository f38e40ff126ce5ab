/*
 * The constructor decides once whether a hash set is built; contains then chooses, for each tag,
 * either the set or the interpreter's `in` on the collection.
 */
#include "glyphcore/overlays/tag_set.hpp"

#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

// Small collections are scanned as they are.
constexpr Py_ssize_t kScanned = 8;

}  // namespace

TagSet::TagSet(py::handle collection) : collection_(py::reinterpret_borrow<py::object>(collection)) {
    PyObject *seq = collection.ptr();
    if (!PyList_CheckExact(seq) && !PyTuple_CheckExact(seq)) return;
    Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
    // With eight items or fewer, hashed_ stays null and each question scans the collection.
    if (n <= kScanned) return;
    PyObject **items = PySequence_Fast_ITEMS(seq);
    for (Py_ssize_t k = 0; k < n; ++k)
        if (!qv::plain_tag(items[k])) return;
    PyObject *set = PySet_New(seq);
    if (!set) throw py::error_already_set();
    hashed_ = py::reinterpret_steal<py::object>(set);
}

bool TagSet::contains(py::handle tag) const {
    // A non-plain tag is asked by a scan even when a set exists, because a set lookup would rely
    // on that tag's hash.
    int found = hashed_ && qv::plain_tag(tag.ptr()) ? PySet_Contains(hashed_.ptr(), tag.ptr())
                                                : PySequence_Contains(collection_.ptr(), tag.ptr());
    if (found < 0) throw py::error_already_set();
    return found != 0;
}

}  // namespace glyphcore::overlays
