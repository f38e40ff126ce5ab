/*
 * Builds the model figure's option table on the first call and returns that same static table on
 * every later call. The three rows defined here carry a default and a help text. They go with the
 * list of option names to figures::option_column, and its result is joined with the shared link
 * and style options.
 */
#include "figures/scaffview/model_figure.hpp"
#include "figures/shared/option_vocabulary.hpp"

namespace scaffview {

const figures::OptionTable &model_figure_options() {
    using figures::default_bool;
    static const figures::OptionTable own_rows = {
        {"quivers_size", figures::default_none(), "draw the element local axes at this size; None draws none"},
        {"plot_fibers", default_bool(false), "draw the fibers of the sections when True"},
        {"plot_integration_points", default_bool(false), "draw the integration points when True"},
    };
    // The name list also holds the three own rows' names, in the position they take among the
    // other options.
    static const figures::OptionTable table = figures::joined(
        figures::option_column({"vertical_axis", "fig_width", "fig_height", "draw_nodes", "show_nodes_tag",
                                "show_elemens_tag", "onhover_message", "title", "nodes_data_tag", "nodes_data",
                                "elements_data_tag", "elements_data", "TCL_datafile", "image_type", "image_filename",
                                "quivers_size", "plot_fibers", "plot_integration_points", "plot_legends"},
                               "Quorvane", own_rows),
        figures::link_and_style_options());
    return table;
}

}  // namespace scaffview
