// The model-entry module: the holder of the one user model object, the model
// object's class and the three entry functions.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"

namespace meshbook {

namespace py = pybind11;

// The module as it loaded; its globals are looked up when functions run.
const qv::ModuleHome &home();

void register_user_model(py::module_ &m);
void register_data_entry(py::module_ &m);

}  // namespace meshbook
