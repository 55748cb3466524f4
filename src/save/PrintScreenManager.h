#pragma once

#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace km {

// Saves a picture of the screen when the key bound to the PrintScreen action
// is released: at the end of the frame, as a JPEG named after the local time
// ("2026_12_28_16_05_09.jpg", then "_1", "_2" within one second) in the
// screenshot folder, confirmed by a HUD line. Nothing waits on a capture; a
// failed one is logged. Main thread only.
class PrintScreenManager : public Component
{
public:
    static constexpr const char* rootScreenshotsFolder = "Screenshots";
    static constexpr const char* fileExtension = ".jpg";

    // The setting MyKorvanmereCoreScreenshotsPath when it names an existing
    // folder, else "Screenshots" in the persistent data folder (created).
    // Throws when neither is usable. Resolved once.
    const std::filesystem::path& CoreScreenshotsPath();
    void SetCoreScreenshotsPath(std::filesystem::path path) { coreScreenshotsPath = std::move(path); }
    void GetPrintScreenKeyBind();
    int32_t PrintScreenBinding() const { return prtscrBinding; }
    // Starts one capture.
    void TakeScreenshot();
    // "yyyy_MM_dd_HH_mm_ss" of local ticks (DateAndTime_v1).
    static std::string FileStem(int64_t localTicks);
    // The first of stem, stem_1, stem_2 ... whose ".jpg" is not in `folder`.
    static std::string FreeName(const std::filesystem::path& folder, const std::string& stem);

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine Capture();

    std::filesystem::path coreScreenshotsPath;
    int32_t prtscrBinding = 0;
    Connection keyBindsSaved;
};

} // namespace km
