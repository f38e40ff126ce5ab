/*
 * Adds a small bottom-left annotation linking to `_EventLink`, with the `_Event` text, both
 * escaped.
 */
#include "figures/shared/event_annotation.hpp"

namespace figures {

void add_event_annotation(const qv::ModuleHome &home, const py::object &fig) {
    // `html.escape` also escapes quotes, so a link containing a quote cannot close the
    // single-quoted `href`.
    py::object escape = py::module_::import("html").attr("escape");
    py::str link = escape(py::str(home.global("_EventLink")));
    py::str event = escape(py::str(home.global("_Event")));
    py::str text = py::str("<a href='{}' style='opacity:1'>Current Event: {}</a>").attr("format")(link, event);
    fig.attr("add_annotation")(py::arg("text") = text, py::arg("font") = py::dict(py::arg("size") = 10),
                               py::arg("x") = -0.0, py::arg("y") = 0.0, py::arg("showarrow") = false,
                               py::arg("xref") = "paper", py::arg("yref") = "paper", py::arg("xanchor") = "left",
                               py::arg("yanchor") = "bottom");
}

}  // namespace figures
