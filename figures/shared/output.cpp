#include "figures/shared/output.hpp"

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

bool output_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                   const py::object &image_type, const py::object &image_filename, const py::dict &config) {
    if (plotmode_is(plotmode, {1, 4})) {
        fig.attr("show")(py::arg("config") = config);
    } else if (plotmode_is(plotmode, {2, 5})) {
        home.call("_iplot", fig, py::arg("image") = image_type, py::arg("filename") = image_filename,
                  py::arg("config") = config);
    } else if (plotmode_is(plotmode, {3, 6})) {
        home.call("_plot", fig, py::arg("image") = image_type, py::arg("filename") = html_file_name(image_filename),
                  py::arg("config") = config);
    } else {
        return false;
    }
    return true;
}

}  // namespace figures
