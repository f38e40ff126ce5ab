// The shared compact-output steps as a small extension module, so that the
// tests can hand them figures no entry function makes yet (frames, figure
// dictionaries, subclasses).
#include <pybind11/pybind11.h>

#include "figures/shared/compact_figure.hpp"
#include "figures/shared/compact_page.hpp"

namespace py = pybind11;

PYBIND11_MODULE(compact_figure_check, m) {
    m.def("compact_figure", [](py::object fig, bool repeats) { return figures::compact_figure(fig, repeats); },
          py::arg("fig"), py::arg("repeats") = false);
    m.def("compact_traces", [](py::object traces) { return figures::compact_traces(traces); });
    m.def("write_compact_page", [](py::object fig, py::object filename, py::dict to_html, bool auto_open) {
        figures::PageOptions options;
        options.to_html = to_html;
        options.auto_open = auto_open;
        figures::write_compact_page(fig, filename, options);
    });
}
