// _isOutsidePlate, _FindSidePlates and _SortPremeterNodes: the plain C++
// route (solid_faces.hpp) while the node tags can be hashed, their
// coordinates are plain numbers and the functions they call are the module's
// own, else the interpreter's route (interpreted_routes.hpp).
#include <algorithm>
#include <vector>

#include "common/console.hpp"
#include "common/module_home.hpp"
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/interpreted_routes.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/solid_faces_py.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

namespace {

// True only while the module's global _combinations is the very object itertools.combinations; the
// looked-up object is kept in a static for the life of the process, so each later call costs only
// the identity check.
bool combinations_native() {
    static PyObject *itertools_combinations = qv::import_name("itertools", "combinations").release().ptr();
    return home().is_global("_combinations", itertools_combinations);
}

// A solid element read from the interpreter's objects for the native route.
bool read_element(py::handle elenodes, TagTable &tags, SolidElement &element) {
    // Node positions are filled first, then the table's points and hashes are copied; a tag the
    // table cannot map or coordinates it cannot load make the whole element fall back to the
    // interpreter route.
    if (!tags.ids(elenodes.ptr(), element.nodes) || !tags.load_points()) return false;
    element.points = tags.points();
    element.hashes = tags.hashes();
    return true;
}

}  // namespace

py::object outside_plate_py(py::object NodeCoordDict, py::object Elenodes, py::object PlateNodes) {
    if (all_own({"_isShell", "_DotPrdct", "_isParallel", "_VecProduct", "_VecSize"})) {
        TagTable tags(NodeCoordDict);
        SolidElement element;
        std::vector<int> plate;
        if (tags.ids(PlateNodes.ptr(), plate) && read_element(Elenodes, tags, element)) {
            // A plate whose nodes span a plane is answered from its side test alone; only the
            // NotPlanar case goes on to the checks below.
            PlateSide side = plate_side(element, plate);
            if (side != PlateSide::NotPlanar) return py::bool_(side == PlateSide::Outside);
            // lone is true when some element node lies outside the plate, for example element
            // nodes {0,1,2,3} with plate {0,1,2} gives true because of node 3.
            bool lone = std::any_of(element.nodes.begin(), element.nodes.end(), [&](int node) {
                return std::find(plate.begin(), plate.end(), node) == plate.end();
            });
            // A non-planar plate that holds every element node prints the element and plate tags
            // and answers True; any other non-planar case is left to the interpreter route.
            if (!lone && !plate.empty()) {
                qv::print(Elenodes, PlateNodes);
                return py::bool_(true);
            }
        }
    }
    return outside_plate_interpreted(NodeCoordDict, Elenodes, PlateNodes);
}

py::list side_plates_py(py::object NodeCoordDict, py::object elenodes) {
    if (side_plates_native() && is_list_or_tuple(elenodes.ptr())) {
        // Fewer than three tags cannot found any plane, so the empty list is returned before the
        // coordinates are read.
        if (py::len(elenodes) < 3) return py::list();
        TagTable tags(NodeCoordDict);
        SolidElement element;
        if (read_element(elenodes, tags, element)) {
            py::list out;
            // Each plate holds positions in the element's node list, so items_at turns them back
            // into the caller's own tag objects.
            for (const Plate &plate : find_side_plates(element)) out.append(items_at(elenodes, plate));
            return out;
        }
    }
    return side_plates_interpreted(NodeCoordDict, elenodes);
}

py::list outline_py(py::object NodeCoordDict, py::object PlateNodes) {
    if (outline_native() && is_list_or_tuple(PlateNodes.ptr())) {
        TagTable tags(NodeCoordDict);
        std::vector<int> plate;
        Outline outline;
        // sort_outline fails when the plate has no edge to start from, and that case is handed to
        // the interpreter route.
        if (tags.ids(PlateNodes.ptr(), plate) && tags.load_points() &&
            sort_outline(tags.points(), tags.hashes(), plate, outline)) {
            // The message is printed before the outline is returned, so output order matches a
            // call made through the interpreter.
            if (outline.dead_end) print_dead_end(PlateNodes);
            return items_at(PlateNodes, outline.order);
        }
    }
    return outline_interpreted(NodeCoordDict, PlateNodes);
}

bool side_plates_native() {
    return all_own({"_isShell", "_isOutsidePlate", "_isParallel", "_VecProduct", "_VecSize", "_DotPrdct"}) &&
           combinations_native();
}

bool outline_native() { return all_own({"_isSideLine", "_NVec", "_VecSize", "_DotPrdct"}); }

bool native_outer_faces(py::handle coords, py::handle elenodes, std::vector<SolidFace> &faces) {
    // Besides the helpers both routes call, the two module functions themselves must be
    // unreplaced, since the caller would otherwise reach them through the module.
    if (!all_own({"_FindSidePlates", "_SortPremeterNodes"}) || !side_plates_native() || !outline_native() ||
        !is_list_or_tuple(elenodes.ptr()))
        return false;
    TagTable tags(coords);
    SolidElement element;
    if (!read_element(elenodes, tags, element)) return false;
    // False here means some face has no edge; the caller then takes the interpreter route.
    return solid_outer_faces(element, faces);
}

void print_dead_end(py::handle plate_nodes) { qv::print("error for dis=[]!", plate_nodes); }

}  // namespace glyphcore::geometry
