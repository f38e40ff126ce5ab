/*
 * Keeps one shared table of option rows (name, default maker, description) and builds each
 * module's option column from it. shared_option finds a row by name in that table, and its second
 * form copies the row with another default; option_column takes each requested name from the
 * module's own rows first, then gives "title" the module's title default, and otherwise uses the
 * shared row. link_and_style_options is one such column, built once, and joined appends one column
 * to another.
 */
#include "figures/shared/option_vocabulary.hpp"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace figures {

namespace {

// The table is a function-local static, built on the first call and kept for the life of the
// process; every lookup below walks this one table.
const OptionTable &vocabulary() {
    static const OptionTable rows = {
        {"vertical_axis", default_int(3), "the model axis that points up, 1, 2 or 3"},
        {"fig_width", default_int(1000), "figure width in pixels"},
        {"fig_height", default_int(800), "figure height in pixels"},
        {"dt", default_float(0.01), "seconds per animation frame"},
        {"scale_factor", default_int(1), "magnification of the displacements or of the mode shape"},
        {"mode_number", default_int(1), "the mode to draw"},
        {"round_digit", default_int(4), "decimal places of the period and of the mode-shape values"},
        {"draw_wire_shadow", default_bool(true), "draw the grey copy of the undeformed model when True"},
        {"draw_nodes", default_bool(true), "node markers on the elements"},
        {"show_nodes_tag", default_bool(false), "node tag labels"},
        {"show_elemens_tag", default_bool(false), "element tag labels"},
        {"onhover_message", default_bool(false), "hover texts on nodes and elements"},
        {"title", default_str("Quorvane"), "the figure title", true},
        {"nodes_data_tag", default_empty_list(), "node tags that carry user hover texts"},
        {"nodes_data", default_empty_list(), "user hover texts, one per tag of nodes_data_tag"},
        {"elements_data_tag", default_empty_list(), "element tags that carry user hover texts"},
        {"elements_data", default_empty_list(),
         "user hover texts, one per tag of elements_data_tag"},
        {"TCL_datafile", default_str(""),
         "a model data file to read instead of the running model (its format: README, \"The model data file\")"},
        {"recorderfilename", default_str("PloomRecorder.txt"), "the file the analysis steps are recorded in"},
        {"tresholdslist", default_none(),
         "displacement limits that colour the nodes of the zero-length elements: a list of lists\n"
         "    (a flat list fails: 'float' object is not iterable), one list per limit state, such as\n"
         "    [[0.01], [0.05, 0.05]], each holding limits in the order of a node's displacements (ux, uy, uz,\n"
         "    rx, ry, rz; a 0 is not tested); a node takes the colour of the last state it reaches"},
        {"image_type", default_none(), "image format of the download button, such as \"png\" or \"svg\""},
        {"image_filename", default_str("Quorvane"), "name of the downloaded image and base of the HTML file name"},
        {"plot_legends", default_bool(false), "add the legend entries when True"},
        {"show_constrained", default_bool(false), "draw the links from retained to constrained nodes when True"},
        {"not_show_retained_list", default_empty_list(), "retained nodes whose links are not drawn"},
        {"constrained_size", default_int(6), "width of the links and size of their markers"},
        {"Nodes_color_tag", default_empty_list(), "node tags with a colour of their own"},
        {"Nodes_color", default_empty_list(), "colours parallel to Nodes_color_tag, or one colour for all nodes"},
        {"Element_color_tag", default_empty_list(), "element tags with a colour of their own"},
        {"Elements_color", default_empty_list(),
         "colours parallel to Element_color_tag, or one colour for all elements"},
        {"Nodes_Size_tag", default_empty_list(), "node tags with a marker size of their own"},
        {"Nodes_Size", default_empty_list(), "sizes parallel to Nodes_Size_tag, or one whole number for all nodes"},
        {"Elements_width", default_int(3), "line width of the two-node and zero-length elements"},
        {"auto_zoom", default_bool(true), "widen the scene to the displaced model after an update when True"},
    };
    return rows;
}

}  // namespace

// A linear walk with strcmp: when two rows shared a name, the first would be returned. The row is
// returned as a copy, so a caller may change it freely.
OptionRow shared_option(const char *name) {
    for (const auto &row : vocabulary())
        if (std::strcmp(row.name, name) == 0) return row;
    throw std::logic_error(std::string("no shared figure option is named ") + name);
}

// The shared row is copied before its maker is replaced, so the table keeps its own default for
// every other module.
OptionRow shared_option(const char *name, DefaultMaker own_default) {
    OptionRow row = shared_option(name);
    row.make = std::move(own_default);
    return row;
}

OptionTable option_column(std::initializer_list<const char *> names, const char *title_default,
                          const OptionTable &own_rows) {
    OptionTable column;
    for (const char *name : names) {
        const OptionRow *own = nullptr;
        // The walk does not stop at a match, so if `own_rows` held one name twice, the last of
        // those rows would be the one used.
        for (const auto &row : own_rows)
            if (std::strcmp(row.name, name) == 0) own = &row;
        // A module's own row wins even over `title_default`; a null `title_default` leaves "title"
        // with the shared "Quorvane" default. Example: option_column({"title", "dt"}, "Modes")
        // gives a title row whose maker is default_str("Modes"), then the shared dt row with
        // default_float(0.01).
        if (own)
            column.push_back(*own);
        else if (title_default && std::strcmp(name, "title") == 0)
            column.push_back(shared_option(name, default_str(title_default)));
        else
            column.push_back(shared_option(name));
    }
    return column;
}

// Built on the first call and kept; none of these names is "title", so the null title default
// changes nothing, and the column keeps the listed order.
const OptionTable &link_and_style_options() {
    static const OptionTable rows = option_column(
        {"show_constrained", "not_show_retained_list", "constrained_size", "Nodes_color_tag", "Nodes_color",
         "Element_color_tag", "Elements_color", "Nodes_Size_tag", "Nodes_Size", "Elements_width"},
        nullptr);
    return rows;
}

// `first` is taken by value, so the caller's table is left unchanged and the copy, extended with
// `then`, is returned.
OptionTable joined(OptionTable first, const OptionTable &then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace figures
