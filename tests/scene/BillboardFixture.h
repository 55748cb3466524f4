#pragma once

#include "ReaderFixture.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/TextureArchives.h"
#include "scene/ActiveSceneObjectDatabase.h"

namespace km::fixtures {

// A ready content root over a data folder with small sprite archives, and
// the batch shaders registered beside the reader's:
//   504 (nature): record 0 a 64 x 32 still, record 1 four 16 x 16 frames,
//                 record 2 a 32 x 64 still of classic scale (128, -64);
//   505 (nature): record 0 only, two frames;
//   210 (lights) and 201 (animals): record 0 of four frames;
//   199 (editor markers): records 0 to 16, each one 8 x 8 frame.
class BillboardFixture : public ReaderFixture
{
protected:
    static constexpr int32_t natureArchive = 504;
    static constexpr int32_t smallNatureArchive = 505;
    static constexpr int32_t lightArchive = 210;
    static constexpr int32_t animalArchive = 201;
    static constexpr int32_t editorArchive = 199;

    BillboardFixture()
    {
        ActiveSceneObjectDatabase::Reset();
        TextureRecordLayout tall = TextureArchives::Solid(32, 64, 12);
        tall.scaleX = 128;
        tall.scaleY = -64;
        WriteArchive(natureArchive,
                     {TextureArchives::Solid(64, 32, 10), TextureArchives::Animated(4, 16, 16, 20), tall});
        WriteArchive(smallNatureArchive, {TextureArchives::Animated(2, 16, 16, 60)});
        WriteArchive(lightArchive, {TextureArchives::Animated(4, 16, 32, 30)});
        WriteArchive(animalArchive, {TextureArchives::Animated(4, 16, 16, 40)});
        std::vector<TextureRecordLayout> markers;
        for (int32_t r = 0; r <= 16; ++r)
            markers.push_back(TextureArchives::Solid(8, 8, static_cast<uint8_t>(70 + r)));
        WriteArchive(editorArchive, markers);
        const char* batch = "//! property _MainTex 2D white\n"
                            "//! property _BumpMap 2D bump\n"
                            "//! property _EmissionMap 2D black\n"
                            "//! property _EmissionColor Color 0 0 0 1\n"
                            "//! keywords _NORMALMAP _EMISSION\n";
        for (const char* name : {"Korvanmere/BillboardBatch", "Korvanmere/BillboardBatchNoShadows"})
            ShaderLibrary::Register(Shader::Parse(name, batch));
        Root();
    }

    ~BillboardFixture() override
    {
        Jobs::CompleteAll();
        ActiveSceneObjectDatabase::Reset();
    }

    // Replaces the scene by one whose content root never started, so is not ready.
    static void UseUnreadyRoot()
    {
        struct UnreadyRoot : KorvanmereCore
        {
            void Awake() override {}
        };
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        SceneObject::Create(KorvanmereCore::objectName)->AddComponent<UnreadyRoot>();
    }
};

} // namespace km::fixtures
