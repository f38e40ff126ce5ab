/*
 * Adds the geometry functions to defs: vectors, shells, solids, then scene functions.
 */
#include "glyphcore/geometry/geometry_register.hpp"

namespace glyphcore {

void register_geometry(Definitions &defs) {
    geometry::register_vectors(defs);
    geometry::register_shells(defs);
    geometry::register_solids(defs);
    geometry::register_scene(defs);
}

}  // namespace glyphcore
