/*
 * Picks the model source for one read and answers the model queries from it. When
 * `_objs.BaseDataObj` is not equal to None that object is the source; otherwise the
 * `openseespy.opensees` module is. For a plain user model, each query reads the object's
 * attributes directly: its `nodeTagsList` and `eleTagsList`, entries of its node and element
 * dictionaries, or a fresh empty list or dict where it holds no such data. Every other source is
 * asked by calling its method of the query's name. Those methods and dictionaries are looked up
 * once per `ModelSource` and cached.
 */
#include "glyphcore/readers/model_source.hpp"

#include "glyphcore/glyphcore.hpp"
#include "common/py_access.hpp"

namespace glyphcore::readers {

namespace {

// Indexed by the `Query` enum, so the order here must match the enum's order, 13 names for 13
// queries.
const char *const kQueryNames[] = {
    "getNodeTags",     "getEleTags",  "nodeCoord",     "getRetainedNodes", "getConstrainedNodes",
    "eleNodes",        "sectionLocation", "eleResponse", "sectionWeight",  "sectionTag",
    "nodeDisp",        "eigen",       "nodeEigenvector",
};

// True when every query of `obj` is the method Meshbook's user model class
// defines (found on its class, neither replaced there nor shadowed on the
// instance, no attribute hook of its own), so that its answers are known:
// they are then read straight from its attributes, as those methods do.
bool is_plain_user_model(py::handle obj) {
    PyTypeObject *type = Py_TYPE(obj.ptr());
    // An attribute hook of the type's own could answer any name differently, so only generic
    // lookup qualifies.
    if (type->tp_getattro != PyObject_GenericGetAttr) return false;
    py::str meshbook = py::str(home().package()) + py::str(".Meshbook");
    // An object without an instance dictionary has nothing to shadow, so that check is skipped.
    PyObject **instance_dict_slot = _PyObject_GetDictPtr(obj.ptr());
    PyObject *instance_dict = instance_dict_slot ? *instance_dict_slot : nullptr;
    for (const char *name : kQueryNames) {
        py::str key(name);
        if (instance_dict) {
            PyObject *shadow = PyDict_GetItemWithError(instance_dict, key.ptr());
            // A failed lookup also counts as not plain; the error is cleared so the caller only
            // sees false.
            if (shadow || PyErr_Occurred()) {
                PyErr_Clear();
                return false;
            }
        }
        // The class entry must be an instance-method wrapper around a builtin function whose name
        // is the query's name and whose module is the package's `Meshbook`; anything else falls
        // back to real calls.
        PyObject *entry = _PyType_Lookup(type, key.ptr());  // borrowed
        if (!entry || !PyInstanceMethod_Check(entry)) return false;
        PyObject *fn = PyInstanceMethod_GET_FUNCTION(entry);
        if (!PyCFunction_Check(fn)) return false;
        py::handle f(fn);
        if (!py::object(f.attr("__name__")).equal(key)) return false;
        if (!py::object(f.attr("__module__")).equal(meshbook)) return false;
    }
    return true;
}

// Takes at most three arguments, the most any query here passes, with no keywords; a null result
// means a Python error, which is rethrown.
py::object call_with(py::handle fn, std::initializer_list<PyObject *> args) {
    PyObject *argv[3];
    std::size_t n = 0;
    for (PyObject *a : args) argv[n++] = a;
    PyObject *result = PyObject_Vectorcall(fn.ptr(), argv, n, nullptr);
    if (!result) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(result);
}

// Strings made once and kept for the life of the process (never released, so
// nothing is left to free after the interpreter has shut down).
PyObject *kept_string(const char *text) {
    // The returned reference is never released, so the interned string lives as long as the
    // process.
    PyObject *s = PyUnicode_InternFromString(text);
    if (!s) throw py::error_already_set();
    return s;
}

}  // namespace

ModelSource::ModelSource(py::object source, bool plain_user_model, bool interpreter)
    : source_(std::move(source)), plain_user_model_(plain_user_model), interpreter_(interpreter) {}

ModelSource ModelSource::choose() {
    py::object user_model = home().global("_objs").attr("BaseDataObj");
    // Compared with Python equality, so an object that compares equal to None also falls back to
    // the interpreter module.
    if (user_model.not_equal(py::none())) {
        bool plain = is_plain_user_model(user_model);
        return ModelSource(user_model, plain, false);
    }
    return ModelSource(py::module_::import("openseespy.opensees"), false, true);
}

py::handle ModelSource::query(Query which) {
    // An empty slot means the name has not been looked up yet. Its AttributeError surfaces at
    // first use, and the bound attribute is reused for later calls.
    py::object &fn = queries_[which];
    if (!fn) fn = source_.attr(kQueryNames[which]);
    return fn;
}

py::handle ModelSource::user_dict(const char *name, py::object &cache) {
    if (!cache) cache = source_.attr(name);
    return cache;
}

py::object ModelSource::getNodeTags() {
    // The attribute object itself is returned, so the caller sees the user model's own list.
    if (plain_user_model_) return source_.attr("nodeTagsList");
    return call_with(query(kGetNodeTags), {});
}

py::object ModelSource::getEleTags() {
    if (plain_user_model_) return source_.attr("eleTagsList");
    return call_with(query(kGetEleTags), {});
}

py::object ModelSource::nodeCoord(py::handle tag) {
    if (plain_user_model_) return qv::item_of(user_dict("nodeCoordDict", node_coords_), tag);
    return call_with(query(kNodeCoord), {tag.ptr()});
}

py::object ModelSource::getRetainedNodes() {
    // A plain user model holds no constraints, so the result is an empty container; it is made
    // fresh on each call.
    if (plain_user_model_) return py::list();
    return call_with(query(kGetRetainedNodes), {});
}

py::object ModelSource::getConstrainedNodes(py::handle tag) {
    if (plain_user_model_) return py::dict();
    return call_with(query(kGetConstrainedNodes), {tag.ptr()});
}

py::object ModelSource::eleNodes(py::handle tag) {
    if (plain_user_model_) return qv::item_of(user_dict("eleNodesDict", ele_nodes_), tag);
    return call_with(query(kEleNodes), {tag.ptr()});
}

py::object ModelSource::sectionLocation(py::handle tag) {
    if (plain_user_model_) return py::list();
    return call_with(query(kSectionLocation), {tag.ptr()});
}

py::object ModelSource::fiberData(py::handle tag) {
    if (plain_user_model_) return py::list();
    static PyObject *section = kept_string("section"), *fiber_data = kept_string("fiberData2");
    return call_with(query(kEleResponse), {tag.ptr(), section, fiber_data});
}

py::object ModelSource::sectionWeight(py::handle tag) {
    if (plain_user_model_) return py::list();
    return call_with(query(kSectionWeight), {tag.ptr()});
}

py::object ModelSource::axis(py::handle tag, int which) {
    if (plain_user_model_) return py::list();
    // `which` must be 0, 1 or 2; for example, axis(tag, 1) calls eleResponse(tag, "yaxis").
    static PyObject *names[3] = {kept_string("xaxis"), kept_string("yaxis"), kept_string("zaxis")};
    return call_with(query(kEleResponse), {tag.ptr(), names[which]});
}

py::object ModelSource::sectionTag(py::handle tag) {
    if (plain_user_model_) return py::list();
    return call_with(query(kSectionTag), {tag.ptr()});
}

py::object ModelSource::nodeDisp(py::handle tag) {
    if (plain_user_model_) return qv::item_of(user_dict("nodeDispDict", node_disps_), tag);
    return call_with(query(kNodeDisp), {tag.ptr()});
}

// There is no plain-user-model branch, so eigen queries always call the source's `eigen`.
py::object ModelSource::eigen(py::handle mode) { return call_with(query(kEigen), {mode.ptr()}); }

py::object ModelSource::eigenDense(py::handle mode) {
    // The solver option is passed before the mode count.
    static PyObject *dense = kept_string("-fullGenLapack");
    return call_with(query(kEigen), {dense, mode.ptr()});
}

py::object ModelSource::eigenSymmBand(py::handle mode) {
    static PyObject *symm_band = kept_string("-symmBandLapack");
    return call_with(query(kEigen), {symm_band, mode.ptr()});
}

py::object ModelSource::nodeEigenvector(py::handle tag, py::handle mode) {
    if (plain_user_model_) {
        // Entries are keyed by the pair, so node 7 of mode 2 is looked up as (7, 2).
        py::tuple key = py::make_tuple(tag, mode);
        return qv::item_of(user_dict("nodeEigenvectorDict", node_vectors_), key);
    }
    return call_with(query(kNodeEigenvector), {tag.ptr(), mode.ptr()});
}

}  // namespace glyphcore::readers
