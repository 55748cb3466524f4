#pragma once

#include "quests/talk/TalkResourceView.h"

namespace km {

class Person;

// A quest person as the talk reads it, taken when the view is made: who
// it is, whether it is a questor, its home and the place it was sent to.
class TalkPersonView : public TalkResourceFields<ITalkPerson>
{
public:
    explicit TalkPersonView(const Person& person);

    bool IsQuestor() const override { return isQuestor; }
    StaticNPC::NPCData QuestorData() const override { return questorData; }
    bool IsIndividualNPC() const override { return isIndividualNPC; }
    std::string DisplayName() const override { return displayName; }
    int32_t FactionID() const override { return factionID; }
    Genders Gender() const override { return gender; }
    int32_t NameSeed() const override { return nameSeed; }
    int32_t HomeRegionIndex() const override { return homePlace ? homeRegionIndex : -1; }
    std::string HomeRegionName() const override { return homeRegionName; }
    std::string HomeBuildingName() const override { return homeBuildingName; }
    std::optional<TalkSiteDetails> HomePlace() const override { return homePlace; }
    std::optional<TalkSiteDetails> LastAssignedPlace() const override { return lastAssignedPlace; }

private:
    bool isQuestor = false;
    StaticNPC::NPCData questorData;
    bool isIndividualNPC = false;
    std::string displayName;
    int32_t factionID = 0;
    Genders gender = Genders::Male;
    int32_t nameSeed = 0;
    int32_t homeRegionIndex = -1;
    std::string homeRegionName;
    std::string homeBuildingName;
    std::optional<TalkSiteDetails> homePlace;
    std::optional<TalkSiteDetails> lastAssignedPlace;
};

} // namespace km
