// The talk texts' macros answered by the talk manager.
#include "social/talk/TalkManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "rules/races/RaceTemplate.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

namespace {

using Value = std::optional<std::string>;
using Q = TalkManager::QuestionType;

// Without a text manager the key itself is returned, so a text still appears.
std::string Internal(const char* key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : std::string(key);
}

// Draws a full name from the name bank of the race that lives in the player's current region. It
// is empty while the core, the game manager or the GPS is not there.
std::string RegionName(Genders gender)
{
    if (!KorvanmereCore::HasInstance() || !GameManager::HasInstance() || !GameManager::Instance()->PlayerGPS())
        return {};
    const NameHelper::BankTypes bank = MacroHelper::GetNameBank(GameManager::Instance()->PlayerGPS()->GetRaceOfCurrentRegion());
    return KorvanmereCore::Instance()->NameHelper().FullName(bank, gender);
}

} // namespace

// The fixed name exists only while GetPCGreetingText expands the player's greeting. In all other
// texts this is a random name.
Value TalkManager::TalkManagerDataSource::Name()
{
    if (!manager.greetingNameNPC.empty())
        return manager.greetingNameNPC;
    return MacroHelper::GetRandomFullName();
}

Value TalkManager::TalkManagerDataSource::FemaleName() { return RegionName(Genders::Female); }

// Moves the seed by 3547 for the draw, so a male name starts from another seed than FemaleName
// would use at the same point. The two shifts must stay paired, or each use would push the seed
// further along.
Value TalkManager::TalkManagerDataSource::MaleName()
{
    KMRandom::SetSeed(KMRandom::Seed() + 3547);
    std::string name = RegionName(Genders::Male);
    KMRandom::SetSeed(KMRandom::Seed() - 3547);
    return name;
}

// The topic comes from the snapshot in the context, the direction from the manager's current
// subject. Topics other than local buildings and persons have no direction and get the error text.
Value TalkManager::TalkManagerDataSource::Direction()
{
    const ListItemPtr& item = parent.currentQuestionListItem;
    if (item && (item->questionType == Q::LocalBuilding || item->questionType == Q::Person))
        return manager.GetKeySubjectLocationCompassDirection();
    return Internal("resolvingError");
}

// The hint of the topic; `second` takes the rumour answers of quest topics.
Value TalkManager::TalkManagerDataSource::Hint(bool second)
{
    const ListItemPtr& item = parent.currentQuestionListItem;
    if (!item)
        return Internal("resolvingError");
    // Whatever a hint method throws is caught here, so the macro still gets a text and the rest of
    // the answer can be expanded.
    try
    {
        switch (item->questionType)
        {
        case Q::OrganizationInfo: return manager.GetOrganizationInfo(*item);
        case Q::LocalBuilding: return manager.GetKeySubjectBuildingHint();
        case Q::Person: return manager.GetKeySubjectPersonHint();
        case Q::QuestLocation:
        case Q::QuestPerson:
        case Q::QuestItem: return second ? manager.GetDialogHint2(*item) : manager.GetDialogHint(*item);
        default: return Internal("resolvingError");
        }
    }
    catch (const std::exception& error)
    {
        // A quest person without a place to point at: the hint says so.
        Log::Error(std::string("TalkManager: no hint: ") + error.what());
        return Internal("resolvingError");
    }
}

Value TalkManager::TalkManagerDataSource::DialogHint() { return Hint(false); }

Value TalkManager::TalkManagerDataSource::DialogHint2() { return Hint(true); }

// Uses the partner's race or, if that is None, the race of the current region. Faction races 0 to
// 7 select records 201 to 208, so 3 gives 204, and anything outside that range falls back to 201.
Value TalkManager::TalkManagerDataSource::Oath()
{
    Races race = parent.npcRace;
    if (race == Races::None && GameManager::HasInstance() && GameManager::Instance()->PlayerGPS())
        race = GameManager::Instance()->PlayerGPS()->GetRaceOfCurrentRegion();
    const int32_t factionRace = RaceTemplate::GetFactionRaceFromRace(race);
    return manager.ExpandRandomTextRecord(201 + (factionRace >= 0 && factionRace <= 7 ? factionRace : 0));
}

// Subject form. Any gender but female gives the male word. The context has the questor's gender
// only for work topics, so elsewhere its default decides.
Value TalkManager::TalkManagerDataSource::Pronoun()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounShe" : "pronounHe");
}

// Object form, as in "ask her" or "ask him".
Value TalkManager::TalkManagerDataSource::Pronoun2()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounHer" : "pronounHim");
}

// Possessive before a noun. The female word has the same text key as in Pronoun2, so changing that
// text changes both macros.
Value TalkManager::TalkManagerDataSource::Pronoun3()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounHer" : "pronounHis");
}

// Possessive standing alone. Here the male word is the shared one, with the key that Pronoun3
// uses.
Value TalkManager::TalkManagerDataSource::Pronoun4()
{
    return Internal(parent.potentialQuestorGender == Genders::Female ? "pronounHers" : "pronounHis");
}

// Names the questor chosen so far. GetAnswerText picks the next one only after the answer is
// expanded, so name, place and pronouns in one answer belong together.
Value TalkManager::TalkManagerDataSource::PotentialQuestorName() { return manager.GetQuestorName(); }

Value TalkManager::TalkManagerDataSource::PotentialQuestorLocation() { return manager.GetQuestorLocation(); }

} // namespace km
