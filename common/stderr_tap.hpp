// Swaps sys.stderr, for the life of a scope, for a writer of the package's
// own. The OpenSees interpreter writes its warnings through sys.stderr, so
// this is how the package keeps the lines of a call it makes on its own
// behalf off the console, or learns what the interpreter said about a call
// that failed. The user's sys.stderr is put back on every way out.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

namespace qv {

namespace py = pybind11;

class StderrTap {
public:
    // Drops every line written in the scope.
    StderrTap();
    // Hands every line on to the user's sys.stderr and notes whether
    // `watched` was among what went by.
    explicit StderrTap(std::string watched);
    ~StderrTap();
    StderrTap(const StderrTap &) = delete;
    StderrTap &operator=(const StderrTap &) = delete;

    bool saw() const;

    struct State;

private:
    void install();

    std::shared_ptr<State> state_;  // shared with the writer; holds sys.stderr as it was
};

}  // namespace qv
