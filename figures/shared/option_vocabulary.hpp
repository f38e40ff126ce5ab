// The option vocabulary of the figure entry functions: a name has the same
// default and meaning wherever it stands, only the title's default differs
// from function to function. Each module writes its own column (the options
// it reads, in its order) from these rows and from rows of its own.
#pragma once

#include "figures/shared/entry_options.hpp"

namespace figures {

// The row of the shared option `name`; std::logic_error when the vocabulary
// has no such name, which fails the load of the module whose column names it.
OptionRow shared_option(const char *name);

// The same row with this function's own default (the titles).
OptionRow shared_option(const char *name, DefaultMaker own_default);

}  // namespace figures
