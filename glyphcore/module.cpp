// Loading the drawing module: the library aliases, the user-model holder from
// the sibling Meshbook, the colour list, then the functions in their order.
#include <pybind11/options.h>

#include <stdexcept>
#include <string>

#include "glyphcore/glyphcore.hpp"

namespace glyphcore {

namespace {

qv::ModuleHome module_home;

// The module's functions, in the order in which the module defines them.
const char *const kFunctionOrder[] = {
    "_GetOpsData", "_GetOpsDisp", "_GetOpsEigens", "_SetBoudaries", "_Setzoom", "_PlotIPoints",
    "_PlotFiberSection", "_PlotQuivers", "_PlotNodes", "_UpdateNodes", "_PlotZeroLengthElements",
    "_UpdateZeroLengthElement", "_PlotTwoHeadElements", "_UpdateTwoHeadElements", "_PlotRigids",
    "_UpdatePlotRigids", "_PlotShellElements", "_UpdateShellElements", "_PlotVolumeElements",
    "_UpdateVolumeElements", "_PlotWireShadow", "_PlotLegend", "_Vec", "_VecProduct", "_DotPrdct",
    "_VecSize", "_NVec", "_isSideLine", "_isParallel", "_isShell", "ShellSimplices", "_isOutsidePlate",
    "_FindSidePlates", "_SortPremeterNodes", "_meshv", "_TresholdSizer", "_SetKWarg",
};

const char *const kColours[] = {"magenta", "red",  "blue", "brown",  "yellow", "purple",
                                "Chocolate", "gray", "navy", "black", "orange", "springgreen"};

void bind_libraries(py::module_ &m) {
    m.attr("_Delaunay") = qv::import_name("scipy.spatial", "Delaunay");
    m.attr("_ar") = qv::import_name("numpy", "array");
    m.attr("_asr") = qv::import_name("numpy", "asarray");
    m.attr("_go") = qv::import_module("plotly.graph_objects");
    m.attr("_combinations") = qv::import_name("itertools", "combinations");
    m.attr("_math") = qv::import_module("math");
    m.attr("_pdDataFrame") = qv::import_name("pandas", "DataFrame");
    m.attr("_json") = qv::import_module("json");
    m.attr("_req") = qv::import_module("requests");
    m.attr("_gmtime") = qv::import_name("time", "gmtime");
}

}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace glyphcore

PYBIND11_MODULE(_Glyphcore, m) {
    using namespace glyphcore;
    pybind11::options options;
    options.disable_function_signatures();
    module_home = qv::ModuleHome(m);

    bind_libraries(m);
    m.attr("_objs") = module_home.import_from_sibling("Meshbook", "_objs");
    py::list colours;
    for (const char *name : kColours) colours.append(name);
    m.attr("collist") = colours;

    // Each part of the module adds the definitions of its functions (a
    // `register_*` function per part, declared in glyphcore.hpp).
    Definitions defs;
    register_geometry(defs);
    register_options(defs);
    register_readers(defs);
    register_elements(defs);
    register_overlays(defs);
    // A name without a definition, or a definition left out of the order,
    // fails the load.
    for (const char *name : kFunctionOrder) {
        auto found = defs.find(name);
        if (found == defs.end()) throw std::logic_error(std::string("_Glyphcore: no definition of ") + name);
        found->second(m);
        module_home.remember_own(name);
        defs.erase(found);
    }
    if (!defs.empty())
        throw std::logic_error("_Glyphcore: " + defs.begin()->first + " is missing from the function order");
}
