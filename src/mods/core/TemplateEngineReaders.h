#pragma once

#include "mods/core/ModTemplateReader.h"

#include <map>
#include <string>

namespace km {

// The template readers of the engine's own components, always known to
// the template reader (whatever else is registered):
// - "MeshFilter": "Vertices" [[x, y, z], ...], optional "Normals" (one per
//   vertex), "UV" ([u, v] per vertex) and "Triangles" (one list of vertex
//   indices per sub-mesh, three per triangle);
// - "MeshRenderer": "Materials", one material asset name of the mod (or
//   null) per slot; a missing material leaves its slot empty (warned);
// - "BoxCollider" ("Center", "Size"), "SphereCollider" ("Center",
//   "Radius"), "CapsuleCollider" ("Center", "Radius", "Height",
//   "Direction" 0-2) and "MeshCollider" ("Convex"; the triangles of the
//   object's MeshFilter, which must come first), each with "IsTrigger".
// Each throws std::runtime_error for values of the wrong shape.
struct TemplateEngineReaders
{
    static const std::map<std::string, ModTemplateReader::ComponentReader>& Readers();
};

} // namespace km
