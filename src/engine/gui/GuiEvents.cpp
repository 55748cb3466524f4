/*
 * Holds posted input events in one static list, oldest first, until Take hands them over or
 * Discard filters them.
 */
#include "engine/gui/GuiEvents.h"

namespace km {

namespace {

std::vector<GuiEvent>& Waiting()
{
    static std::vector<GuiEvent> events;
    return events;
}

} // namespace

void GuiEvents::Post(const GuiEvent& event) { Waiting().push_back(event); }

std::vector<GuiEvent> GuiEvents::Take()
{
    std::vector<GuiEvent> taken;
    // Events posted while these are handled go into the emptied list.
    taken.swap(Waiting());
    return taken;
}

void GuiEvents::Discard(const std::function<bool(const GuiEvent&)>& taken)
{
    std::vector<GuiEvent>& events = Waiting();
    std::erase_if(events, taken);
}

void GuiEvents::Reset() { Waiting().clear(); }

} // namespace km
