#pragma once

#include "classic_data/media/FlcFile.h"
#include "engine/Event.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Texture2D;

// A panel that shows a FLIC animation as its background picture, on real
// time, looping or once (OnAnimEnd is then raised once). The file is read
// from the Movies folder of the read-only assets, else from the classic
// data folder; only bare file names are taken. The reader's frames are
// bottom row first, as textures are, so they are drawn as they are.
// Main thread only.
class FLCPlayer : public Panel
{
public:
    static constexpr const char* moviesFolderName = "Movies";

    FLCPlayer();
    ~FLCPlayer() override;

    FlcFile& FLCFile() { return flcFile; }
    bool Loop = true;
    bool TransparencyEnabled = false;
    bool IsPlaying() const { return isPlaying; }
    const std::shared_ptr<Texture2D>& FLCTexture() const { return flcTexture; }

    void SetTransparentColor(uint8_t r, uint8_t g, uint8_t b);
    // A failed load leaves the player as it was.
    void Load(const std::string& filename);
    // Only when the reader is ready.
    void Start();
    void Stop();

    Event<FLCPlayer*>& OnAnimEnd() { return onAnimEnd; }

    void Update() override;

private:
    FlcFile flcFile;
    std::shared_ptr<Texture2D> flcTexture;
    float nextFrameTime = 0.0f;
    bool isPlaying = false;
    uint8_t tRed = 0, tGreen = 0, tBlue = 0;
    Event<FLCPlayer*> onAnimEnd;
};

} // namespace km
