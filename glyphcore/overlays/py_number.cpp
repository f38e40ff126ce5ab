#include "glyphcore/overlays/py_number.hpp"

#include <cmath>

#include "common/number_text.hpp"
#include "common/py_text.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

// Ints up to 2**53 convert to a double exactly, as the interpreter converts
// them when they meet a float.
const qv::DoubleLimits kExactInts = {1LL << 53};

// The interpreter's builtin sum adds floats one after another in a double
// until 3.12, which compensates the rounding; there every sum goes to the
// builtin.
constexpr bool kPlainFloatSum = PY_VERSION_HEX < 0x030C0000;

py::object builtin(const char *name) { return py::module_::import("builtins").attr(name); }

// A list of these numbers' objects.
py::list list_of(const std::vector<Number> &values) {
    return qv::list_of(values, [](const Number &v) { return v.object(); });
}

}  // namespace

Number Number::of(py::handle value) {
    PyObject *obj = value.ptr();
    // A float is its value: the object itself is not kept.
    if (PyFloat_CheckExact(obj)) return Number(PyFloat_AS_DOUBLE(obj));
    Number n;
    n.object_ = py::reinterpret_borrow<py::object>(value);
    // Not a float: an int a double holds exactly, or another kind of number.
    if (qv::exact_double(obj, kExactInts, n.value_)) n.kind_ = Kind::Int;
    return n;
}

py::object Number::object() const {
    if (object_) return object_;
    return py::float_(value_);
}

bool Number::as_floats(const Number &a, const Number &b) {
    if (a.kind_ == Kind::Float) return b.kind_ == Kind::Float || b.kind_ == Kind::Int;
    return a.kind_ == Kind::Int && b.kind_ == Kind::Float;
}

Number operator+(const Number &a, const Number &b) {
    if (Number::as_floats(a, b)) return Number(a.value_ + b.value_);
    return Number::of(qv::steal(PyNumber_Add(a.object().ptr(), b.object().ptr())));
}

Number operator-(const Number &a, const Number &b) {
    if (Number::as_floats(a, b)) return Number(a.value_ - b.value_);
    return Number::of(qv::steal(PyNumber_Subtract(a.object().ptr(), b.object().ptr())));
}

Number operator*(const Number &a, const Number &b) {
    if (Number::as_floats(a, b)) return Number(a.value_ * b.value_);
    return Number::of(qv::steal(PyNumber_Multiply(a.object().ptr(), b.object().ptr())));
}

Number operator/(const Number &a, const Number &b) {
    if (Number::as_floats(a, b) && b.value_ != 0.0) return Number(a.value_ / b.value_);
    return Number::of(qv::steal(PyNumber_TrueDivide(a.object().ptr(), b.object().ptr())));
}

bool Number::is_zero() const {
    if (kind_ != Kind::Other) return value_ == 0.0;
    py::int_ zero(0);
    int eq = PyObject_RichCompareBool(object_.ptr(), zero.ptr(), Py_EQ);
    if (eq < 0) throw py::error_already_set();
    return eq != 0;
}

void append_text(std::string &out, const Number &value) {
    if (value.is_float())
        qv::append_float_text(out, value.value());
    else
        qv::append_str_of(out, value.object());
}

std::vector<Number> numbers_of(py::handle sequence) {
    std::vector<Number> out;
    PyObject *seq = sequence.ptr();
    if (PyList_CheckExact(seq) || PyTuple_CheckExact(seq)) {
        Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
        out.reserve(static_cast<std::size_t>(n));
        for (Py_ssize_t k = 0; k < n; ++k) out.push_back(Number::of(PySequence_Fast_GET_ITEM(seq, k)));
        return out;
    }
    qv::for_each_item(sequence, [&](py::object item) { out.push_back(Number::of(item)); });
    return out;
}

Number sum_of(const std::vector<Number> &values) {
    bool floats = kPlainFloatSum && !values.empty();
    for (const Number &v : values) floats = floats && v.is_float();
    if (floats) {
        // The builtin starts from the int 0: 0 + x0 is a float, then each
        // float is added in turn.
        double total = 0.0;
        for (const Number &v : values) total += v.value();
        return Number(total);
    }
    return Number::of(builtin("sum")(list_of(values)));
}

Number max_of(const std::vector<Number> &values) {
    bool floats = true;
    for (const Number &v : values) floats = floats && v.is_float();
    if (floats && !values.empty()) {
        // The first largest item; a later item replaces it only when greater.
        double best = values.front().value();
        for (const Number &v : values)
            if (v.value() > best) best = v.value();
        return Number(best);
    }
    return Number::of(builtin("max")(list_of(values)));
}

}  // namespace glyphcore::overlays
