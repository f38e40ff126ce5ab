#include "figures/shared/output.hpp"

#include "figures/shared/compact_figure.hpp"
#include "figures/shared/compact_page.hpp"
#include "figures/shared/plotmode.hpp"

namespace figures {

py::dict download_config(const py::object &image_type, const py::object &image_filename) {
    py::dict buttons;
    buttons["format"] = image_type;
    buttons["filename"] = image_filename;
    py::dict config;
    config["toImageButtonOptions"] = buttons;
    config["displaylogo"] = false;
    return config;
}

py::object html_file_name(const py::object &image_filename) {
    int has_dot = PySequence_Contains(image_filename.ptr(), py::str(".").ptr());
    if (has_dot < 0) throw py::error_already_set();
    py::object ospath = py::module_::import("os").attr("path");
    py::tuple parts = ospath.attr("split")(image_filename);
    py::str name = parts[1];
    py::object base = name.attr("partition")(".").attr("__getitem__")(0);
    py::object html = base + py::str(".html");
    py::object folder = parts[0];
    if (!py::bool_(folder)) return html;
    return ospath.attr("join")(folder, html);
}

namespace {

py::object plotly_offline() { return py::module_::import("plotly.offline.offline"); }

// The parameter defaults of `function`, read once per call of a writer.
class Presets {
  public:
    explicit Presets(const py::object &function)
        : parameters_(py::module_::import("inspect").attr("signature")(function).attr("parameters")) {}
    py::object operator()(const char *name) const { return parameters_[name].attr("default"); }

