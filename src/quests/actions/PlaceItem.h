#pragma once

#include "quests/actions/QuestAction.h"
#include "quests/resources/MarkerPreference.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "place item _item_ at _place_" with "marker 1" (an item marker),
// "questmarker 0" (a spawn marker) or "anymarker" (a marker of either
// kind) or nothing (an item marker).
class PlaceItem : public QuestAction<PlaceItem>
{
public:
    static constexpr const char* className = "PlaceItem";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        Symbol placeSymbol;
        int32_t marker = -1;
        MarkerPreference markerPreference = MarkerPreference::Default;
    };

    explicit PlaceItem(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, placeSymbol, marker, markerPreference}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        placeSymbol = data.placeSymbol;
        marker = data.marker;
        markerPreference = data.markerPreference;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    const Symbol& PlaceSymbol() const { return placeSymbol; }
    int32_t Marker() const { return marker; }
    MarkerPreference Preference() const { return markerPreference; }

private:
    Symbol itemSymbol;
    Symbol placeSymbol;
    int32_t marker = -1;
    MarkerPreference markerPreference = MarkerPreference::Default;
};

} // namespace km
