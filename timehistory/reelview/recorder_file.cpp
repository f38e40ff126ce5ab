/*
 * Reads the recorder file back and turns its pieces into Python steps, each a dict from int node
 * tag to a tuple of values. recorded_steps tries parse_record on each byte range from split_steps
 * and builds the dict directly. A piece it refuses, or every piece when _json is not the module's
 * own, goes through _json.loads and is converted afterwards. The piece offsets index the UTF-8
 * bytes from text_bytes, so they must come from the same str that is sliced.
 */
#include "timehistory/reelview/recorder_file.hpp"

#include <vector>

#include "common/file_name.hpp"
#include "common/py_access.hpp"
#include "timehistory/reelview/json_route.hpp"
#include "timehistory/reelview/record_parse.hpp"
#include "timehistory/reelview/reelview.hpp"

namespace reelview {

namespace {

using qv::steal;

py::object number_object(const RecordNumber &n) {
    // Integers become a Python int and all other numbers a float, matching what json.loads gives
    // for the same text.
    return n.is_int ? steal(PyLong_FromLongLong(n.whole)) : steal(PyFloat_FromDouble(n.real));
}

py::dict step_of(const ParsedRecord &record) {
    py::dict step;
    for (const RecordMember &member : record.members) {
        py::object key = steal(PyLong_FromLongLong(member.tag));
        // PyTuple_SET_ITEM steals the reference released from number_object, filling each slot
        // exactly once.
        py::object values = steal(PyTuple_New(static_cast<Py_ssize_t>(member.count)));
        for (std::size_t k = 0; k < member.count; ++k)
            PyTuple_SET_ITEM(values.ptr(), static_cast<Py_ssize_t>(k),
                             number_object(record.values[member.first + k]).release().ptr());
        qv::set_item(step, key, values);
    }
    return step;
}

// {int(name): tuple(value) for name, value in parsed.items()}
py::dict step_of(const py::object &parsed) {
    py::dict step;
    py::object items = parsed.attr("items")();
    for (py::handle item : items) {
        py::object name = py::reinterpret_borrow<py::tuple>(item)[0];
        py::object value = py::reinterpret_borrow<py::tuple>(item)[1];
        // int() turns a loaded name such as "-5" into -5, and tuple() turns the value list into a
        // tuple.
        py::object key = steal(PyNumber_Long(name.ptr()));
        py::object values = steal(PySequence_Tuple(value.ptr()));
        qv::set_item(step, key, values);
    }
    return step;
}

}  // namespace

py::object recorder_file_path(const py::object &name) { return qv::file_path(name, "recorder file name"); }

py::str read_recorder_text(const py::object &name) {
    // When the read fails, the file is closed and the error is raised again; an error from open
    // itself leaves no file to close.
    py::object file = py::module_::import("builtins").attr("open")(recorder_file_path(name), "r");
    py::object text;
    try {
        text = file.attr("read")();
    } catch (...) {
        file.attr("close")();
        throw;
    }
    file.attr("close")();
    return py::reinterpret_borrow<py::str>(text);
}

std::string_view text_bytes(const py::str &text) {
    Py_ssize_t size = 0;
    // The UTF-8 buffer belongs to the str object, so the view stays valid only while `text` is
    // alive.
    const char *data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!data) throw py::error_already_set();
    return std::string_view(data, static_cast<std::size_t>(size));
}

py::list recorded_steps(const py::str &text, const Pieces &pieces, std::size_t begin, std::size_t end) {
    std::string_view bytes = text_bytes(text);
    const bool own_reader = json_is_own();
    // Every piece is read before the first is turned into a step.
    std::vector<py::object> read(end - begin);
    ParsedRecord record;
    // A piece the json reader fails on raises before any step is converted, so no partial list is
    // returned.
    for (std::size_t k = begin; k < end; ++k) {
        std::string_view piece = bytes.substr(pieces.starts[k], pieces.ends[k] - pieces.starts[k]);
        if (own_reader && parse_record(piece, record)) {
            read[k - begin] = step_of(record);  // marked as done: a dict of the final form
            continue;
        }
        py::object piece_text = steal(PyUnicode_DecodeUTF8(piece.data(), static_cast<Py_ssize_t>(piece.size()), nullptr));
        // The result is wrapped in a one-element tuple to tell it apart from finished dicts,
        // because a json result can itself be a dict.
        read[k - begin] = py::make_tuple(home().global("_json").attr("loads")(piece_text));
    }
    py::list steps;
    for (py::object &entry : read) {
        // A tuple holds what the json reader gave; the rest are finished steps.
        if (PyTuple_CheckExact(entry.ptr()))
            steps.append(step_of(py::object(py::reinterpret_borrow<py::tuple>(entry)[0])));
        else
            steps.append(entry);
        // Each entry is released right after use, so the read results can be freed while the list
        // is built.
        entry = py::object();
    }
    return steps;
}

}  // namespace reelview
