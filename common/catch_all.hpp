// The package's catch-all: it stops every error that is an Exception, as a
// Python `except Exception:` would, and lets KeyboardInterrupt, SystemExit and
// the other BaseException classes through.
#pragma once

#include <pybind11/pybind11.h>

#include <exception>
#include <utility>

namespace qv {

namespace py = pybind11;

// Runs `body`; returns true when it finished and false when it raised an
// Exception, which is dropped. Anything else propagates.
template <class F>
bool run_catching_exception(F &&body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (py::error_already_set &err) {
        if (!err.matches(PyExc_Exception)) throw;
        return false;
    } catch (py::builtin_exception &) {
        return false;  // C++ errors that stand for Python Exception classes
    } catch (std::exception &) {
        return false;  // turned into RuntimeError or MemoryError at the boundary
    }
}

}  // namespace qv
