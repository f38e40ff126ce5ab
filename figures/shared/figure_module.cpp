/*
 * Runs the load shared by every figure module: optional early hook, library aliases, `_kl` bound
 * and called once, `_Logpath`, optional hook, then the `_Glyphcore` names. Entry functions are
 * defined only after all of these are bound.
 */
#include "figures/shared/figure_module.hpp"

#include <pybind11/options.h>

#include "common/logo_path.hpp"

namespace figures {

void load_figure_module(const qv::ModuleHome &home, const FigureModuleBody &body) {
    if (body.before_aliases) body.before_aliases(home);
    // With `name` set this is a from-import, otherwise the whole module is bound.
    for (const LibraryAlias &alias : body.aliases)
        home.bind(alias.global, alias.name ? qv::import_name(alias.module, alias.name)
                                           : qv::import_module(alias.module));
    home.bind("_kl", home.import_from_sibling("_Badgefile", "_KillData"));
    home.call("_kl");
    py::object file = home.file();
    // The first binding still calls `_ospath.dirname`, so a failure there ends the load; the next
    // line then replaces the value.
    home.bind("_Logpath", home.global("_ospath").attr("dirname")(file));
    home.bind("_Logpath", qv::logo_path_beside(file));
    if (body.after_logo_path) body.after_logo_path(home);
    for (const auto &statement : body.glyphcore_imports)
        for (const char *name : statement) home.bind(name, home.import_from_sibling("_Glyphcore", name));
}

void start_figure_module(py::module_ &m, qv::ModuleHome &home, const FigureModuleBody &body,
                         void (*define_entries)(py::module_ &)) {
    // `py::options` restores the earlier setting when it is destroyed, so signatures stay off only
    // for the definitions made before this function returns.
    py::options options;
    options.disable_function_signatures();
    // `home` is set before the body so every binding lands in `m`.
    home = qv::ModuleHome(m);
    load_figure_module(home, body);
    define_entries(m);
}

}  // namespace figures
