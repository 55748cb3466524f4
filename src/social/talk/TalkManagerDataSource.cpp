// The talk texts' macros answered by the talk manager.
#include "social/talk/TalkManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "rules/races/RaceTemplate.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

namespace {

using Value = std::optional<std::string>;
using Q = TalkManager::QuestionType;

std::string Internal(const char* key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : std::string(key);
}

std::string RegionName(Genders gender)
{
    if (!KorvanmereCore::HasInstance() || !GameManager::HasInstance() || !GameManager::Instance()->PlayerGPS())
        return {};
    const NameHelper::BankTypes bank = MacroHelper::GetNameBank(GameManager::Instance()->PlayerGPS()->GetRaceOfCurrentRegion());
    return KorvanmereCore::Instance()->NameHelper().FullName(bank, gender);
}

} // namespace

Value TalkManager::TalkManagerDataSource::Name()
{
    if (!manager.greetingNameNPC.empty())
        return manager.greetingNameNPC;
    return MacroHelper::GetRandomFullName();
}

Value TalkManager::TalkManagerDataSource::FemaleName() { return RegionName(Genders::Female); }

Value TalkManager::TalkManagerDataSource::MaleName()
{
    KMRandom::SetSeed(KMRandom::Seed() + 3547);
    std::string name = RegionName(Genders::Male);
    KMRandom::SetSeed(KMRandom::Seed() - 3547);
    return name;
}

Value TalkManager::TalkManagerDataSource::Direction()
{
    const ListItemPtr& item = parent.currentQuestionListItem;
    if (item && (item->questionType == Q::LocalBuilding || item->questionType == Q::Person))
        return manager.GetBuildingCompassDirection(manager.currentKeySubjectBuildingKey);
    return Internal("resolvingError");
}

Value TalkManager::TalkManagerDataSource::DialogHint()
{
    const ListItemPtr& item = parent.currentQuestionListItem;
    if (item && item->questionType == Q::OrganizationInfo)
        return manager.GetOrganizationInfo(*item);
    if (item && item->questionType == Q::LocalBuilding)
        return manager.GetBuildingCompassDirection(manager.currentKeySubjectBuildingKey);
    return Internal("resolvingError");
}

Value TalkManager::TalkManagerDataSource::DialogHint2() { return DialogHint(); }

Value TalkManager::TalkManagerDataSource::Oath()
{
    Races race = parent.npcRace;
    if (race == Races::None && GameManager::HasInstance() && GameManager::Instance()->PlayerGPS())
        race = GameManager::Instance()->PlayerGPS()->GetRaceOfCurrentRegion();
    const int32_t factionRace = RaceTemplate::GetFactionRaceFromRace(race);
    return manager.ExpandRandomTextRecord(201 + (factionRace >= 0 && factionRace <= 7 ? factionRace : 0));
}

Value TalkManager::TalkManagerDataSource::Pronoun()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounShe" : "pronounHe");
}

Value TalkManager::TalkManagerDataSource::Pronoun2()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounHer" : "pronounHim");
}

Value TalkManager::TalkManagerDataSource::Pronoun3()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounHer" : "pronounHis");
}

Value TalkManager::TalkManagerDataSource::Pronoun4()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounHers" : "pronounHis");
}

// The people with work come with the quests.
Value TalkManager::TalkManagerDataSource::PotentialQuestorName() { return Internal("resolvingError"); }

Value TalkManager::TalkManagerDataSource::PotentialQuestorLocation() { return Internal("resolvingError"); }

} // namespace km
