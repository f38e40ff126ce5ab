/*
 * Holds a user's tag list and text list and appends a tag's text to a label. For a list or tuple
 * of plain tags, a dict gives each tag's first position. Any other tag list falls back to the
 * sequence's own in and index.
 */
#include "glyphcore/plotkit/user_texts.hpp"

#include "common/py_access.hpp"
#include "common/py_text.hpp"
#include "glyphcore/plotkit/model_entries.hpp"

namespace glyphcore::plotkit {

UserTexts::UserTexts(py::handle tags, py::handle texts)
    : tags_(py::reinterpret_borrow<py::object>(tags)), texts_(py::reinterpret_borrow<py::object>(texts)) {
    PyObject *seq = tags.ptr();
    // Any other sequence type leaves indexed_ false, so position uses in and index.
    if (!PyList_CheckExact(seq) && !PyTuple_CheckExact(seq)) return;
    Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
    PyObject **items = PySequence_Fast_ITEMS(seq);
    if (n == 0) {
        none_ = true;
        return;
    }
    for (Py_ssize_t k = 0; k < n; ++k)
        if (!qv::plain_tag(items[k])) return;
    // Going backwards lets earlier positions overwrite later ones: for tags [7, 3, 7], tag 7 maps
    // to 0.
    for (Py_ssize_t k = n - 1; k >= 0; --k) {
        py::int_ pos(k);
        if (PyDict_SetItem(first_position_.ptr(), items[k], pos.ptr()) < 0) throw py::error_already_set();
    }
    indexed_ = true;
}

Py_ssize_t UserTexts::position(py::handle tag) const {
    if (none_) return -1;
    // An indexed list can answer only plain tags; any other tag takes the slower equality search
    // below.
    if (indexed_ && qv::plain_tag(tag.ptr())) {
        PyObject *pos = PyDict_GetItemWithError(first_position_.ptr(), tag.ptr());
        if (pos) return PyLong_AsSsize_t(pos);
        if (PyErr_Occurred()) throw py::error_already_set();
        return -1;
    }
    if (!qv::contains(tags_, tag)) return -1;
    return tags_.attr("index")(tag).cast<Py_ssize_t>();
}

void UserTexts::append_user_data(std::string &out, py::handle tag, MissingText missing) const {
    Py_ssize_t pos = position(tag);
    if (pos < 0) return;
    if (missing == MissingText::Empty) {
        Py_ssize_t available = qv::length_of(texts_);
        // For example, a tag at position 5 with only 3 texts yields "UserData: " alone. With
        // Raise, item_of_seq lets the IndexError through.
        if (pos >= available) {
            out += "UserData: ";
            return;
        }
    }
    py::object text = qv::item_of_seq(texts_, pos);
    out += "UserData: ";
    qv::append_str_of(out, text);
}

}  // namespace glyphcore::plotkit
