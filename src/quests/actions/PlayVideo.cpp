/*
 * Builds a movie's file name from the number in the line and, when updated, opens a player window
 * for it on top of the user interface.
 */
#include "quests/actions/PlayVideo.h"

#include "engine/Log.h"
#include "quests/actions/ActionLine.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"

#include <exception>

namespace km {

std::string PlayVideo::VideoNameOf(const std::string& number)
{
    // The size limit also protects the padding below, where 4 - size would wrap around for longer
    // numbers. An empty result makes Configure refuse the line.
    if (number.empty() || number.size() > 4)
        return {};
    // "12" is padded to "0012" between prefix and suffix.
    return vidPrefix + std::string(4 - number.size(), '0') + number + vidSuffix;
}

bool PlayVideo::Configure(const std::string& source, const TextRegex& match)
{
    try
    {
        videoName = VideoNameOf(ActionLine::Group(match, source, "vidNum"));
        if (videoName.empty())
            return false;
        Log::Warning("vid name: " + videoName);
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("PlayVideo.Create() failed with exception: ") + error.what());
        return false;
    }
}

void PlayVideo::Update(Task& /*caller*/)
{
    // Completing first means that every early return below, and a failed window too, leaves the
    // action done, so the movie is tried only once.
    SetComplete();
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    // std::any keeps the exact type it is given, so the pointer is held as the interface type that
    // a reader has to name.
    IUserInterfaceManager* manager = &root->UserInterfaceManager();
    std::shared_ptr<IUserInterfaceWindow> window;
    try
    {
        window = UIWindowFactory::GetInstanceWithArgs(UIWindowType::VidPlayer,
                                                      {std::any(manager), std::any(videoName)});
    }
    catch (const std::exception& error)
    {
        Log::Error("The quest movie " + videoName + " cannot play: " + error.what());
        return;
    }
    if (!window)
        return;
    // The flag is set before the window is pushed; a window of another class is pushed unchanged.
    if (auto* player = dynamic_cast<KorvanmereVidPlayerWindow*>(window.get()))
        player->EndOnAnyKey = false;
    manager->PushWindow(window);
}

} // namespace km
