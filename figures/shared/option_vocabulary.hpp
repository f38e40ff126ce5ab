// The option vocabulary of the figure entry functions: a name has the same
// default and meaning wherever it stands, only the title's default differs
// from function to function. Each module writes its own column (the options
// it reads, in its order) from these rows and from rows of its own.
#pragma once

#include <initializer_list>

#include "figures/shared/entry_options.hpp"

namespace figures {

// The row of the shared option `name`; std::logic_error when the vocabulary
// has no such name, which fails the load of the module whose column names it.
OptionRow shared_option(const char *name);

// The same row with this function's own default (the titles).
OptionRow shared_option(const char *name, DefaultMaker own_default);

// A module's option column in the order of `names`: each name is the row of
// that name in `own_rows` when there is one, else the shared row, and
// "title" gets `title_default`.
OptionTable option_column(std::initializer_list<const char *> names, const char *title_default,
                          const OptionTable &own_rows = {});

// The constraint-link and style options, which the figures read last, in
// this order: show_constrained, not_show_retained_list, constrained_size, the
// node colours, the element colours, the node sizes, Elements_width.
const OptionTable &link_and_style_options();

// `first` followed by `then`.
OptionTable joined(OptionTable first, const OptionTable &then);

}  // namespace figures
