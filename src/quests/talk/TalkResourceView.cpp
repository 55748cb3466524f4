/*
 * Turns quest resources into copies that the talk can keep after the quest is gone. Of() picks the
 * view by the resource's actual class, and each of those views takes the symbol name and message
 * ids through the TalkResourceView constructor, so the ids are converted in one place. The person,
 * place and item views do this through the fields member of TalkResourceFields.
 */
#include "quests/talk/TalkResourceView.h"

#include "quests/QuestResource.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "quests/talk/TalkPersonView.h"
#include "quests/talk/TalkPlaceView.h"
#include "rules/items/KorvanmereCoreItem.h"

namespace km {

namespace {

// The quest keeps -1 for "no message", the talk 0.
int32_t TalkMessageID(int32_t id) { return id < 0 ? 0 : id; }

} // namespace

// A resource without a symbol gets an empty name. An id of -1 becomes 0, while an id of 1011 stays
// 1011.
TalkResourceView::TalkResourceView(const QuestResource& resource)
    : symbolName(resource.GetSymbol() ? resource.GetSymbol()->Name() : std::string()),
      infoMessageID(TalkMessageID(resource.InfoMessageID())),
      rumorsMessageID(TalkMessageID(resource.RumorsMessageID()))
{
}

std::shared_ptr<ITalkQuestResource> TalkResourceView::Of(const QuestResource& resource)
{
    if (const auto* person = dynamic_cast<const Person*>(&resource))
        return std::make_shared<TalkPersonView>(*person);
    if (const auto* place = dynamic_cast<const Place*>(&resource))
        return std::make_shared<TalkPlaceView>(*place);
    // An item resource that holds no actual item yet still gets an item view, with nullopt for its
    // name.
    if (const auto* item = dynamic_cast<const Item*>(&resource))
        return std::make_shared<TalkItemView>(*item, item->KorvanmereCoreItem()
                                                         ? std::optional(item->KorvanmereCoreItem()->ItemName())
                                                         : std::nullopt);
    // The fallback must stay last: it accepts whatever the casts above turned down.
    return std::make_shared<TalkResourceView>(resource);
}

} // namespace km
