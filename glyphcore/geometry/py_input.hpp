// Reading the interpreter's values for the native routes of the geometry
// functions. A route is native only for values on which plain double
// arithmetic gives the interpreter's own results: exact floats of moderate
// size and small exact ints (their products stay exact in a double). Any
// other value (and any lookup that fails) sends the call the interpreter's
// way, through the module's functions, which then raise what the interpreter
// raises.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

namespace py = pybind11;

// A float with 1e-100 <= |v| <= 1e20 (or 0), or an int with |v| <= 65536.
bool plain_number(PyObject *o, double &out);

// The kind of sequence a point was given as: list or tuple (0 when neither).
enum class PointKind { None, List, Tuple };

// A list or tuple of three plain numbers (`at_least`: three or more, of which
// the first three are read).
PointKind plain_point(PyObject *o, Vec3 &out, bool at_least = false);

// Every item of an exact list or tuple as a point of one kind.
bool plain_points(PyObject *seq, std::vector<Vec3> &out);
// The same for the items of a list about to be made of `items`.
bool plain_points(const std::vector<py::object> &items, std::vector<Vec3> &out);
// The same answer for items whose first three values, all exact floats, were
// already read into `read`.
bool plain_points_read(const std::vector<py::object> &items, const std::vector<Vec3> &read);

// Whether `o` is an exact list or tuple.
bool is_list_or_tuple(PyObject *o);

// True while every named global is still the module's own function.
bool all_own(std::initializer_list<const char *> names);

// The distinct node tags of a call, their points from the coordinate mapping
// and their hash values.
class TagTable {
public:
    explicit TagTable(py::handle coords) : coords_(coords) {}

    // The index of `tag` (a new one on first sight), or -1 when it cannot be
    // hashed.
    int id(py::handle tag);
    // The indices of every item of an exact list or tuple (read from its
    // snapshot); false when one cannot be hashed.
    bool ids(PyObject *seq, std::vector<int> &out);
    // Reads the point of every tag seen so far; false when one is missing
    // from the mapping, not a plain point, or of another kind than the rest.
    bool load_points();

    const std::vector<Vec3> &points() const { return points_; }
    const std::vector<std::int64_t> &hashes() const { return hashes_; }
    py::handle tag(int id) const { return tags_[id]; }

private:
    py::handle coords_;
    std::vector<py::object> tags_;
    std::vector<std::int64_t> hashes_;
    std::vector<Vec3> points_;
    PointKind kind_ = PointKind::None;
};

// A new list of the items of `seq` (a list or tuple, best a snapshot) at
// `positions`; IndexError for a position the sequence no longer has.
py::list items_at(py::handle seq, const std::vector<int> &positions);

}  // namespace glyphcore::geometry
