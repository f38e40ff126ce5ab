// _isOutsidePlate, _FindSidePlates, _SortPremeterNodes and _meshv.
#include <algorithm>
#include <vector>

#include "common/console.hpp"
#include "common/module_home.hpp"
#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/geometry_register.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/scipy_delaunay.hpp"
#include "glyphcore/geometry/solid_faces_py.hpp"

namespace glyphcore::geometry {

using namespace pybind11::literals;

namespace {

bool combinations_native() {
    static PyObject *itertools_combinations = qv::import_name("itertools", "combinations").release().ptr();
    return home().is_global("_combinations", itertools_combinations);
}

// A solid element read from the interpreter's objects for the native route.
bool read_element(py::handle elenodes, TagTable &tags, SolidElement &element) {
    if (!tags.ids(elenodes.ptr(), element.nodes) || !tags.load_points()) return false;
    element.points = tags.points();
    element.hashes = tags.hashes();
    return true;
}

py::list not_in(py::handle nodes, py::handle excluded) {
    py::list out;
    for (py::handle n : py::iter(nodes))
        if (!qv::contains(excluded, n)) out.append(n);
    return out;
}

// set(a) <= set(b)
py::object set_of(py::handle iterable) {
    PyObject *s = PySet_New(iterable.ptr());
    if (!s) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(s);
}

bool subset_of(py::handle a, py::handle b) { return qv::py_compare(set_of(a), set_of(b), Py_LE); }

// ---- _isOutsidePlate

py::object outside_plate_interpreted(py::object coords, py::object elenodes, py::object plate_nodes) {
    py::list axes[3];
    for (long k = 0; k < 3; ++k)
        for (py::handle n : py::iter(plate_nodes)) {
            py::object point = coords[n];
            axes[k].append(item(point, k));
        }
    py::list lone = not_in(elenodes, plate_nodes);
    py::object shell = home().call("_isShell", axes[0], axes[1], axes[2]);
    py::list answer = qv::list_from(shell);
    if (answer.size() != 2) {
        PyErr_Format(PyExc_ValueError, answer.size() > 2 ? "too many values to unpack (expected 2)"
                                                          : "not enough values to unpack (expected 2, got %zd)",
                     static_cast<Py_ssize_t>(answer.size()));
        throw py::error_already_set();
    }
    py::object normal = answer[1];
    if (qv::py_eq(answer[0], py::bool_(false))) qv::print(elenodes, plate_nodes);
    py::object origin[3] = {item(axes[0], 0), item(axes[1], 0), item(axes[2], 0)};
    int first = 0;
    for (py::handle n : lone) {
        py::object point = coords[n];
        py::list d;
        for (long k = 0; k < 3; ++k) d.append(item(point, k) - origin[k]);
        int side = sign_of(home().call("_DotPrdct", normal, d));
        if (first == 0) first = side;
        else if (side != first) return py::bool_(false);
    }
    return py::bool_(true);
}

py::object outside_plate_py(py::object NodeCoordDict, py::object Elenodes, py::object PlateNodes) {
    if (all_own({"_isShell", "_DotPrdct", "_isParallel", "_VecProduct", "_VecSize"})) {
        TagTable tags(NodeCoordDict);
        SolidElement element;
        std::vector<int> plate;
        if (tags.ids(PlateNodes.ptr(), plate) && read_element(Elenodes, tags, element)) {
            PlateSide side = plate_side(element, plate);
            if (side != PlateSide::NotPlanar) return py::bool_(side == PlateSide::Outside);
            bool lone = std::any_of(element.nodes.begin(), element.nodes.end(), [&](int node) {
                return std::find(plate.begin(), plate.end(), node) == plate.end();
            });
            if (!lone && !plate.empty()) {
                qv::print(Elenodes, PlateNodes);
                return py::bool_(true);
            }
        }
    }
    return outside_plate_interpreted(NodeCoordDict, Elenodes, PlateNodes);
}

// ---- _FindSidePlates

py::list side_plates_interpreted(py::object coords, py::object elenodes) {
    py::list plates;
    for (py::handle combo : home().call("_combinations", elenodes, 3)) {
        py::list nodes = qv::list_from(combo);
        bool covered = false;
        for (py::handle plate : plates)
            if ((covered = subset_of(nodes, plate))) break;
        if (covered) continue;
        py::object c[3] = {coords[nodes[0]], coords[nodes[1]], coords[nodes[2]]};
        if (qv::py_eq(c[0], c[1]) || qv::py_eq(c[0], c[2]) || qv::py_eq(c[1], c[2])) continue;
        // Three nodes on one line span no plane: no plate grows from them.
        if (qv::py_eq(parallel_directions(vec(c[0], c[1]), vec(c[0], c[2])), py::bool_(true))) continue;
        py::list axes[3];
        py::object common[3];
        for (long k = 0; k < 3; ++k) {
            for (const py::object &p : c) axes[k].append(item(p, k));
            bool same = qv::py_eq(axes[k][0], axes[k][1]) && qv::py_eq(axes[k][1], axes[k][2]);
            common[k] = same ? py::object(axes[k][0]) : py::object(py::none());
        }
        py::list plate = qv::list_from(nodes);
        for (py::handle node4 : not_in(elenodes, nodes)) {
            py::object c4 = coords[node4];
            if (qv::py_eq(c4, c[0]) || qv::py_eq(c4, c[1]) || qv::py_eq(c4, c[2])) continue;
            py::object in_plane;
            if (qv::py_eq(item(c4, 0), common[0]) || qv::py_eq(item(c4, 1), common[1]) ||
                qv::py_eq(item(c4, 2), common[2])) {
                in_plane = py::bool_(true);
            } else {
                py::list grown[3];
                for (long k = 0; k < 3; ++k) {
                    grown[k] = qv::list_from(axes[k]);
                    grown[k].append(item(c4, k));
                }
                in_plane = item(home().call("_isShell", grown[0], grown[1], grown[2]), 0);
            }
            if (qv::py_eq(in_plane, py::bool_(true))) plate.append(node4);
        }
        plates.append(plate);
    }
    std::size_t count = plates.size();
    for (std::size_t turn = 0; turn < count; ++turn) {
        py::object plate = plates.attr("pop")(0);
        bool contained = false;
        for (py::handle other : plates)
            if ((contained = subset_of(plate, other))) break;
        if (!contained) plates.append(plate);
    }
    py::list outer;
    for (py::handle plate : plates)
        if (qv::py_eq(home().call("_isOutsidePlate", coords, elenodes, plate), py::bool_(true))) outer.append(plate);
    return outer;
}

py::list side_plates_py(py::object NodeCoordDict, py::object elenodes) {
    if (side_plates_native() && is_list_or_tuple(elenodes.ptr())) {
        if (py::len(elenodes) < 3) return py::list();
        TagTable tags(NodeCoordDict);
        SolidElement element;
        if (read_element(elenodes, tags, element)) {
            py::list out;
            for (const Plate &plate : find_side_plates(element)) out.append(items_at(elenodes, plate));
            return out;
        }
    }
    return side_plates_interpreted(NodeCoordDict, elenodes);
}

// ---- _SortPremeterNodes

// Two nodes at one place: the line through them has no direction.
bool same_place(py::handle coords, py::handle a, py::handle b) {
    py::object pa = coords[a], pb = coords[b];
    for (long k = 0; k < 3; ++k)
        if (!qv::py_eq(item(pa, k), item(pb, k))) return false;
    return true;
}

// ((x1 - x2) ** 2 + (y1 - y2) ** 2 + (z1 - z2) ** 2) ** 0.5
py::object distance_of(py::handle coords, py::handle a, py::handle b) {
    py::object pa = coords[a], pb = coords[b];
    return vec_size(vec(pb, pa));
}

py::list outline_interpreted(py::object coords, py::object plate) {
    auto is_edge = [&](py::handle a, py::handle b) {
        if (same_place(coords, a, b)) return false;
        py::list line;
        line.append(a);
        line.append(b);
        return qv::py_eq(home().global("_isSideLine")(coords, plate, "TwoLineNodes"_a = line), py::bool_(true));
    };
    py::set edge_nodes;
    for (py::handle node1 : py::iter(plate)) {
        py::list others;
        for (py::handle n : py::iter(plate))
            if (qv::py_ne(n, node1)) others.append(n);
        for (py::handle node2 : others) {
            if (!is_edge(node1, node2)) continue;
            edge_nodes.add(node1);
            edge_nodes.add(node2);
        }
    }
    py::list order;
    order.append(qv::list_from(edge_nodes)[0]);
    auto leave = [&](py::handle node) {  // the node and any node at its place
        for (py::handle m : qv::list_from(edge_nodes))
            if (qv::py_eq(m, node) || same_place(coords, m, node)) edge_nodes.attr("discard")(m);
    };
    auto visited = [&](py::handle node) {
        if (qv::contains(order, node)) return true;
        for (py::handle v : order)
            if (same_place(coords, v, node)) return true;
        return false;
    };
    leave(order[0]);
    while (py::len(edge_nodes) > 0) {
        py::object current = order[py::len(order) - 1];
        py::list candidates, distances;
        for (py::handle n : py::iter(plate)) {
            if (!qv::py_ne(n, current) || !is_edge(current, n)) continue;
            candidates.append(n);
            distances.append(distance_of(coords, current, n));
        }
        py::list kept, kept_distances;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (visited(candidates[i])) continue;
            kept.append(candidates[i]);
            kept_distances.append(distances[i]);
        }
        if (kept.size() == 0) {
            print_dead_end(plate);
            break;
        }
        py::object builtins = py::module_::import("builtins");
        py::object least = builtins.attr("min")(kept_distances);
        py::object next = kept[kept_distances.attr("index")(least)];
        order.append(next);
        edge_nodes.attr("remove")(next);
        leave(next);
    }
    order.append(order[0]);
    return order;
}

py::list outline_py(py::object NodeCoordDict, py::object PlateNodes) {
    if (outline_native() && is_list_or_tuple(PlateNodes.ptr())) {
        TagTable tags(NodeCoordDict);
        std::vector<int> plate;
        Outline outline;
        if (tags.ids(PlateNodes.ptr(), plate) && tags.load_points() &&
            sort_outline(tags.points(), tags.hashes(), plate, outline)) {
            if (outline.dead_end) print_dead_end(PlateNodes);
            return items_at(PlateNodes, outline.order);
        }
    }
    return outline_interpreted(NodeCoordDict, PlateNodes);
}

// ---- _meshv

// True while _meshv would reach scipy's own tetrahedralisation through numpy.
bool meshv_native() {
    static PyObject *numpy_array = qv::import_name("numpy", "array").release().ptr();
    static PyObject *numpy_asarray = qv::import_name("numpy", "asarray").release().ptr();
    return home().is_global("_ar", numpy_array) && home().is_global("_asr", numpy_asarray) &&
           scipy_delaunay_native();
}

// Three faces of every tetrahedron (rows of four point indices); a face
// repeated in the same vertex order is kept once: the members of a set of
// index tuples, in the set's order.
py::list unique_faces(const std::vector<int> &tetrahedra) {
    py::set faces;
    for (std::size_t t = 0; t + 3 < tetrahedra.size(); t += 4) {
        const int *v = &tetrahedra[t];
        for (int j = 0; j < 3; ++j) faces.add(py::make_tuple(v[j], v[j + 1], v[(j + 2) % 4]));
    }
    return qv::list_from(faces);
}

// lasttag + n + 1
py::object next_offset(py::handle lasttag, std::size_t n) {
    py::object next = lasttag + py::int_(n);
    return next + py::int_(1);
}

// (x, y, z, I, J, K, next offset) for an integer `lasttag`.
py::tuple meshv_result(py::list columns[3], const py::list &faces, std::size_t n, py::handle lasttag) {
    py::list index[3];
    for (py::handle face : faces)
        for (int k = 0; k < 3; ++k) index[k].append(item(face, k) + lasttag);
    return py::make_tuple(columns[0], columns[1], columns[2], index[0], index[1], index[2], next_offset(lasttag, n));
}

// The native route: the points as scipy reads them, the same Qhull run.
bool meshv_natively(py::handle pts, py::handle lasttag, py::tuple &out) {
    std::vector<Vec3> points;
    if (!PyLong_CheckExact(lasttag.ptr()) || !meshv_native() || !plain_points(pts.ptr(), points) || points.empty())
        return false;
    std::vector<double> flat;
    flat.reserve(points.size() * 3);
    for (const Vec3 &p : points)
        for (int k = 0; k < 3; ++k) flat.push_back(p[k]);
    std::vector<int> tetrahedra;
    if (!scipy_delaunay(flat, 3, tetrahedra)) return false;
    py::list columns[3];
    for (int k = 0; k < 3; ++k)
        for (const Vec3 &p : points) columns[k].append(py::float_(p[k]));
    out = meshv_result(columns, unique_faces(tetrahedra), points.size(), lasttag);
    return true;
}

py::tuple meshv_py(py::object pts, py::object lasttag) {
    py::tuple native;
    if (meshv_natively(pts, lasttag, native)) return native;
    py::object array = home().call("_ar", pts);
    py::object mesh = home().call("_Delaunay", array);
    std::vector<int> tetrahedra;
    for (py::handle s : mesh.attr("simplices").attr("tolist")()) {
        py::list v = py::reinterpret_borrow<py::list>(s);
        for (int j = 0; j < 4; ++j) tetrahedra.push_back(item(v, j).cast<int>());
    }
    py::list points_t = mesh.attr("points").attr("T").attr("tolist")();
    py::list columns[3];
    for (int k = 0; k < 3; ++k) columns[k] = points_t[k];
    py::list faces = unique_faces(tetrahedra);
    std::size_t n = py::len(array);
    if (PyLong_CheckExact(lasttag.ptr())) return meshv_result(columns, faces, n, lasttag);
    py::list index[3];
    py::object rows = home().call("_asr", faces);
    for (int k = 0; k < 3; ++k) {
        py::object column = rows[py::make_tuple(py::slice(py::none(), py::none(), py::none()), k)];
        index[k] = (column + lasttag).attr("tolist")();
    }
    return py::make_tuple(columns[0], columns[1], columns[2], index[0], index[1], index[2], next_offset(lasttag, n));
}

}  // namespace

