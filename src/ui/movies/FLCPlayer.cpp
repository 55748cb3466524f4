/*
 * Plays a FLIC animation by copying decoded frames into one texture used as the panel's
 * background. Load must succeed before Start has an effect; Start rewinds and shows the texture,
 * and Update then shows a frame whenever its time has come and has the file decode the next.
 * Timing uses real time, not the scaled game clock.
 */
#include "ui/movies/FLCPlayer.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "ui/movies/MovieNames.h"
#include "ui/root/KorvanmereUI.h"

#include <filesystem>
#include <vector>

namespace km {

FLCPlayer::FLCPlayer()
{
    SetBackgroundTextureLayout(BackgroundLayout::ScaleToFit);
    SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
}

FLCPlayer::~FLCPlayer() = default;

void FLCPlayer::SetTransparentColor(uint8_t r, uint8_t g, uint8_t b)
{
    tRed = r;
    tGreen = g;
    tBlue = b;
}

void FLCPlayer::Load(const std::string& filename)
{
    if (!IsBareMovieName(filename))
    {
        Log::Error("FLCPlayer: '" + filename + "' is not a bare animation file name; nothing is loaded.");
        return;
    }
    // The transparency settings go in before the file is loaded; changing them on the player later
    // has no effect until the next Load.
    flcFile.SetTransparency(TransparencyEnabled);
    flcFile.SetTransparentRed(tRed);
    flcFile.SetTransparentGreen(tGreen);
    flcFile.SetTransparentBlue(tBlue);

    std::filesystem::path path = Paths::AssetsPath() / moviesFolderName / filename;
    std::error_code error;
    // The assets folder wins when it holds the file; the content folder is the fallback. The error
    // code keeps a failed lookup from throwing.
    if (!std::filesystem::exists(path, error) && KorvanmereCore::HasInstance())
        path = std::filesystem::path(KorvanmereCore::Instance()->Vessa2Path()) / filename;
    if (!flcFile.Load(path.string()))
        return;
    // At least one pixel each way, so the texture is never created empty.
    const int32_t width = std::max(1, flcFile.Header().Width);
    const int32_t height = std::max(1, flcFile.Header().Height);
    const uint8_t alpha = TransparencyEnabled ? 0 : 255;
    flcTexture = std::make_shared<Texture2D>(
        width, height,
        std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, alpha}));
    flcTexture->SetFilterMode(KorvanmereUI::FilterModeOfSetting(KorvanmereCore::Settings().MainFilterMode()));
}

void FLCPlayer::Start()
{
    if (!flcFile.ReadyToPlay())
        return;
    flcFile.SetCurrentFrame(0);
    nextFrameTime = Time::realtimeSinceStartup() + flcFile.FrameDelay();
    SetBackgroundTexture(flcTexture);
    isPlaying = true;
}

void FLCPlayer::Stop()
{
    // The loaded file and texture are kept, so Start can play again without another Load.
    isPlaying = false;
    SetBackgroundTexture(nullptr);
}

void FLCPlayer::Update()
{
    Panel::Update();
    // Clearing isPlaying before raising makes the end reported once per run and lets a handler
    // call Start again. The last picture stays up, unlike after Stop.
    if (isPlaying && !Loop && flcFile.CurrentFrame() >= flcFile.Header().NumOfFrames)
    {
        isPlaying = false;
        onAnimEnd.Raise(this);
    }
    const float now = Time::realtimeSinceStartup();
    if (!flcFile.ReadyToPlay() || !flcTexture || !isPlaying || now < nextFrameTime)
        return;
    // Counted from now, not from the missed due time: with a delay of 0.1, a frame due at 1.00 but
    // shown at 1.03 puts the next at 1.13, so late frames are not caught up in a burst.
    nextFrameTime = now + flcFile.FrameDelay();
    const std::vector<KMColor>& frame = flcFile.FrameBuffer();
    // A buffer that does not match the texture's pixel count is not copied, and the previous
    // picture stays.
    if (static_cast<int32_t>(frame.size()) == flcTexture->width() * flcTexture->height())
    {
        std::vector<Color32> pixels(frame.size());
        for (size_t i = 0; i < frame.size(); ++i)
            pixels[i] = Color32{frame[i].R, frame[i].G, frame[i].B, frame[i].A};
        flcTexture->SetPixels32(std::move(pixels));
    }
    flcFile.BufferNextFrame(-1);
}

} // namespace km
