// The register files of the geometry part of the drawing module.
#pragma once

#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

void register_vectors(Definitions &defs);  // _Vec ... _isParallel
void register_shells(Definitions &defs);   // _isShell, ShellSimplices
void register_solids(Definitions &defs);   // _isOutsidePlate, _FindSidePlates, _SortPremeterNodes, _meshv
void register_scene(Definitions &defs);    // _SetBoudaries, _Setzoom

}  // namespace glyphcore::geometry
