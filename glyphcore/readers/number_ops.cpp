#include "glyphcore/readers/number_ops.hpp"

#include <cmath>
#include <cstdint>

#include "common/float_round.hpp"
#include "common/number_text.hpp"
#include "common/py_access.hpp"
#include "common/py_text.hpp"

namespace glyphcore::readers {

namespace {

// A number the native paths handle: an exact float, or an exact int that
// fits 64 bits.
struct Plain {
    bool ok = false;
    bool is_float = false;
    double f = 0.0;
    long long i = 0;
};

Plain plain(py::handle x) {
    Plain p;
    PyObject *o = x.ptr();
    if (PyFloat_CheckExact(o)) {
        p.ok = p.is_float = true;
        p.f = PyFloat_AS_DOUBLE(o);
    } else if (PyLong_CheckExact(o)) {
        int overflow = 0;
        p.i = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (overflow == 0 && !(p.i == -1 && PyErr_Occurred())) p.ok = true;
        PyErr_Clear();
    }
    return p;
}

double as_double(const Plain &p) { return p.is_float ? p.f : static_cast<double>(p.i); }

// An upper bound of the number of decimal digits of |x|, an int other than 0.
unsigned long long digits_bound(py::handle x) {
    int overflow = 0;
    long long i = PyLong_AsLongLongAndOverflow(x.ptr(), &overflow);
    if (i == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow == 0) {
        unsigned long long m = i < 0 ? 0ULL - static_cast<unsigned long long>(i) : static_cast<unsigned long long>(i);
        unsigned long long digits = 0;
        for (; m != 0; m /= 10) ++digits;
        return digits;
    }
    // |x| < 2**bits <= 10**(bits / 3 + 1)
    py::object bits = qv::steal(PyObject_CallMethod(x.ptr(), "bit_length", nullptr));
    unsigned long long b = PyLong_AsUnsignedLongLong(bits.ptr());
    if (b == static_cast<unsigned long long>(-1) && PyErr_Occurred()) throw py::error_already_set();
    return b / 3 + 1;
}

// round(x, ndigits) for an exact int (or a bool) x is x - the remainder of x
// divided by 10**-ndigits, rounded half to even: the interpreter builds that
// power, which for ndigits = -10**9 takes longer than anyone waits. An
// integer rounded to more negative places than it has digits is 0, and this
// tells so without the power. `places` becomes operator.index(ndigits), as
// int.__round__ reads it (and raises for what it refuses), for the
// interpreter's own round where the answer is not known here.
bool int_rounds_to_zero(py::handle x, py::handle ndigits, py::object &places) {
    if (!PyLong_CheckExact(x.ptr()) && !PyBool_Check(x.ptr())) return false;
    if (ndigits.is_none()) return false;
    places = qv::steal(PyNumber_Index(ndigits.ptr()));
    int overflow = 0;
    long long n = PyLong_AsLongLongAndOverflow(places.ptr(), &overflow);
    if (n == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow > 0 || (overflow == 0 && n >= 0)) return false;  // x itself, from round
    int sign = PyObject_IsTrue(x.ptr());
    if (sign < 0) throw py::error_already_set();
    if (sign == 0 || overflow < 0) return true;
    // -n, without the overflow of -LLONG_MIN
    unsigned long long wanted = 0ULL - static_cast<unsigned long long>(n);
    return wanted > digits_bound(x);
}

py::object float_object(double v) { return qv::steal(PyFloat_FromDouble(v)); }

}  // namespace

py::object add(py::handle a, py::handle b) {
    Plain x = plain(a), y = plain(b);
    if (x.ok && y.ok) {
        if (x.is_float || y.is_float) return float_object(as_double(x) + as_double(y));
        long long r;
        if (!__builtin_add_overflow(x.i, y.i, &r)) return qv::steal(PyLong_FromLongLong(r));
    }
    return qv::steal(PyNumber_Add(a.ptr(), b.ptr()));
}

py::object multiply(py::handle a, py::handle b) {
    Plain x = plain(a), y = plain(b);
    if (x.ok && y.ok) {
        if (x.is_float || y.is_float) return float_object(as_double(x) * as_double(y));
        long long r;
        if (!__builtin_mul_overflow(x.i, y.i, &r)) return qv::steal(PyLong_FromLongLong(r));
    }
    return qv::steal(PyNumber_Multiply(a.ptr(), b.ptr()));
}

py::object add_product(py::handle a, py::handle b, py::handle c) {
    Plain x = plain(a), y = plain(b), z = plain(c);
    // A float product added to a plain number is a float: one new object
    // instead of two.
    if (x.ok && y.ok && z.ok && (y.is_float || z.is_float)) return float_object(as_double(x) + as_double(y) * as_double(z));
    return add(a, multiply(b, c));
}

py::object truncate_to_8_places(py::handle x) {
    constexpr double kTwoTo53 = 9007199254740992.0;
    Plain p = plain(x);
    if (p.ok && p.is_float) {
        double scaled = p.f * 100000000.0;
        // A whole number below 2^53 is exact as a double, and the division of
        // two exact doubles is the correctly rounded quotient, as int / int is.
        // int() of a value between -1 and 0 is the integer 0, which has no
        // sign: the quotient is +0.0.
        if (std::fabs(scaled) < kTwoTo53) return float_object((std::trunc(scaled) + 0.0) / 100000000.0);
    } else if (p.ok) {
        long long scaled;
        if (!__builtin_mul_overflow(p.i, 100000000LL, &scaled) && std::llabs(scaled) < (1LL << 53))
            return float_object(static_cast<double>(scaled) / 100000000.0);
    }
    py::object hundred_million = qv::steal(PyLong_FromLong(100000000));
    py::object scaled = qv::steal(PyNumber_Multiply(x.ptr(), hundred_million.ptr()));
    py::object whole = qv::steal(PyNumber_Long(scaled.ptr()));
    return qv::steal(PyNumber_TrueDivide(whole.ptr(), hundred_million.ptr()));
}

void append_rounded_text(std::string &out, py::handle x, py::handle ndigits) {
    Plain v = plain(x), n = plain(ndigits);
    if (v.ok && n.ok && !n.is_float) {
        if (v.is_float) {
            double rounded;
            if (qv::round_float(v.f, n.i, rounded)) {
                qv::append_float_text(out, rounded);
                return;
            }
        } else if (n.i >= 0) {
            qv::append_str_of(out, x);  // an int rounded to places after the point is itself
            return;
        }
    }
    py::object places = py::reinterpret_borrow<py::object>(ndigits);
    if (int_rounds_to_zero(x, ndigits, places)) {
        out += '0';
        return;
    }
    py::object rounded = py::module_::import("builtins").attr("round")(x, places);
    qv::append_str_of(out, rounded);
}

bool is_nan(py::handle x, py::handle isnan) {
    PyObject *o = x.ptr();
    if (PyFloat_CheckExact(o)) return std::isnan(PyFloat_AS_DOUBLE(o));
    if (PyLong_CheckExact(o)) {
        Plain p = plain(x);
        if (p.ok) return false;
    }
    py::object answer = isnan(x);
    int truth = PyObject_IsTrue(answer.ptr());
    if (truth < 0) throw py::error_already_set();
    return truth == 1;
}

}  // namespace glyphcore::readers
