#include "figures/shared/option_vocabulary.hpp"
#include "timehistory/liveview/liveview.hpp"

namespace liveview {

namespace {

const char *const kTitle = "Quorvane Liveview";

}  // namespace

const figures::OptionTable &live_figure_options() {
    using figures::shared_option;
    static const figures::OptionTable table = {
        shared_option("vertical_axis"),
        shared_option("draw_wire_shadow"),
        shared_option("fig_width"),
        shared_option("fig_height"),
        shared_option("draw_nodes"),
        shared_option("show_nodes_tag"),
        shared_option("show_elemens_tag"),
        shared_option("onhover_message"),
        shared_option("title", figures::default_str(kTitle)),
        shared_option("image_type"),
        shared_option("image_filename"),
        shared_option("plot_legends"),
        shared_option("show_constrained"),
        shared_option("not_show_retained_list"),
        shared_option("constrained_size"),
        shared_option("Nodes_color_tag"),
        shared_option("Nodes_color"),
        shared_option("Element_color_tag"),
        shared_option("Elements_color"),
        shared_option("Nodes_Size_tag"),
        shared_option("Nodes_Size"),
        shared_option("Elements_width"),
    };
    return table;
}

const figures::OptionTable &live_update_options() {
    using figures::shared_option;
    static const figures::OptionTable table = [] {
        figures::OptionTable rows = {
            shared_option("scale_factor"),
            shared_option("title", figures::default_str(kTitle)),
            shared_option("auto_zoom"),
            shared_option("tresholdslist"),
        };
        // The update wraps its title in the product anchor only where it sets it.
        rows[1].anchored = false;
        return rows;
    }();
    return table;
}

}  // namespace liveview