  private:
    py::object parameters_;
};

// plotly's offline `plot` turns the figure into a dictionary and then has the
// HTML writer check that dictionary again from scratch, which for a model of
// tens of thousands of elements costs many seconds. While the module's `_plot`
// is plotly's own, the same page is written from the compact figure without
// that second check: `plot`'s own steps, with its own defaults.
bool write_like_offline_plot(const py::object &plot, const py::object &fig, const py::object &image,
                             py::object filename, const py::dict &config, const py::object &animation_opts) {
    py::object offline = plotly_offline();
    if (!plot.is(offline.attr("plot")) || !plotly_own(fig, "to_dict")) return false;
    const Presets preset(plot);

    if (!py::bool_(filename.attr("endswith")(".html"))) filename = filename + py::str(".html");
    py::dict settings = config ? py::dict(config) : py::dict();
    settings.attr("setdefault")("showLink", preset("show_link"));
    settings.attr("setdefault")("linkText", preset("link_text"));
    py::object layout = fig.attr("layout");
    py::object width = layout.attr("width"), height = layout.attr("height");
    if (width.is_none() || height.is_none() || width.equal(py::str("100%")) || height.equal(py::str("100%")))
        settings.attr("setdefault")("responsive", true);
    PageOptions page;
    page.to_html["config"] = settings;
    page.to_html["auto_play"] = preset("auto_play");
    page.to_html["include_plotlyjs"] = preset("include_plotlyjs");
    page.to_html["include_mathjax"] = preset("include_mathjax");
    page.to_html["post_script"] = offline.attr("build_save_image_post_script")(
        image, preset("image_filename"), preset("image_height"), preset("image_width"), "plot");
    page.to_html["animation_opts"] = animation_opts ? animation_opts : preset("animation_opts");
    page.auto_open = py::bool_(preset("auto_open"));
    write_compact_page(fig, filename, page);
    return true;
}

// plotly's `iplot` with its own steps and defaults, handed the compact
// figure, while the module's `_iplot` is plotly's own.
bool notebook_like_offline_iplot(const py::object &iplot, const py::object &fig, const py::object &image,
                                 const py::object &filename, const py::dict &config,
                                 const py::object &animation_opts) {
    py::object offline = plotly_offline();
    if (!iplot.is(offline.attr("iplot")) || !plotly_own(fig, "to_dict")) return false;
    const Presets preset(iplot);

    py::object ipython = py::module_::import("_plotly_utils.optional_imports").attr("get_module")("IPython");
    if (ipython.is_none()) throw py::import_error("`iplot` can only run inside an IPython Notebook.");
    py::dict settings = py::bool_(config) ? py::dict(config) : py::dict();
    settings.attr("setdefault")("showLink", preset("show_link"));
    settings.attr("setdefault")("linkText", preset("link_text"));
    py::dict figure = compact_figure(fig);
    py::object post_script = offline.attr("build_save_image_post_script")(
        image, filename, preset("image_height"), preset("image_width"), "iplot");
    py::module_::import("plotly.io").attr("show")(
        figure, py::arg("validate") = false, py::arg("config") = settings,
        py::arg("auto_play") = preset("auto_play"), py::arg("post_script") = post_script,
        py::arg("animation_opts") = animation_opts ? animation_opts : preset("animation_opts"));
    return true;
}

// The figure's `show`: plotly's renderers handed the compact figure while
// `show` is plotly's own.
void show_figure(const py::object &fig, const py::dict &config) {
    if (!plotly_own(fig, "show") || !plotly_own(fig, "to_dict")) {
        fig.attr("show")(py::arg("config") = config);
        return;
    }
    py::module_::import("plotly.io").attr("show")(compact_figure(fig), py::arg("validate") = false,
                                                  py::arg("config") = config);
}

// IPython's `display` of a plotly Figure: its `_ipython_display_` shows it
// with plotly's renderers when they render on display, else prints its text.
bool display_like_ipython(const py::object &display, const py::object &fig) {
    if (!plotly_own(fig, "_ipython_display_") || !plotly_own(fig, "to_dict")) return false;
    PyObject *module = PyImport_GetModule(py::str("IPython.display").ptr());
    if (!module) {
        if (PyErr_Occurred()) throw py::error_already_set();
        return false;  // not IPython's display: IPython was never imported
    }
    py::object ipython_display = py::reinterpret_steal<py::object>(module);
    if (!display.is(ipython_display.attr("display"))) return false;
    py::object shell = py::module_::import("IPython.core.interactiveshell").attr("InteractiveShell");
    if (!py::bool_(shell.attr("initialized")())) return false;
    py::object pio = py::module_::import("plotly.io");
    py::object renderers = pio.attr("renderers");
    if (!py::bool_(renderers.attr("render_on_display")) || !py::bool_(renderers.attr("default"))) return false;
    pio.attr("show")(compact_figure(fig), py::arg("validate") = false);
    return true;
}

}  // namespace

void close_widget(const py::object &fig) {
    // A widget was made by the widget library, which is then imported.
    PyObject *module = PyImport_GetModule(py::str("ipywidgets").ptr());
    if (!module) {
        if (PyErr_Occurred()) throw py::error_already_set();
        return;
    }
    py::object widgets = py::reinterpret_steal<py::object>(module);
    if (!py::isinstance(fig, widgets.attr("Widget"))) return;
    fig.attr("close")();
}

void with_widget_closed(const py::object &fig, const std::function<void()> &body) {
    try {
        body();
    } catch (...) {
        {
            // An error the interpreter still holds waits until the widget is closed.
            py::error_scope pending;
            try {
                close_widget(fig);
            } catch (...) {
                // The body's exception says what went wrong; a failed close adds nothing.
            }
            PyErr_Clear();
        }
        throw;
    }
    close_widget(fig);
}

void display_figure(const qv::ModuleHome &home, const py::object &fig) {
    py::object display = home.global("_disp");
    if (!display_like_ipython(display, fig)) display(fig);
}

bool output_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                   const py::object &image_type, const py::object &image_filename, const py::dict &config,
                   const py::object &animation_opts) {
    // The writers' keyword arguments, with `animation_opts` when given.
    auto writer_kwargs = [&](const py::object &filename) {
        py::dict kw;
        kw["image"] = image_type;
        kw["filename"] = filename;
        kw["config"] = config;
        if (animation_opts) kw["animation_opts"] = animation_opts;
        return kw;
    };
    if (plotmode_is(plotmode, {1, 4})) {
        show_figure(fig, config);
    } else if (plotmode_is(plotmode, {2, 5})) {
        py::object iplot = home.global("_iplot");
        if (!notebook_like_offline_iplot(iplot, fig, image_type, image_filename, config, animation_opts))
            iplot(fig, **writer_kwargs(image_filename));
    } else if (plotmode_is(plotmode, {3, 6})) {
        py::object plot = home.global("_plot");
        py::object name = html_file_name(image_filename);
        if (!write_like_offline_plot(plot, fig, image_type, name, config, animation_opts))
            plot(fig, **writer_kwargs(name));
    } else {
        return false;
    }
    return true;
}

}  // namespace figures
