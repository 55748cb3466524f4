/*
 * Hands a movie path to the video player shared through the UI root and draws its current picture
 * over the screen. Play only asks for preparation; the prepareCompleted handler starts the movie,
 * and isLoading bridges the gap so that IsPlaying holds throughout. As the player is shared, a new
 * path or a Stop from one drawer affects the others too. Without a UI root the player is null and
 * Play, Stop and Draw do nothing.
 */
#include "ui/movies/VideoPlayerDrawer.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

VideoPlayer* VideoPlayerDrawer::SharedPlayer()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return nullptr;
    if (auto* player = root->GetComponent<VideoPlayer>())
        return player;
    auto* player = root->sceneObject().AddComponent<VideoPlayer>();
    // Creating the player must not start anything; playback waits for Play.
    player->playOnAwake = false;
    player->SetTargetAudioSource(root->AudioSource());
    return player;
}

VideoPlayerDrawer::VideoPlayerDrawer() : videoPlayer(SharedPlayer())
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    // Chosen once, at construction; a later change of the settings does not reach this drawer.
    // Outside retro mode the member's default, ScaleToFit, stands.
    if (settings.RetroRenderingMode() != 0)
        scaleMode =
            settings.RetroModeAspectCorrection() != 0 ? km::ScaleMode::StretchToFill : km::ScaleMode::ScaleToFit;
}

VideoPlayerDrawer::VideoPlayerDrawer(const std::string& path) : VideoPlayerDrawer()
{
    if (!videoPlayer)
        return;
    if (!VideoPlayer::IsLocalPath(path))
    {
        Log::Error("VideoPlayerDrawer: only local movie files play; refused '" + path + "'.");
        return;
    }
    videoPlayer->SetUrl(path);
}

VideoPlayerDrawer::~VideoPlayerDrawer() = default;

void VideoPlayerDrawer::Play()
{
    if (!videoPlayer || videoPlayer->url().empty())
        return;
    // Set before Prepare, so that a completion raised during that call can clear it without being
    // overwritten.
    isLoading = true;
    // One subscription for the drawer, however often it plays.
    if (!prepared.Connected())
        prepared = videoPlayer->prepareCompleted().Add([this](VideoPlayer* player) {
            isLoading = false;
            player->Play();
        });
    // A refused preparation brings no completion to wait for, so the flag is cleared here and
    // IsPlaying does not stay true.
    if (!videoPlayer->Prepare())
        isLoading = false;
}

void VideoPlayerDrawer::Stop()
{
    isLoading = false;
    if (videoPlayer)
        videoPlayer->Stop();
}

bool VideoPlayerDrawer::IsPlaying() const { return isLoading || (videoPlayer && videoPlayer->isPlaying()); }

void VideoPlayerDrawer::Draw()
{
    // Nothing is drawn while the movie is still being prepared, not even the base component.
    if (!videoPlayer || !videoPlayer->isPlaying())
        return;
    BaseScreenComponent::Draw();
    if (const std::shared_ptr<Texture2D>& picture = videoPlayer->TextureData())
        KorvanmereUI::DrawTexture(Rect(0.0f, 0.0f, static_cast<float>(AScreen::width()),
                                       static_cast<float>(AScreen::height())),
                                  *picture, scaleMode, true);
}

} // namespace km
