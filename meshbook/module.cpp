/*
 * Builds the Meshbook module. It records the module as its home, then adds the holder and model
 * classes before the entry functions.
 */
#include <pybind11/options.h>

#include "meshbook/meshbook.hpp"

namespace meshbook {

namespace {
qv::ModuleHome module_home;
}

const qv::ModuleHome &home() { return module_home; }

}  // namespace meshbook

PYBIND11_MODULE(Meshbook, m) {
    pybind11::options options;
    options.disable_function_signatures();
    meshbook::module_home = qv::ModuleHome(m);
    meshbook::register_user_model(m);
    meshbook::register_data_entry(m);
}
