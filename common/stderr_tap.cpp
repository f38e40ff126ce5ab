#include "common/stderr_tap.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/catch_all.hpp"

namespace qv {

namespace {

// Where a text on its way to sys.stderr goes: the stream's write, or the C
// stream when sys has no stderr or it is None, as Python's own lines do.
void write_to(const py::object &target, const py::str &text) {
    if (target && !target.is_none()) {
        target.attr("write")(text);
        return;
    }
    std::fputs(std::string(text).c_str(), stderr);
}

// What the taps took while a ShownOnExit scope lives. Never freed: the hook
// that writes it runs while the process ends.
std::string *unshown = nullptr;
int shown_on_exit_scopes = 0;

void write_unshown_at_exit() {
    if (!unshown || unshown->empty()) return;
    std::fwrite(unshown->data(), 1, unshown->size(), stderr);
    std::fflush(stderr);
}

void keep_for_exit(const py::str &text) {
    if (shown_on_exit_scopes == 0) return;
    // The bytes as written, lone surrogates included.
    PyObject *bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
    if (!bytes) {
        PyErr_Clear();
        return;
    }
    unshown->append(PyBytes_AS_STRING(bytes), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes)));
    Py_DECREF(bytes);
}

}  // namespace

ShownOnExit::ShownOnExit() {
    static const bool hooked = std::atexit(write_unshown_at_exit) == 0;
    (void)hooked;
    if (!unshown) unshown = new std::string;
    ++shown_on_exit_scopes;
}

ShownOnExit::~ShownOnExit() {
    if (--shown_on_exit_scopes == 0) unshown->clear();
}

struct StderrTap::State {
    bool hold = false;
    std::string watched;
    // Where the dropped lines start among those kept for exit: they are kept
    // only while the scope lives.
    std::size_t unshown_from = 0;
    std::string tail;  // the end of what went by, long enough to hold `watched` across writes
    bool seen = false;
    py::list held;
    // The user's sys.stderr, put back when the scope ends (null when sys had none).
    py::object target;

    py::object write(const py::str &text) {
        if (!seen && !watched.empty()) {
            tail += std::string(text);
            seen = tail.find(watched) != std::string::npos;
            if (tail.size() >= watched.size()) tail.erase(0, tail.size() - watched.size() + 1);
        }
        if (hold) held.append(text);
        keep_for_exit(text);
        return py::int_(py::len(text));
    }
};

StderrTap::StderrTap() : state_(std::make_shared<State>()) {
    state_->unshown_from = unshown ? unshown->size() : 0;
    install();
}

StderrTap::StderrTap(std::string watched) : state_(std::make_shared<State>()) {
    state_->hold = true;
    state_->watched = std::move(watched);
    install();
}

void StderrTap::install() {
    state_->target = py::reinterpret_borrow<py::object>(PySys_GetObject("stderr"));  // borrowed, may be null
    std::shared_ptr<State> state = state_;
    py::object writer = py::module_::import("types").attr("SimpleNamespace")();
    writer.attr("write") = py::cpp_function([state](const py::str &text) { return state->write(text); });
    writer.attr("flush") = py::cpp_function([] {});
    if (PySys_SetObject("stderr", writer.ptr()) != 0) throw py::error_already_set();
}

StderrTap::~StderrTap() {
    // Runs while an error may be on its way out: keep it, put sys.stderr back.
    py::error_scope pending;
    if (PySys_SetObject("stderr", state_->target.ptr()) != 0) PyErr_Clear();
    if (!state_->hold && unshown && unshown->size() > state_->unshown_from) unshown->resize(state_->unshown_from);
}

bool StderrTap::saw() const { return state_->seen; }

py::list StderrTap::held() const { return state_->held; }

void StderrTap::pass_on(const py::list &texts) {
    if (texts.empty()) return;
    // A stream that fails to take them costs the lines, not the caller's result.
    run_catching_exception([&] {
        py::object target = py::reinterpret_borrow<py::object>(PySys_GetObject("stderr"));
        for (py::handle text : texts) write_to(target, py::reinterpret_borrow<py::str>(text));
        if (target && !target.is_none() && py::hasattr(target, "flush")) target.attr("flush")();
    });
}

py::list StderrTap::whole_lines(const py::list &texts) {
    py::list lines;
    if (texts.empty()) return lines;
    py::str joined = py::str("").attr("join")(texts);
    Py_ssize_t size = PyUnicode_GET_LENGTH(joined.ptr());
    Py_ssize_t start = 0;
    while (start < size) {
        Py_ssize_t newline = PyUnicode_FindChar(joined.ptr(), '\n', start, size, 1);
        if (newline == -2) throw py::error_already_set();
        Py_ssize_t end = newline < 0 ? size : newline + 1;
        PyObject *line = PyUnicode_Substring(joined.ptr(), start, end);
        if (!line) throw py::error_already_set();
        lines.append(py::reinterpret_steal<py::str>(line));
        start = end;
    }
    return lines;
}

}  // namespace qv
