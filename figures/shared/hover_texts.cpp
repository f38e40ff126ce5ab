#include "figures/shared/hover_texts.hpp"

#include "common/py_access.hpp"
#include "common/py_compare.hpp"

namespace figures {

py::object filled_hover_texts(const py::object &tags, const py::object &texts) {
    if (qv::equals_empty_list(tags)) return py::list();
    Py_ssize_t wanted = static_cast<Py_ssize_t>(py::len(tags));
    Py_ssize_t have = static_cast<Py_ssize_t>(py::len(texts));
    if (have < wanted) {
        // All the padding in one allocation: a length no memory can hold
        // raises MemoryError before any work, as [""] * n does.
        py::list padding = qv::empty_texts(wanted - have);
        texts.attr("extend")(padding);
    }
    return texts;
}

}  // namespace figures
