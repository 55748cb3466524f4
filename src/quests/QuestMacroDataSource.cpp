/*
 * Answers the macros in quest messages from the state of the parent quest and the player's
 * surroundings. Names are drawn from seeds based on the quest uid, so they repeat at each
 * expansion, while pronouns, home region, clan and direction depend on which resource or place the
 * quest referenced last. That makes the order of expansion matter: the person or place has to be
 * named before the macro that refers to it. Where the quest has no answer, methods fall back to
 * the region, a fixed text or an empty optional.
 */
#include "quests/QuestMacroDataSource.h"

#include "classic_data/world/FactionFile.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/ITextProvider.h"
#include "core/content/NameHelper.h"
#include "engine/Random.h"
#include "magic/effects/VampirismEffect.h"
#include "quests/QuestMachine.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/races/RaceTemplate.h"
#include "social/guilds/Temple.h"
#include "social/talk/TalkManager.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"
#include "utility/KMRandom.h"

#include <array>

namespace km {

namespace {

using FactionIDs = FactionFile::FactionIDs;

// Without a text manager the key itself is shown, so the message still gets some text.
std::string InternalText(const std::string& key)
{
    TextManager* texts = TextManager::Instance();
    return texts ? texts->GetLocalizedText(key, TextCollections::Internal, false) : key;
}

std::string EnumName(FactionIDs id)
{
    switch (id)
    {
    case FactionIDs::Dudud: return "Dudud";
    case FactionIDs::Zen: return "Zen";
    case FactionIDs::Reza: return "Reza";
    case FactionIDs::Iraveth: return "Iraveth";
    case FactionIDs::Vararud: return "Vararud";
    case FactionIDs::Vivorozu: return "Vivorozu";
    case FactionIDs::Varuvuz: return "Varuvuz";
    case FactionIDs::Zazedazi: return "Zazedazi";
    // Rizizero has no case of its own, so any id not listed above also ends up with this name.
    default: return "Rizizero";
    }
}

// The gods a quest names when the player's temple has none of its own, in draw order.
constexpr std::array<FactionIDs, 9> randomGods = {
    FactionIDs::Dudud,   FactionIDs::Zen,     FactionIDs::Reza,     FactionIDs::Iraveth,  FactionIDs::Vararud,
    FactionIDs::Vivorozu, FactionIDs::Varuvuz, FactionIDs::Zazedazi, FactionIDs::Rizizero,
};

Races RaceOfRegion(int32_t region)
{
    // The table counts races from one lower than the Races enum, so an entry of 2 becomes the race
    // with value 3. The index isn't checked here; callers pass it through RegionOrFirst().
    return static_cast<Races>(MapsFile::RegionRaces()[static_cast<size_t>(region)] + 1);
}

} // namespace

int32_t Quest::QuestMacroDataSource::RegionOrFirst()
{
    const int32_t region = IQuestWorld::Current().CurrentRegionIndex();
    return region >= 0 && region < MapsFile::StaticRegionCount ? region : 0;
}

bool Quest::QuestMacroDataSource::LastIsFemale() const
{
    // With no resource referenced yet, or one of another gender, the male text is used.
    const QuestResource* last = parent.LastResourceReferenced();
    return last && last->Gender() == Genders::Female;
}

std::string Quest::QuestMacroDataSource::GenderedText(const char* male, const char* female) const
{
    return InternalText(LastIsFemale() ? female : male);
}

std::string Quest::QuestMacroDataSource::NameOfSeed(uint32_t seed, Genders gender) const
{
    if (!KorvanmereCore::HasInstance())
        return std::string();
    // The seed must be set right before the name is drawn, as the generator is shared and any draw
    // in between would change the name.
    KMRandom::SetSeed(seed);
    // Here the table's value is used as the name bank directly, without the +1 that RaceOfRegion()
    // adds. The bank follows the player's current region, so the same seed can give another name
    // elsewhere.
    const auto bank = static_cast<NameHelper::BankTypes>(MapsFile::RegionRaces()[static_cast<size_t>(RegionOrFirst())]);
    return KorvanmereCore::Instance()->NameHelper().FullName(bank, gender);
}

std::optional<std::string> Quest::QuestMacroDataSource::Name()
{
    KMRandom::SetSeed(static_cast<uint32_t>(parent.UID()));
    return MacroHelper::GetRandomFullName();
}

std::optional<std::string> Quest::QuestMacroDataSource::FemaleName()
{
    return NameOfSeed(static_cast<uint32_t>(parent.UID()), Genders::Female);
}

std::optional<std::string> Quest::QuestMacroDataSource::MaleName()
{
    // The offset keeps the male name from sharing the female name's seed: for uid 1000 the female
    // seed is 1000 and the male seed 4457.
    return NameOfSeed(static_cast<uint32_t>(parent.UID()) + maleNameSeedOffset, Genders::Male);
}

std::optional<std::string> Quest::QuestMacroDataSource::FactionOrderName()
{
    FactionFile::FactionData faction;
    if (!IQuestWorld::Current().GetFactionData(parent.FactionId(), faction))
        return std::nullopt;
    // Drops a leading article, so "The Order" becomes "Order" and the message can supply its own.
    // The search starts and ends at position 0, so "The " later in the name is kept.
    if (faction.name.rfind("The ", 0) == 0)
        return faction.name.substr(4);
    return faction.name;
}

std::optional<std::string> Quest::QuestMacroDataSource::Pronoun()
{
    return GenderedText("pronounHe", "pronounShe");
}

std::optional<std::string> Quest::QuestMacroDataSource::Pronoun2()
{
    return GenderedText("pronounHim", "pronounHer");
}

std::optional<std::string> Quest::QuestMacroDataSource::Pronoun2self()
{
    return GenderedText("pronounHimself", "pronounHerself");
}

std::optional<std::string> Quest::QuestMacroDataSource::Pronoun3()
{
    // The female form shares its key with Pronoun2(), so a translation can't tell the two apart.
    return GenderedText("pronounHis", "pronounHer");
}

std::optional<std::string> Quest::QuestMacroDataSource::Pronoun4()
{
    return GenderedText("pronounHis", "pronounHers");
}

std::optional<std::string> Quest::QuestMacroDataSource::QuestDate()
{
    // The time belongs to the log message last made current on the quest, which
    // QuestLogMessage::DrawTokens() sets before it expands the text. Without one, the macro gets
    // no answer.
    const std::shared_ptr<KorvanmereDateTime> time = parent.GetCurrentLogMessageTime();
    if (!time)
        return std::nullopt;
    return time->DateString();
}

std::optional<std::string> Quest::QuestMacroDataSource::Oath()
{
    // The race is sought in three steps: the first questor that is a Person, then the NPC clicked
    // last, then the people of the region.
    Races race = Races::None;
    bool found = false;
    for (const Symbol& questor : parent.GetQuestors())
        if (const auto* person = dynamic_cast<const Person*>(parent.GetResource(questor)))
        {
            race = person->Race();
            found = true;
            break;
        }
    if (!found)
    {
        const QuestMachine* machine = parent.Machine();
        if (machine && machine->LastNPCClicked())
        {
            race = machine->LastNPCClicked()->race;
            found = true;
        }
    }
    // Also covers a questor whose race is None; in that case the clicked NPC is not asked, since a
    // person was found.
    if (!found || race == Races::None)
        race = RaceOfRegion(RegionOrFirst());
    if (!KorvanmereCore::HasInstance())
        return std::nullopt;
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    if (!provider)
        return std::nullopt;
    // The text id is 201 plus the faction race number, so a number of 3 reads text 204.
    return provider->GetRandomText(201 + RaceTemplate::GetFactionRaceFromRace(race));
}

std::optional<std::string> Quest::QuestMacroDataSource::HomeRegion()
{
    if (const auto* person = dynamic_cast<const Person*>(parent.LastResourceReferenced()))
        return person->HomeRegionName();
    // An empty string still counts as an answer, so the macro vanishes from the text when no
    // person was referenced last.
    return std::string();
}

std::optional<std::string> Quest::QuestMacroDataSource::God()
{
    IQuestWorld& world = IQuestWorld::Current();
    int32_t temple = 0;
    IQuestWorld::Building building;
    // Inside a temple, that building's own faction decides the god. Anywhere else the region's
    // temple is used, and an unknown region leaves 0, which leads to a random god.
    if (world.PlayerContext() == IQuestWorld::PlayerContexts::Interior && world.EnteredBuilding(building) &&
        building.buildingType == KMLocation::BuildingTypes::Temple)
        temple = building.factionId;
    else
    {
        const int32_t region = world.CurrentRegionIndex();
        if (region >= 0 && region < MapsFile::StaticRegionCount)
            temple = MapsFile::RegionTemples()[static_cast<size_t>(region)];
    }
    if (temple != 0 && temple != static_cast<int32_t>(FactionIDs::The_Fighters_Guild))
    {
        try
        {
            return Temple::GetDivineLocalized(temple);
        }
        catch (const std::out_of_range&)
        {
            // A temple faction the player's table cannot lead to a god: any god.
        }
    }
    // This draw doesn't use the quest's seed, so the name may differ from one expansion to the
    // next. Index 0 gives Dudud and index 8 gives Rizizero.
    return EnumName(randomGods[static_cast<size_t>(Random::Range(0, 9))]);
}

std::optional<std::string> Quest::QuestMacroDataSource::Direction()
{
    const auto* place = dynamic_cast<const Place*>(parent.LastPlaceReferenced());
    if (!place || (place->Scope() != Place::Scopes::Local && place->Scope() != Place::Scopes::Remote))
        return InternalText("resolvingError");
    const SiteDetails& site = place->Site();
    TalkManager* talk = TalkManager::Instance();
    const TalkSiteDetails town{site.mapId, site.regionName, site.locationName, site.buildingKey, site.buildingName};
    // A remote place is always described by the direction to its town, even if the player is
    // already there.
    if (place->Scope() == Place::Scopes::Remote)
        return talk->GetLocationCompassDirection(town);
    IQuestWorld::Location here;
    int32_t index = 0;
    // The player is in the same town, so the direction to the building itself is more useful.
    // Towns are compared by name.
    if (IQuestWorld::Current().CurrentLocation(here, index) && here.locationName == site.locationName)
        return talk->GetBuildingCompassDirection(site.buildingKey);
    // A local place in a town the player has left: the town's name comes first, then the
    // separator, then the direction to it.
    return site.locationName + InternalText("comma") + talk->GetLocationCompassDirection(town);
}

std::optional<std::string> Quest::QuestMacroDataSource::VampireNpcClan()
{
    const auto* person = dynamic_cast<const Person*>(parent.LastResourceReferenced());
    if (!person || person->FactionData().type != static_cast<int32_t>(FactionFile::FactionTypes::VampireClan))
        return std::nullopt;
    const Place* home = person->GetHomePlace();
    // The clan follows the region of the person's home; without a home, or with its region unset,
    // the player's current region stands in.
    int32_t region = home ? home->Site().regionIndex : -1;
    if (region == -1)
        region = IQuestWorld::Current().CurrentRegionIndex();
    const int32_t clan = FormulaHelper::GetVampireClan(region);
    const std::string key = VampirismEffect::ClanKey(static_cast<VampireClans>(clan));
    TextManager* texts = TextManager::Instance();
    return texts ? texts->GetText("Races", key) : key;
}

} // namespace km
