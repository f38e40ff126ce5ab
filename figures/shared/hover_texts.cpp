#include "figures/shared/hover_texts.hpp"

#include "common/py_compare.hpp"

namespace figures {

py::object filled_hover_texts(const py::object &tags, const py::object &texts) {
    if (qv::equals_empty_list(tags)) return py::list();
    Py_ssize_t wanted = static_cast<Py_ssize_t>(py::len(tags));
    Py_ssize_t have = static_cast<Py_ssize_t>(py::len(texts));
    if (have < wanted) {
        py::list padding;
        for (Py_ssize_t i = have; i < wanted; ++i) padding.append(py::str(""));
        texts.attr("extend")(padding);
    }
    return texts;
}

}  // namespace figures
