#pragma once

#include "fixtures/models/Arch3dWriter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace km::fixtures {

// Model file units per model unit, and texture coordinate units per texel.
constexpr int32_t ModelUnit = 256;
constexpr int32_t ModelTexel = 16;

// A face of the points on the texture, its stored normal +z.
inline Arch3dWriter::Face FaceOf(std::vector<Arch3dWriter::Point> points, int32_t archive = 140, int32_t record = 0)
{
    Arch3dWriter::Face f;
    f.TextureArchive = archive;
    f.TextureRecord = record;
    f.NZ = 256;
    f.Points = std::move(points);
    return f;
}

inline Arch3dWriter::Model ModelOf(std::vector<Arch3dWriter::Face> faces)
{
    Arch3dWriter::Model m;
    m.Radius = 512;
    m.Faces = std::move(faces);
    return m;
}

} // namespace km::fixtures
