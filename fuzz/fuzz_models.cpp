// Reads arbitrary bytes as one model record of "ARCH3D.BSA" (the first two
// bytes pick the model id, so both the early and the later texture
// coordinate forms are read) and builds its mesh: the model must load or
// fail with a message, never read outside the bytes.
#include "classic_data/models/Arch3dFile.h"
#include "engine/Resources.h"
#include "fixtures/BsaWriter.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    if (size < 2)
        return 0;
    const uint32_t id = static_cast<uint32_t>(data[0]) * 8 + (data[1] & 7);
    auto writer = km::fixtures::BsaWriter::Numbers();
    writer.AddNumbered(id, std::vector<uint8_t>(data + 2, data + size));
    km::Resources::Register("ARCH3D.BSA", writer.Build());

    km::Arch3dFile models;
    models.SetCorrections({});
    if (models.Load("ARCH3D.BSA", km::FileUsage::UseMemory, true))
    {
        const km::KMMesh mesh = models.GetMesh(0);
        if (mesh.SubMeshes)
        {
            int32_t vertices = 0;
            for (const auto& subMesh : *mesh.SubMeshes)
                for (const auto& plane : subMesh.Planes)
                    vertices += static_cast<int32_t>(plane.Points.size());
            if (vertices != mesh.TotalVertices)
                __builtin_trap();
        }
    }
    km::Resources::Unregister("ARCH3D.BSA");
    return 0;
}
