/*
 * Builds the option tables of the two live-figure entry functions, each once on first use and kept
 * as a function-local static for the life of the process. Both tables list their options in
 * reading order and give each column kTitle. The figure table adds the shared link and style
 * options after its own twelve, while the update table has just four columns.
 */
#include <cstring>

#include "figures/shared/option_vocabulary.hpp"
#include "timehistory/liveview/liveview.hpp"

namespace liveview {

namespace {

const char *const kTitle = "Quorvane Liveview";

}  // namespace

const figures::OptionTable &live_figure_options() {
    static const figures::OptionTable table = figures::joined(
        figures::option_column({"vertical_axis", "draw_wire_shadow", "fig_width", "fig_height", "draw_nodes",
                                "show_nodes_tag", "show_elemens_tag", "onhover_message", "title", "image_type",
                                "image_filename", "plot_legends"},
                               kTitle),
        figures::link_and_style_options());
    return table;
}

const figures::OptionTable &live_update_options() {
    static const figures::OptionTable table = [] {
        // The title row is looked up by name rather than by position, so reordering the four names
        // keeps its anchored flag cleared.
        figures::OptionTable rows =
            figures::option_column({"scale_factor", "title", "auto_zoom", "tresholdslist"}, kTitle);
        // The update wraps its title in the product anchor only where it sets it.
        for (auto &row : rows)
            if (std::strcmp(row.name, "title") == 0) row.anchored = false;
        return rows;
    }();
    return table;
}

}  // namespace liveview
