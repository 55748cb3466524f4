/*
 * Sets up a game scene with touch controls, so that a benchmark can work on a finished input
 * manager through one object. The content root comes first and resets the engine's shared state;
 * the constructor then registers a sprite sheet and the layout texts as resources, and creates the
 * components that use them. Two engine frames are run along the way, one before the touch manager
 * is added and one after it. Because the state lives in statics, the order of these steps matters.
 */
#pragma once

#include "BenchContentRoot.h"

#include "android/AndroidRegistration.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/RoutineManager.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace km {

// A file of the source tree's built-in resources.
inline std::string ResourceSourceText(const char* file)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The touch controls on a 1280 x 720 phone with the built-in layouts and a
// small sheet of our own; the layouts live in the content root's folders.
class TouchLayoutsBench
{
public:
    TouchLayoutsBench() : content("km-bench-touch-layouts", [](const std::filesystem::path&) {})
    {
        AndroidRegistration::ResetStatics();
        // Read after the content root has set the persistent path, so the cache lands in its
        // temporary folder.
        Paths::SetCachePath(Paths::PersistentDataPath() / "cache");
        KorvanmereCoreApplication::SetMobileProfile(true);
        Screen::SetSize(1280, 720);
        // Four 8 x 8 sprites side by side: the last starts at x = 24 and ends at 32, the sheet's
        // width.
        std::vector<Color32> pixels(32 * 8, Color32{128, 128, 128, 255});
        Resources::Register("linux_buttons.png", Image::EncodePng(32, 8, pixels));
        Resources::RegisterText("linux_buttons.json", R"({"sprites": {
            "button_blank": {"x": 0, "y": 0, "width": 8, "height": 8},
            "knob": {"x": 8, "y": 0, "width": 8, "height": 8},
            "jump": {"x": 16, "y": 0, "width": 8, "height": 8},
            "escape": {"x": 24, "y": 0, "width": 8, "height": 8}}})");
        // The resource key has no extension, while the source file is read with ".json" added.
        for (const char* name : {"default-layout", "gamepad-layout"})
            Resources::RegisterText(std::string("TouchscreenLayouts/") + name,
                                    ResourceSourceText((std::string("TouchscreenLayouts/") + name + ".json").c_str()));
        SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        // Gives the two components above a frame before the touch manager is created.
        Engine::RunFrame(1.0f / 60.0f);
        manager = SceneObject::Create("TouchscreenInputManager")->AddComponent<TouchscreenInputManagerBehaviour>();
        manager->drawControls = false;
        Engine::RunFrame(1.0f / 60.0f);
    }
    // The body runs before the members are destroyed, so the Android statics are reset before the
    // content root resets the engine.
    ~TouchLayoutsBench() { AndroidRegistration::ResetStatics(); }

    bench::BenchContentRoot content;
    TouchscreenInputManagerBehaviour* manager = nullptr;
};

} // namespace km
