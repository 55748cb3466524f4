#pragma once

#include "../ReaderFixture.h"

#include "engine/render/ShaderLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/LogCapture.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/TempDir.h"
#include "scene/ContentReader.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/KorvanmereLocation.h"
#include "scene/towns/RMBLayout.h"
#include "world/buildings/BuildingDirectory.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace km::fixtures {

// The demo data folder that the demo tool builds (once per test program),
// the content root over it with the scene's own shaders and templates, and
// Harrowgate, the demo's 2 × 2 town, laid out as the game lays out a town:
// the location object with its blocks and its building directory.
class DemoTownFixture : public ReaderFixture
{
protected:
    static constexpr const char* HarrowgateName = "Korvanmere/Harrowgate";

    DemoTownFixture()
    {
        ResetTown();
        ContentReader::Register();
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        KorvanmereCore::Settings().SetMyKorvanmerePath(DemoFolder().string());
    }

    ~DemoTownFixture() override
    {
        ResetTown();
        ShaderLibrary::Reset();
    }

    static void ResetTown()
    {
        RMBLayout::ClearLocationCache();
        SceneBuildingServices::Reset();
        SceneObjectHelper::ResetStatics();
        Templates::Reset();
    }

    // The folder holding the demo's VESSA2, shared by the test programs of
    // this build (see SharedDemoData); empty when the tool failed.
    static std::filesystem::path DemoFolder()
    {
        static const std::filesystem::path folder = SharedDemoData(KM_MAKE_DEMO_DATA);
        return folder;
    }

    // Harrowgate laid out under no parent, with its directory; nullptr
    // when it could not be found.
    SceneObject* LayOutHarrowgate()
    {
        KorvanmereCore* core = Root();
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*core);
        LogCapture quiet; // the town's building list is short: logged
        SceneObject* town = SceneObjectHelper::CreateKorvanmereLocationSceneObject(nullptr, HarrowgateName);
        if (town)
            town->AddComponent<BuildingDirectory>()->SetLocation(
                town->GetComponent<KorvanmereLocation>()->Summary().LegacyLocation);
        return town;
    }
};

} // namespace km::fixtures
