#include "common/stderr_tap.hpp"

#include <cstdio>

namespace qv {

struct StderrTap::State {
    bool pass = false;
    std::string watched;
    std::string tail;  // the end of what went by, long enough to hold `watched` across writes
    bool seen = false;
    // The user's sys.stderr, put back when the scope ends (null when sys had
    // none; null or None: lines passed on go to the C stream, as Python's own do).
    py::object target;

    py::object write(const py::str &text) {
        if (!seen && !watched.empty()) {
            tail += std::string(text);
            seen = tail.find(watched) != std::string::npos;
            if (tail.size() >= watched.size()) tail.erase(0, tail.size() - watched.size() + 1);
        }
        if (!pass) return py::int_(py::len(text));
        if (target && !target.is_none()) return target.attr("write")(text);
        std::fputs(std::string(text).c_str(), stderr);
        return py::int_(py::len(text));
    }

    void flush() {
        if (pass && target && !target.is_none() && py::hasattr(target, "flush")) target.attr("flush")();
    }
};

StderrTap::StderrTap() : state_(std::make_shared<State>()) { install(); }

StderrTap::StderrTap(std::string watched) : state_(std::make_shared<State>()) {
    state_->pass = true;
    state_->watched = std::move(watched);
    install();
}

void StderrTap::install() {
    state_->target = py::reinterpret_borrow<py::object>(PySys_GetObject("stderr"));  // borrowed, may be null
    std::shared_ptr<State> state = state_;
    py::object writer = py::module_::import("types").attr("SimpleNamespace")();
    writer.attr("write") = py::cpp_function([state](const py::str &text) { return state->write(text); });
    writer.attr("flush") = py::cpp_function([state] { state->flush(); });
    if (PySys_SetObject("stderr", writer.ptr()) != 0) throw py::error_already_set();
}

StderrTap::~StderrTap() {
    // Runs while an error may be on its way out: keep it, put sys.stderr back.
    py::error_scope pending;
    if (PySys_SetObject("stderr", state_->target.ptr()) != 0) PyErr_Clear();
}

bool StderrTap::saw() const { return state_->seen; }

}  // namespace qv
