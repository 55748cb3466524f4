#include "quests/talk/TalkResourceView.h"

#include "quests/QuestResource.h"

namespace km {

namespace {

// The quest keeps -1 for "no message", the talk 0.
int32_t TalkMessageID(int32_t id) { return id < 0 ? 0 : id; }

} // namespace

TalkResourceView::TalkResourceView(const QuestResource& resource)
    : symbolName(resource.GetSymbol() ? resource.GetSymbol()->Name() : std::string()),
      infoMessageID(TalkMessageID(resource.InfoMessageID())),
      rumorsMessageID(TalkMessageID(resource.RumorsMessageID()))
{
}

} // namespace km
