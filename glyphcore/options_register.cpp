// _TresholdSizer and _SetKWarg.
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/options.hpp"

namespace glyphcore {

// The keyword names here, including the spelling TresholdList, are the ones Python callers must
// use.
void register_options(Definitions &defs) {
    defs["_TresholdSizer"] = [](py::module_ &m) {
        m.def("_TresholdSizer", &threshold_sizer, py::arg("TresholdList"), py::arg("DimNumb"), py::arg("DofNumb"));
    };
    defs["_SetKWarg"] = [](py::module_ &m) {
        m.def("_SetKWarg", &set_kwarg, py::arg("name"), py::arg("KWargsList"), py::arg("defaults"));
    };
}

}  // namespace glyphcore
