// The holder class `_objs` and the user model class `_BaseDataClass`, whose
// methods answer the OpenSees interpreter's model queries from the data the
// user entered.
#include "common/plain_class.hpp"
#include "meshbook/meshbook.hpp"

namespace meshbook {

namespace {

const char *const kHolderDoc =
    "This class stores the generated objects.\n"
    "The drawing module (_Glyphcore) gets the data object from BaseDataObj.";

const char *const kModelDoc =
    "in This Class all BasicData will be gotten from the user\n"
    "\n"
    "nodeTagsList:  List of the nodes tag\n"
    "eleTagsList:   List of the elements tag\n"
    "nodeCoordDict: Dictionary of the nodes coordinate (node:(coordinate))\n"
    "eleNodesDict:  Dictionary of the elements nodes  (element: (nodes))";

// The initializer sets each of these names to None on every new model, and the entry functions
// replace them with entered data.
const char *const kAttributes[] = {"nodeTagsList",        "eleTagsList",     "nodeCoordDict",
                                   "eleNodesDict",        "nodeDispDict",    "nodeEigenvectorDict",
                                   "eigenValuesDict",     "sectionLocationDict", "eleResponseDisct"};

// The list answered by eigen(): the requested mode's eigenvalue once for each
// mode entered up to and including the requested one; readers use the last.
py::list eigen_answer(py::object self, py::object mode_number) {
    py::object values = self.attr("eigenValuesDict");
    py::object keys = values.attr("keys")();
    // Looked up before the loop, so a mode number that was never entered raises KeyError here.
    py::object eigenvalue = values[mode_number];
    py::list answer;
    // Keys run in insertion order and the loop stops at the first one equal to the mode. With
    // modes 1, 2, 3 entered and mode 2 asked, the answer is [v, v], where v is mode 2's
    // eigenvalue.
    for (py::handle mode : keys) {
        answer.append(eigenvalue);
        if (py::reinterpret_borrow<py::object>(mode).equal(mode_number)) break;
    }
    return answer;
}

}  // namespace

void register_user_model(py::module_ &m) {
    py::object module_name = m.attr("__name__");

    // The holder is a class, not an instance: BaseDataObj is a class attribute, starting as None,
    // that the entry functions set to the one model.
    py::object holder = qv::make_plain_class("_objs", kHolderDoc, module_name);
    holder.attr("BaseDataObj") = py::none();
    m.attr("_objs") = holder;

    py::object model = qv::make_plain_class("_BaseDataClass", kModelDoc, module_name);
    qv::add_plain_init(model, [](py::handle self) {
        for (const char *name : kAttributes) py::setattr(self, name, py::none());
    });
    qv::add_method(model, "getNodeTags", [](py::object self) { return self.attr("nodeTagsList"); });
    qv::add_method(model, "getEleTags", [](py::object self) { return self.attr("eleTagsList"); });
    qv::add_method(
        model, "nodeCoord",
        [](py::object self, py::object tag) { return py::object(self.attr("nodeCoordDict")[tag]); },
        py::arg("NodeTag"));
    qv::add_method(
        model, "eleNodes",
        [](py::object self, py::object tag) { return py::object(self.attr("eleNodesDict")[tag]); },
        py::arg("eletag"));
    // The section queries answer an empty list whatever element is asked, as do eleResponse,
    // sectionWeight, sectionTag and getRetainedNodes.
    qv::add_method(
        model, "sectionLocation", [](py::object, py::object) { return py::list(); },
        py::arg("eletag"));
    // Extra positional arguments after the element tag are accepted and ignored.
    qv::add_method(
        model, "eleResponse", [](py::object, py::object, py::args) { return py::list(); },
        py::arg("eletag"));
    qv::add_method(
        model, "nodeDisp",
        [](py::object self, py::object tag) { return py::object(self.attr("nodeDispDict")[tag]); },
        py::arg("NodeTag"));
    // Eigenvectors are keyed by (node tag, mode) tuples, the form EigenData stores them in.
    qv::add_method(
        model, "nodeEigenvector",
        [](py::object self, py::object tag, py::object mode) {
            return py::object(self.attr("nodeEigenvectorDict")[py::make_tuple(tag, mode)]);
        },
        py::arg("NodeTag"), py::arg("mode_number"));
    qv::add_method(model, "eigen", &eigen_answer, py::arg("modeNumber"));
    qv::add_method(
        model, "sectionWeight", [](py::object, py::object) { return py::list(); },
        py::arg("eletag"));
    qv::add_method(
        model, "sectionTag", [](py::object, py::object) { return py::list(); },
        py::arg("eletag"));
    // NodeTag may be omitted, defaulting to the empty string; the answer is empty either way.
    qv::add_method(
        model, "getRetainedNodes", [](py::object, py::object) { return py::list(); },
        py::arg("NodeTag") = py::str(""));
    // Answers an empty dict rather than a list, whatever the tag.
    qv::add_method(
        model, "getConstrainedNodes", [](py::object, py::object) { return py::dict(); },
        py::arg("NodeTag") = py::str(""));
    // Published only after every method is attached. The entry functions look the class up by this
    // name when they create the model.
    m.attr("_BaseDataClass") = model;
}

}  // namespace meshbook
