// Swaps sys.stderr, for the life of a scope, for a writer of the package's
// own. The OpenSees interpreter writes its warnings through sys.stderr, so
// this is how the package keeps the lines of a call it makes on its own
// behalf off the console, or holds back what the interpreter said about a
// call until it knows whether the user needs to see it. The user's
// sys.stderr is put back on every way out.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

namespace qv {

namespace py = pybind11;

class StderrTap {
public:
    // Drops every line written in the scope (kept for exit only while it
    // lives: see ShownOnExit).
    StderrTap();
    // Holds every line written in the scope (`held`) and notes whether
    // `watched` was among what went by.
    explicit StderrTap(std::string watched);
    ~StderrTap();
    StderrTap(const StderrTap &) = delete;
    StderrTap &operator=(const StderrTap &) = delete;

    bool saw() const;
    // The texts written so far, one per write, in order.
    py::list held() const;

    // Writes `texts` to sys.stderr as it is now, one write each, as if they
    // had been written there in the first place.
    static void pass_on(const py::list &texts);
    // `texts` put together and cut after each "\n" (a line written in
    // pieces is one text); the end without one is a text of its own.
    static py::list whole_lines(const py::list &texts);

    struct State;

private:
    void install();

    std::shared_ptr<State> state_;  // shared with the writer; holds sys.stderr as it was
};

// Keeps, for the life of a scope, a plain copy of every text a tap takes
// and has not given back: OpenSees ends the process with exit() inside some
// eigen analyses, and the lines held back until then are what tells the
// user why. At exit they are written to the C stream stderr, in the order
// they were written. Nothing is kept once the outermost scope ends.
class ShownOnExit {
public:
    ShownOnExit();
    ~ShownOnExit();
    ShownOnExit(const ShownOnExit &) = delete;
    ShownOnExit &operator=(const ShownOnExit &) = delete;
};

}  // namespace qv
