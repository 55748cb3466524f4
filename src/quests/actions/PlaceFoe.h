#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "place foe _foe_ at _place_ [marker 0]": puts the foe's enemies at a
// spawn marker of the place (any marker without one).
class PlaceFoe : public QuestAction<PlaceFoe>
{
public:
    static constexpr const char* className = "PlaceFoe";
    struct SaveData_v1
    {
        Symbol foeSymbol;
        Symbol placeSymbol;
        int32_t marker = -1;
    };

    explicit PlaceFoe(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {foeSymbol, placeSymbol, marker}; }
    void Restore(const SaveData_v1& data)
    {
        foeSymbol = data.foeSymbol;
        placeSymbol = data.placeSymbol;
        marker = data.marker;
    }

    const Symbol& FoeSymbol() const { return foeSymbol; }
    const Symbol& PlaceSymbol() const { return placeSymbol; }
    int32_t Marker() const { return marker; }

private:
    Symbol foeSymbol;
    Symbol placeSymbol;
    int32_t marker = -1;
};

} // namespace km
