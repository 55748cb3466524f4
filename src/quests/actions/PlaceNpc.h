#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "place npc _person_ at _place_ [marker 2]": puts the person at a marker
// of the place (any marker without one) and makes it visible. A destroyed
// person is not placed, nor an individual who is to stay at home (logged).
// The marker is not saved: a restored action places at any marker.
class PlaceNpc : public QuestAction<PlaceNpc>
{
public:
    static constexpr const char* className = "PlaceNpc";
    struct SaveData_v1
    {
        Symbol npcSymbol;
        Symbol placeSymbol;
    };

    explicit PlaceNpc(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {npcSymbol, placeSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        npcSymbol = data.npcSymbol;
        placeSymbol = data.placeSymbol;
    }

    const Symbol& NpcSymbol() const { return npcSymbol; }
    const Symbol& PlaceSymbol() const { return placeSymbol; }
    int32_t Marker() const { return marker; }

private:
    Symbol npcSymbol;
    Symbol placeSymbol;
    int32_t marker = -1;
};

} // namespace km
