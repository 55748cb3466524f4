#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "reveal _place_" marks the place's location as discovered on the travel
// map; "reveal _place_ readmap" also notes in the notebook that a map
// showed the way there. Waits while the place is missing.
class RevealLocation : public QuestAction<RevealLocation>
{
public:
    static constexpr const char* className = "RevealLocation";
    struct SaveData_v1
    {
        Symbol placeSymbol;
        bool readMap = false;
    };

    explicit RevealLocation(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {placeSymbol, readMap}; }
    void Restore(const SaveData_v1& data)
    {
        placeSymbol = data.placeSymbol;
        readMap = data.readMap;
    }

    const Symbol& PlaceSymbol() const { return placeSymbol; }
    bool ReadMap() const { return readMap; }

private:
    Symbol placeSymbol;
    bool readMap = false;
};

} // namespace km
