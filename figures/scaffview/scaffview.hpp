// The model-figure module.
#pragma once

#include "common/module_home.hpp"

namespace scaffview {

const qv::ModuleHome &home();

}  // namespace scaffview
