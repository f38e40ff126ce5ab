/*
 * The opening and closing steps of an entry call. `begin_entry` validates the plotmode, rewrites
 * the logo, resolves the options and builds the style maps, in that order. The output helpers read
 * the size and image options from the resolved dictionary.
 */
#include "figures/shared/entry_call.hpp"

#include "figures/shared/output.hpp"
#include "figures/shared/plotmode.hpp"

namespace figures {

EntryCall begin_entry(const qv::ModuleHome &home, const py::object &plotmode, const py::dict &kwargs,
                      const OptionTable &table, std::initializer_list<int> allowed) {
    // Runs first so a bad plotmode raises before `_kl` writes anything or any option is resolved.
    require_plotmode(plotmode, allowed);
    home.call("_kl");
    EntryCall call;
    call.options = resolve_options(home, kwargs, table);
    // The maps are built from the resolved options, so they need `resolve_options` to have run
    // first.
    call.maps = build_style_maps(call.options);
    return call;
}

// The background is set right after creation, before anything is drawn on the figure.
py::object new_white_figure(const qv::ModuleHome &home, bool widget) {
    py::object fig = new_figure(home, widget);
    fig.attr("update_layout")(py::arg("plot_bgcolor") = "white");
    return fig;
}

void output_dressed_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                           const py::dict &o, const py::object &animation_opts) {
    py::dict config = download_config(o["image_type"], o["image_filename"]);
    output_figure(home, fig, plotmode, o["image_type"], o["image_filename"], config, animation_opts);
}

void dress_and_output(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                      const py::dict &o, const py::object &title, const DressingLook &look) {
    // `fig_width` and `fig_height` come straight from the resolved options. No `animation_opts` is
    // passed, so the default null object is used.
    dress_figure(home, fig, title, o["fig_width"], o["fig_height"], look);
    output_dressed_figure(home, fig, plotmode, o);
}

}  // namespace figures