bool side_plates_native() {
    return all_own({"_isShell", "_isOutsidePlate", "_isParallel", "_VecProduct", "_VecSize", "_DotPrdct"}) &&
           combinations_native();
}

bool outline_native() { return all_own({"_isSideLine", "_NVec", "_VecSize", "_DotPrdct"}); }

bool native_outer_faces(py::handle coords, py::handle elenodes, std::vector<SolidFace> &faces) {
    if (!all_own({"_FindSidePlates", "_SortPremeterNodes"}) || !side_plates_native() || !outline_native() ||
        !is_list_or_tuple(elenodes.ptr()))
        return false;
    TagTable tags(coords);
    SolidElement element;
    if (!read_element(elenodes, tags, element)) return false;
    return solid_outer_faces(element, faces);
}

void print_dead_end(py::handle plate_nodes) { qv::print("error for dis=[]!", plate_nodes); }

void register_solids(Definitions &defs) {
    defs["_isOutsidePlate"] = [](py::module_ &m) {
        m.def("_isOutsidePlate", &outside_plate_py, py::arg("NodeCoordDict"), py::arg("Elenodes"), py::arg("PlateNodes"));
    };
    defs["_FindSidePlates"] = [](py::module_ &m) {
        m.def("_FindSidePlates", &side_plates_py, py::arg("NodeCoordDict"), py::arg("elenodes"));
    };
    defs["_SortPremeterNodes"] = [](py::module_ &m) {
        m.def("_SortPremeterNodes", &outline_py, py::arg("NodeCoordDict"), py::arg("PlateNodes"));
    };
    defs["_meshv"] = [](py::module_ &m) { m.def("_meshv", &meshv_py, py::arg("pts"), py::arg("lasttag") = 0); };
}

}  // namespace glyphcore::geometry
