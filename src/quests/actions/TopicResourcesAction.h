#pragma once

#include "quests/actions/ActionLine.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"
#include "social/talk/TalkManager.h"

#include <optional>
#include <string>
#include <vector>

namespace km {

// The frame of the actions on the dialogue topics of a quest's place,
// person and item ("anNPC", "anItem" and the place group named by
// `Derived::placeGroup`), each given or not, saved as those three symbols.
template <typename Derived>
class TopicResourcesAction : public QuestAction<Derived>
{
public:
    using Type = TalkManager::QuestInfoResourceType;
    struct SaveData_v1
    {
        std::optional<Symbol> placeSymbol;
        std::optional<Symbol> npcSymbol;
        std::optional<Symbol> itemSymbol;
    };
    // A resource of the quest that exists, by its name and topic type.
    struct Topic
    {
        std::string name;
        Type type = Type::NotSet;
    };

    explicit TopicResourcesAction(Quest* parentQuest) : QuestAction<Derived>(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match)
    {
        placeSymbol = Given(match, source, Derived::placeGroup);
        npcSymbol = Given(match, source, "anNPC");
        itemSymbol = Given(match, source, "anItem");
        return true;
    }
    SaveData_v1 Save() const { return {placeSymbol, npcSymbol, itemSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        placeSymbol = data.placeSymbol;
        npcSymbol = data.npcSymbol;
        itemSymbol = data.itemSymbol;
    }

    const std::optional<Symbol>& PlaceSymbol() const { return placeSymbol; }
    const std::optional<Symbol>& NpcSymbol() const { return npcSymbol; }
    const std::optional<Symbol>& ItemSymbol() const { return itemSymbol; }

protected:
    // The given place, person and item that the quest has, in that order.
    std::vector<Topic> ExistingTopics() const
    {
        std::vector<Topic> topics;
        const auto add = [&](const std::optional<Symbol>& symbol, Type type) {
            if (symbol && this->parentQuest->GetResource(*symbol))
                topics.push_back({symbol->Name(), type});
        };
        add(placeSymbol, Type::Location);
        add(npcSymbol, Type::Person);
        add(itemSymbol, Type::Thing);
        return topics;
    }

    std::optional<Symbol> placeSymbol;
    std::optional<Symbol> npcSymbol;
    std::optional<Symbol> itemSymbol;

private:
    static std::optional<Symbol> Given(const TextRegex& match, const std::string& source, const char* group)
    {
        const std::string text = ActionLine::Group(match, source, group);
        return text.empty() ? std::nullopt : std::optional<Symbol>(Symbol(text));
    }
};

} // namespace km
