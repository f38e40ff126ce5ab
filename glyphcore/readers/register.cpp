// The readers' place among the module's functions.
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/readers/readers.hpp"

namespace glyphcore {

// Each entry stores, under the Python name, a lambda that defines the function on a module when
// called, with its keyword names and defaults.
void register_readers(Definitions &defs) {
    using namespace readers;
    defs["_GetOpsData"] = [](py::module_ &m) {
        m.def("_GetOpsData", &get_ops_data, py::arg("dataFile"), py::arg("VerticalAxis") = 3);
    };
    defs["_GetOpsDisp"] = [](py::module_ &m) {
        // dataFile defaults to the empty string, which names_no_file reads as querying the model
        // source instead of reading a file.
        m.def("_GetOpsDisp", &get_ops_disp, py::arg("AllDataDict"), py::arg("scale_factor") = 1,
              py::arg("VerticalAxis") = 3, py::arg("dataFile") = "");
    };
    defs["_GetOpsEigens"] = [](py::module_ &m) {
        m.def("_GetOpsEigens", &get_ops_eigens, py::arg("AllDataDict"), py::arg("mode_number"),
              py::arg("round_digit"), py::arg("scale_factor"), py::arg("VerticalAxis") = 3,
              py::arg("dataFile") = "");
    };
}

}  // namespace glyphcore
