#include "glyphcore/readers/model_file_values.hpp"

#include "common/file_name.hpp"

namespace glyphcore::readers {

namespace {

[[noreturn]] void raise_index_error() {
    PyErr_SetString(PyExc_IndexError, "list index out of range");
    throw py::error_already_set();
}

// The text as a str; bytes that are not UTF-8 give the decoder's error.
py::object text_object(std::string_view text) {
    PyObject *s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
    if (!s) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(s);
}

// int(text) or float(text) by the interpreter itself: for texts the plain
// reader leaves to it, and to raise its own error for a refused one.
py::object int_by_interpreter(std::string_view text) {
    py::object s = text_object(text);
    PyObject *value = PyLong_FromUnicodeObject(s.ptr(), 10);
    if (!value) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(value);
}

py::object float_by_interpreter(std::string_view text) {
    py::object s = text_object(text);
    PyObject *value = PyFloat_FromString(s.ptr());
    if (!value) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(value);
}

py::object int_object(const qv::IntFromText &number, std::string_view text) {
    if (number.status == qv::TextNumber::ok) return py::reinterpret_steal<py::object>(PyLong_FromLongLong(number.value));
    return int_by_interpreter(text);
}

py::object piece_object(const Piece &piece, ValueKind kind) {
    if (kind == ValueKind::ints) return int_object({piece.status, piece.int_value}, piece.text);
    if (piece.status == qv::TextNumber::ok) return py::reinterpret_steal<py::object>(PyFloat_FromDouble(piece.float_value));
    return float_by_interpreter(piece.text);
}

// The line's values: a list of numbers, or the value text itself. Raises as
// the line's reading does: no colon first, then each value in turn.
py::object line_values(const MarkerLines &read, const MarkerLine &line, ValueKind kind) {
    if (!line.has_colon) raise_index_error();
    if (kind == ValueKind::text) return text_object(line.values_text);
    PyObject *list = PyList_New(static_cast<Py_ssize_t>(line.piece_count));
    if (!list) throw py::error_already_set();
    py::object values = py::reinterpret_steal<py::object>(list);
    for (std::size_t i = 0; i < line.piece_count; ++i) {
        py::object v = piece_object(read.pieces[line.first_piece + i], kind);
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), v.release().ptr());
    }
    return values;
}

}  // namespace

ModelFile::ModelFile(py::handle name) {
    py::object path = qv::file_path(name, "model data file name");
    py::object file = py::module_::import("builtins").attr("open")(path, "rb");
    try {
        data_ = file.attr("read")();
    } catch (...) {
        file.attr("close")();
        throw;
    }
    file.attr("close")();
    char *buffer = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(data_.ptr(), &buffer, &size) != 0) throw py::error_already_set();
    lines_ = split_lines(std::string_view(buffer, static_cast<std::size_t>(size)));
}

py::dict ModelFile::table(Marker marker) const {
    ValueKind kind = value_kind(marker);
    MarkerLines read = read_marker_lines(lines_, marker);
    py::dict out;
    for (const MarkerLine &line : read.lines) {
        // The values first, then the tag: the order of `table[int(tag)] = values`.
        py::object values = line_values(read, line, kind);
        py::object tag = int_object(line.tag, line.tag_text);
        if (PyDict_SetItem(out.ptr(), tag.ptr(), values.ptr()) != 0) throw py::error_already_set();
    }
    return out;
}

py::list ModelFile::first_line_values(Marker marker) const {
    MarkerLines read = read_marker_lines(lines_, marker, true);
    if (read.lines.empty()) raise_index_error();
    return line_values(read, read.lines.front(), value_kind(marker));
}

}  // namespace glyphcore::readers
