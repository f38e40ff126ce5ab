// Holds the interpreter's cyclic garbage collector off while a function
// builds a large result of new containers: they all stay reachable, and a
// collection midway would only walk them (and everything else alive) again
// and again. The collector's state is restored on every way out.
#pragma once

#include <Python.h>

namespace qv {

class GcPause {
public:
    GcPause() : was_enabled_(PyGC_Disable()) {}
    ~GcPause() {
        if (was_enabled_) PyGC_Enable();
    }
    GcPause(const GcPause &) = delete;
    GcPause &operator=(const GcPause &) = delete;

private:
    int was_enabled_;
};

}  // namespace qv
