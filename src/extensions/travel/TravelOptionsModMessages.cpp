/*
 * Answers messages from other mods, chosen by name: some change the journey or its overlay, others
 * reply with a bool through the callback. Data of an unexpected type is ignored or read as no
 * window, and an unknown name is logged as an error.
 */
#include "extensions/travel/TravelOptionsMod.h"

#include "engine/Log.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <fmt/format.h>

namespace km {
namespace {

// A window named in a message: a plain pointer or a shared one.
IUserInterfaceWindow* WindowOf(const std::any& data)
{
    // The pointer form of any_cast yields null on another type instead of throwing. The type must
    // match exactly, so a shared pointer to a derived window class is not recognised.
    if (const auto* window = std::any_cast<IUserInterfaceWindow*>(&data))
        return *window;
    if (const auto* shared = std::any_cast<std::shared_ptr<IUserInterfaceWindow>>(&data))
        return shared->get();
    return nullptr;
}

} // namespace

void TravelOptionsMod::MessageReceiver(const std::string& message, const std::any& data,
                                       const KMModMessageCallback& callback)
{
    // A sender without a callback gets no reply; otherwise the message name is passed back with
    // the value.
    const auto answer = [&](bool value) {
        if (callback)
            callback(message, std::any(value));
    };
    if (message == PAUSE_TRAVEL)
        CloseOverlayWhenShowing();
    else if (message == NOUISTOP_WINDOW)
        noStopForUIWindow = WindowOf(data);
    else if (message == NOUISTOP_REMOVE)
    {
        // Only the window now registered can be removed, so a late removal of an earlier window
        // leaves its successor in place.
        if (noStopForUIWindow && WindowOf(data) == noStopForUIWindow)
            noStopForUIWindow = nullptr;
    }
    else if (message == IS_TRAVEL_ACTIVE)
        answer(IsTravelActive());
    else if (message == IS_PATH_FOLLOWING)
        answer(IsTravelActive() && !DestinationName);
    else if (message == IS_FOLLOWING_ROAD)
        answer(road);
    else if (message == SHOW_MESSAGE)
    {
        // Empty data is passed over silently, while data of another type is logged.
        const auto* text = std::any_cast<std::string>(&data);
        if (!text && data.has_value())
            Log::Warning(fmt::format("{0}: {1} needs a text, ignored.", "TravelOptions", message));
        else if (text && !text->empty() && travelControlUI)
            travelControlUI->ShowMessage(*text);
    }
    else if (message == HAS_PORT)
    {
        // Another kind of data than a map id is no question to answer.
        if (const auto* mapId = std::any_cast<int32_t>(&data))
            answer(TravelOptionsMapWindow::HasPort(*mapId));
        else
            Log::Warning(fmt::format("{0}: {1} needs a map id, ignored.", "TravelOptions", message));
    }
    else
        Log::Error(fmt::format("{0}: unknown message received ({1}).", "TravelOptions", message));
}

} // namespace km
