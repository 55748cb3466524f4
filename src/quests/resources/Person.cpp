/*
 * Turns a person line of a quest script into a concrete character with faction, race, gender, name
 * and home. SetResource reads the options, lets one of the Setup methods fill factionData, derives
 * the rest from that record and ends in AssignHome, which adds a place to the quest. The person
 * holds its places by symbol and looks them up through parentQuest. Tick puts a generated person
 * into its home once the player stands there, unless it has been placed before. Saves keep the
 * faction by id, and a restore reads the record again.
 */
#include "quests/resources/Person.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/Random.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/resources/WallClockMillisecond.h"
#include "quests/resources/Place.h"
#include "rules/races/RaceTemplate.h"
#include "text/TextRegex.h"
#include "text/tables/Table.h"
#include "utility/KMRandom.h"

#include <array>
#include <fmt/format.h>
#include <stdexcept>

namespace km {

namespace {

// Faction types and ids the choice of a person reads.
constexpr int32_t typeVorai = 0;
constexpr int32_t typeIndividual = 4;
constexpr int32_t typeVampireClan = 6;
constexpr int32_t typeProvince = 7;
constexpr int32_t typeWitchesCoven = 8;
constexpr int32_t typeTemple = 9;
constexpr int32_t typeKnightlyGuard = 10;
constexpr int32_t typeMagicUser = 11;
constexpr int32_t typeGeneric = 12;
constexpr int32_t typeThieves = 13;
constexpr int32_t typeCourts = 14;
constexpr int32_t typePeople = 15;
constexpr int32_t theMerchants = 510;
constexpr int32_t theMagesGuild = 40;
constexpr int32_t theThievesGuild = 42;
constexpr int32_t genericTemple = 450;
constexpr int32_t genericKnightlyOrder = 844;
constexpr int32_t randomNoble = 242;
constexpr int32_t femaleOnlyFaction = 512;
constexpr std::array<int32_t, 10> knightlyOrders = {368, 408, 409, 410, 411, 413, 414, 415, 416, 417};

// A table cell as an integer; an empty cell gives the fallback.
int32_t CellOr(const Table& table, const std::string& column, const std::string& key, int32_t fallback)
{
    const std::string& cell = table.GetValue(column, key);
    return cell.empty() ? fallback : Parser::ParseInt(cell);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

Person::Person(Quest* quest) : PlacedQuestResource(quest) {}

Person::Person(Quest* quest, const std::string& line) : PlacedQuestResource(quest)
{
    SetResource(line);
}

int32_t Person::GetIndividualFactionID(const Quest* quest, const std::string& name)
{
    const Table& table = QuestMachine::TablesOf(quest).FactionsTable();
    if (!table.HasValue(name))
    {
        Log::Error(fmt::format("Could not find individualNPCName {0}", name));
        return -1;
    }
    // An empty p3 reads as id 0, for which GetFactionData gives an empty record, while -1 is kept
    // for a name the table does not have.
    return CellOr(table, "p3", name, 0);
}

FactionFile::FactionData Person::GetFactionData(int32_t factionId)
{
    FactionFile::FactionData data;
    if (factionId == 0)
        return data;
    if (!IQuestWorld::Current().GetFactionData(factionId, data))
        throw std::runtime_error(fmt::format("Could not find faction data for FactionID {0}", factionId));
    return data;
}

void Person::SetResource(const std::string& line)
{
    QuestResource::SetResource(line);
    static const TextRegex declaration(R"((Person|person) (?<symbol>[a-zA-Z0-9'_.-]+))");
    if (!declaration.Search(line))
        return;
    symbol = Symbol(std::string(declaration.Group(line, "symbol")));

    // Each match fills one alternative, so the options may stand in any order in the line. When an
    // option occurs twice, the later one wins.
    static const TextRegex options(
        R"(named (?<individualNPCName>[a-zA-Z0-9'_.-]+)|face (?<faceIndex>\d+)|)"
        R"((factionType|factiontype) (?<factionType>[a-zA-Z0-9'_.-]+)|faction (?<factionAlliance>[a-zA-Z0-9'_.-]+)|)"
        R"(group (?<careerAlliance>[a-zA-Z0-9'_.-]+)|(?<gender>female|male)|(?<locationScope>local|remote)|)"
        R"((?<atHome>(atHome|athome)))");
    std::string individualName, factionType, factionAlliance, careerAlliance, gender, scope;
    bool atHome = false;
    options.ForEachMatch(line, [&] {
        const auto take = [&](const char* group, std::string& into) {
            if (options.Participated(group))
                into = std::string(options.Group(line, group));
        };
        take("individualNPCName", individualName);
        take("factionType", factionType);
        take("factionAlliance", factionAlliance);
        take("careerAlliance", careerAlliance);
        take("gender", gender);
        take("locationScope", scope);
        if (options.Participated("faceIndex"))
            Parser::ParseInt(options.Group(line, "faceIndex"));
        atHome = atHome || options.Participated("atHome");
    });

    // The first filled option in this order decides, and the others that name a faction are
    // ignored: a line with both "named" and "group" sets up the individual. With none of the four
    // there is no one to create.
    if (!individualName.empty())
        SetupIndividual(individualName);
    else if (!careerAlliance.empty())
        SetupCareer(careerAlliance);
    else if (!factionType.empty())
        SetupFactionType(factionType);
    else if (!factionAlliance.empty())
        SetupFactionAlliance(factionAlliance);
    else
        throw std::runtime_error(fmt::format("Person resource could not identify NPC from line {0}", line));

    IQuestWorld& world = IQuestWorld::Current();
    race = RaceTemplate::GetRaceFromFactionRace(factionData.race);
    // A faction race that maps to none takes the race of the current region. The name bank comes
    // from the world in both cases, so it need not match the race.
    if (race == Races::None)
        race = world.CurrentRegionRace();
    nameBank = world.CurrentNameBank();
    // A questor already has the gender of the clicked NPC, so the gender option and the draw are
    // left to the others.
    if (!isQuestor)
    {
        if (gender == "female")
            npcGender = Genders::Female;
        else if (gender == "male")
            npcGender = Genders::Male;
        else
            npcGender = Random::value() < 0.5f ? Genders::Male : Genders::Female;
    }
    faceIndex = Random::Range(0, faceCount);

    // This has to follow the gender choice, since it overrides the option, the draw and even a
    // questor's gender. It must stay ahead of the name, which is built from npcGender.
    if (factionData.type == typeWitchesCoven || factionData.id == femaleOnlyFaction)
        npcGender = Genders::Female;
    // Vorai and individuals go by the name in their record. The id test matters because typeVorai
    // is 0: an empty record whose type reads 0 would pass the type test and lend its name.
    if ((factionData.type == typeVorai || factionData.type == typeIndividual) && factionData.id != 0)
        displayName = factionData.name;
    else
    {
        // -1 means that there is no seed yet; a questor brings that of the clicked NPC. The
        // generator is seeded right before the name is built, as a KMRandom draw in between could
        // change the name that belongs to the seed.
        if (nameSeed == -1)
            nameSeed = WallClockMillisecond();
        KMRandom::srand(nameSeed);
        if (KorvanmereCore* core = KorvanmereCore::Instance())
            displayName = core->NameHelper().FullName(nameBank, npcGender);
    }

    AssignHome(scope);
    isIndividualAtHome = atHome;
    Log::Message(fmt::format("Created NPC {0} with FactionID #{1}.", displayName, factionData.id));
}

void Person::SetupIndividual(const std::string& name)
{
    const int32_t id = GetIndividualFactionID(parentQuest, name);
    if (id == -1)
    {
        Log::Error(fmt::format("SetupIndividualNPC() failed to setup {0}", name));
        return;
    }
    FactionFile::FactionData data = GetFactionData(id);
    // The record is tested before any field is set, so a name that belongs to a group of people
    // throws and leaves the person unchanged.
    if (data.type != typeVorai && data.type != typeIndividual)
        throw std::runtime_error(
            fmt::format("Named NPC {0} with FactionID {1} is not an individual NPC or Vorai", name, id));
    factionTableKey = name;
    isIndividualNPC = true;
    factionData = std::move(data);
}

bool Person::SetupQuestor()
{
    QuestMachine* machine = QuestMachine::Instance();
    const std::optional<StaticNPC::NPCData>& clicked =
        machine ? machine->LastNPCClicked() : std::optional<StaticNPC::NPCData>{};
    if (!clicked)
    {
        Log::Error(fmt::format("Quest Person _{0}_ is expecting a Questor NPC, but one has not been clicked. "
                               "Proceeding with a virtual NPC so quest will compile.",
                               symbol ? symbol->Name() : ""));
        return false;
    }
    // The data is copied, so a later click on someone else does not change this questor. Faction,
    // seed and gender all come from the clicked NPC, and SetResource then builds the name from
    // that seed.
    questorData = *clicked;
    isQuestor = true;
    factionData = GetFactionData(questorData.factionID);
    nameSeed = questorData.nameSeed;
    npcGender = questorData.gender;
    return true;
}

void Person::SetupCareer(const std::string& group)
{
    // The length test must come first, because std::equal reads as many characters from the
    // literal as group has. Upper and lower case both count. When no NPC was clicked, SetupQuestor
    // gives false and the word is looked up in the table like any other career.
    if (group.size() == 7 && std::equal(group.begin(), group.end(), "questor", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        }) && SetupQuestor())
        return;
    const int32_t id = CareerFactionId(group);
    if (id == -1)
    {
        Log::Error(fmt::format("SetupCareerAllianceNPC() failed to setup {0}", group));
        return;
    }
    // Kept for AssignHome, which reads the same row again to choose a building type.
    factionTableKey = group;
    factionData = GetFactionData(id);
}

void Person::SetupFactionType(const std::string& typeName)
{
    const int32_t id = FactionTypeFactionId(typeName);
    if (id == -1)
    {
        Log::Error(fmt::format("SetupFactionTypeNPC() failed to setup {0}", typeName));
        return;
    }
    factionTableKey = typeName;
    factionData = GetFactionData(id);
}

void Person::SetupFactionAlliance(const std::string& name)
{
    // The lookup is the one used for individuals, but the record may be of any type and
    // isIndividualNPC stays false, so this person does get a home.
    const int32_t id = GetIndividualFactionID(parentQuest, name);
    if (id == -1)
    {
        Log::Error(fmt::format("SetupFactionAllianceNPC() failed to setup {0}", name));
        return;
    }
    factionTableKey = name;
    factionData = GetFactionData(id);
}

int32_t Person::CareerFactionId(const std::string& group) const
{
    const Table& table = QuestMachine::TablesOf(parentQuest).FactionsTable();
    if (!table.HasValue(group))
    {
        Log::Error(fmt::format("Could not find careerAllianceName {0}", group));
        return -1;
    }
    int32_t value = CellOr(table, "p2", group, theMerchants);
    // A negative p2 hands over to p3: with p2 -1 and p3 7 the value becomes 7, which lies in 5 to
    // 10 and gives theMerchants.
    if (value < 0)
        value = CellOr(table, "p3", group, theMerchants);
    if ((value >= 0 && value <= 3) || (value >= 5 && value <= 10) || value == 12 || value == 13 || value == 15 ||
        value == 10000)
        return theMerchants;
    if (value == 11)
        return theMagesGuild;
    if (value == 14)
        return genericTemple;
    if (value == 16)
        return randomNoble;
    // Careers not listed above, such as 4 or 17, take the people of the current region, so the id
    // depends on where the player is at that moment.
    return IQuestWorld::Current().CurrentRegionFaction(IQuestWorld::RegionFactions::People);
}

int32_t Person::FactionTypeFactionId(const std::string& typeName) const
{
    const Table& table = QuestMachine::TablesOf(parentQuest).FactionsTable();
    if (!table.HasValue(typeName))
    {
        Log::Error(fmt::format("Could not find factionTypeName {0}", typeName));
        return -1;
    }
    // An empty cell counts as type 0, which is typeVorai, while -1 asks for a random choice among
    // four types.
    int32_t type = CellOr(table, "p3", typeName, 0);
    if (type == -1)
    {
        static constexpr std::array<int32_t, 4> anyOf = {typeCourts, typeProvince, typePeople, typeTemple};
        type = anyOf[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(anyOf.size())))];
    }
    if (type < 0 || type > 15)
        return -1;
    IQuestWorld& world = IQuestWorld::Current();
    // These types have a fixed, drawn or regional answer. The types without a case, 0 to 5, 8 and
    // 9, leave through default to the random pick from the faction table below.
    switch (type)
    {
    case typeVampireClan: {
        // The cure quests follow the player's own clan; without vampirism
        // they take the region's, as every other quest does.
        const std::string& name = parentQuest ? parentQuest->QuestName() : std::string();
        if (StartsWith(name, "P0") || StartsWith(name, "$CUREVAM"))
            if (const std::optional<int32_t> clan = world.PlayerVampireClan())
                return *clan;
        return world.CurrentRegionFaction(IQuestWorld::RegionFactions::VampireClan);
    }
    case typeProvince:
        return world.CurrentRegionFaction(IQuestWorld::RegionFactions::Province);
    case typeKnightlyGuard:
        return knightlyOrders[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(knightlyOrders.size())))];
    case typeMagicUser:
        return theMagesGuild;
    case typeGeneric:
        return Random::value() < 0.5f ? genericTemple : genericKnightlyOrder;
    case typeThieves:
        return theThievesGuild;
    case typeCourts:
        return world.CurrentRegionFaction(IQuestWorld::RegionFactions::Court);
    case typePeople:
        return world.CurrentRegionFaction(IQuestWorld::RegionFactions::People);
    default:
        break;
    }
    std::vector<FactionFile::FactionData> candidates = world.FindFactions(type);
    // The generic temple is struck out before the draw, so it cannot come up as a random temple;
    // typeGeneric and career 14 lead to it instead. The test for an empty list has to follow,
    // since this step can empty it.
    if (type == typeTemple)
        std::erase_if(candidates, [](const FactionFile::FactionData& f) { return f.id == genericTemple; });
    if (candidates.empty())
        throw std::runtime_error("GetRandomFactionOfType() found 0 matches.");
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(candidates.size())))].id;
}

void Person::AssignHome(const std::string& scopeOption)
{
    if (isIndividualNPC || !parentQuest || !symbol)
        return;
    const std::string homeSymbol = fmt::format("_{0}_home_", symbol->Name());
    IQuestWorld& world = IQuestWorld::Current();
    IQuestWorld::Location here;
    int32_t hereIndex = 0;
    const bool hasLocation = world.CurrentLocation(here, hereIndex);

    std::shared_ptr<Place> home;
    if (isQuestor && hasLocation)
    {
        // A questor's home is the spot where the player stands now. Such a place has no markers
        // and AssignQuestResource would throw on it, so PlaceAtHome has to turn questors away.
        home = std::make_shared<Place>(parentQuest);
        if (!home->ConfigureFromPlayerLocation(homeSymbol))
            throw std::runtime_error(
                "AssignHomeTown() could not configure questor/individual home from current player location.");
    }
    else
    {
        std::string scope = scopeOption;
        // Without a scope option, a location with buildings gives "local" about half of the time.
        // In the wilderness, or where there are no buildings, the home is remote and no draw is
        // made.
        if (scope.empty())
            scope = hasLocation && !world.Buildings(here).empty() && Random::value() < 0.5f ? "local" : "remote";
        std::string buildingType = "house";
        const Table& factions = QuestMachine::TablesOf(parentQuest).FactionsTable();
        if (!factionTableKey.empty() && factions.HasValue(factionTableKey))
        {
            const int32_t p1 = CellOr(factions, "p1", factionTableKey, 0);
            const int32_t p2 = CellOr(factions, "p2", factionTableKey, -1);
            const int32_t p3 = CellOr(factions, "p3", factionTableKey, 0);
            // Only a row with p1 0, p2 from 0 to 20 and p3 0 names a building: p2 5 then takes the
            // places table key whose p2 is 5. An empty p2 reads as -1 and fails the test. In the
            // other cases, or when no key is found, the plain house stays.
            if (p1 == 0 && p2 >= 0 && p2 <= 20 && p3 == 0)
                if (const auto key =
                        QuestMachine::TablesOf(parentQuest).PlacesTable().GetKeyForValue("p2", std::to_string(p2)))
                    buildingType = *key;
        }
        const auto lineOf = [&](const std::string& type) {
            return fmt::format("Place {0} {1} {2}", homeSymbol, scope, type);
        };
        // The Place constructor throws when no site fits. The second try keeps the scope but asks
        // for a house; if that fails too, the exception ends the creation of the person.
        try
        {
            home = std::make_shared<Place>(parentQuest, lineOf(buildingType));
        }
        catch (const std::exception& error)
        {
            Log::Warning(fmt::format("Home of {0} is sought in any house: {1}", homeSymbol, error.what()));
            home = std::make_shared<Place>(parentQuest, lineOf("house"));
        }
    }
    // Only the symbol is kept here and the quest is given the place, so GetHomePlace finds it only
    // after AddResource.
    homePlaceSymbol = home->GetSymbol();
    parentQuest->AddResource(home);
    QuestMachine::Log(*parentQuest,
                      fmt::format("Generated Home for Person {0} [{1}] at '{2}/{3}' in building '{4}'",
                                  symbol->Original(), displayName, home->Site().regionName,
                                  home->Site().locationName, home->Site().buildingName));
}

void Person::SetPlayerClicked()
{
    if (isMuted || isDestroyed)
    {
        QuestMachine::Log(fmt::format("Ignoring click on muted or destroyed Person {0}.",
                                      symbol ? symbol->Original() : std::string()));
        return;
    }
    QuestResource::SetPlayerClicked();
}

Place* Person::PlaceOf(const std::optional<Symbol>& placeSymbol) const
{
    if (!placeSymbol || !parentQuest)
        return nullptr;
    // The result is also null when the symbol belongs to a resource that is not a place, so
    // callers must test it.
    return dynamic_cast<Place*>(parentQuest->GetResource(*placeSymbol));
}

Place* Person::GetHomePlace() const
{
    return PlaceOf(homePlaceSymbol);
}

Place* Person::GetDialogPlace() const
{
    if (Place* assigned = PlaceOf(lastAssignedPlaceSymbol))
        return assigned;
    return GetHomePlace();
}

std::string Person::HomeTownName() const
{
    const Place* home = GetHomePlace();
    return home ? home->Site().locationName : BLANK;
}

std::string Person::HomeRegionName() const
{
    const Place* home = GetHomePlace();
    return home ? home->Site().regionName : BLANK;
}

std::string Person::HomeBuildingName() const
{
    const Place* home = GetHomePlace();
    return home ? home->Site().buildingName : BLANK;
}

bool Person::PlaceAtHome()
{
    Place* home = GetHomePlace();
    if (!home || isQuestor || isIndividualNPC || !symbol)
        return false;
    if (!QuestMachine::HasSiteLink(*parentQuest, *home->GetSymbol()))
        QuestMachine::CreateSiteLink(*parentQuest, *home->GetSymbol());
    // The -1 leaves the choice of marker to the place, and true takes the person off earlier
    // markers. The call throws for a home without markers; the two fields below are then still
    // unset and the person does not count as placed.
    home->AssignQuestResource(*symbol, -1, MarkerPreference::Default, true);
    lastAssignedPlaceSymbol = home->GetSymbol();
    assignedToHome = true;
    return true;
}

void Person::Tick(Quest& caller)
{
    QuestResource::Tick(caller);
    // assignedToHome outlives lastAssignedPlaceSymbol: once put at home, a person whose assigned
    // place is cleared later is not put back by Tick.
    if (lastAssignedPlaceSymbol || !homePlaceSymbol || assignedToHome)
        return;
    if (Place* home = GetHomePlace(); home && home->IsPlayerHere())
        PlaceAtHome();
}

bool Person::ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text)
{
    text.clear();
    Place* place = GetDialogPlace();
    // The pronoun and direction macros that follow speak of this person.
    if (parentQuest)
    {
        parentQuest->SetLastResourceReferenced(this);
        if (place)
            parentQuest->SetLastPlaceReferenced(place);
    }
    switch (type)
    {
    case QuestMacroHelper::MacroTypes::NameMacro1:
        text = displayName;
        return true;
    case QuestMacroHelper::MacroTypes::NameMacro2:
        text = place ? place->Site().buildingName : BLANK;
        return true;
    case QuestMacroHelper::MacroTypes::NameMacro3:
        text = place ? place->Site().locationName : BLANK;
        return true;
    case QuestMacroHelper::MacroTypes::NameMacro4:
        text = place ? place->Site().regionName : BLANK;
        return true;
    case QuestMacroHelper::MacroTypes::FactionMacro: {
        // A questor speaks for the faction of the quest, not for its own record. If that faction
        // cannot be found the macro fails and text stays empty.
        if (!isQuestor)
        {
            text = factionData.name;
            return true;
        }
        FactionFile::FactionData questFaction;
        if (!parentQuest || !IQuestWorld::Current().GetFactionData(parentQuest->FactionId(), questFaction))
            return false;
        text = questFaction.name;
        return true;
    }
    default:
        return false;
    }
}

std::any Person::GetSaveData()
{
    SaveData_v1 data;
    data.race = race;
    data.nameBank = nameBank;
    data.npcGender = npcGender;
    data.faceIndex = faceIndex;
    data.nameSeed = nameSeed;
    data.isQuestor = isQuestor;
    data.isIndividualNPC = isIndividualNPC;
    data.isIndividualAtHome = isIndividualAtHome;
    data.displayName = displayName;
    data.homePlaceSymbol = homePlaceSymbol;
    data.lastAssignedPlaceSymbol = lastAssignedPlaceSymbol;
    data.assignedToHome = assignedToHome;
    data.factionID = factionData.id;
    data.factionTableKey = factionTableKey;
    data.questorData = questorData;
    data.discoveredThroughTalkManager = discoveredThroughTalkManager;
    data.isMuted = isMuted;
    data.isDestroyed = isDestroyed;
    return data;
}

void Person::RestoreSaveData(const std::any& dataIn)
{
    // The pointer form of any_cast gives null instead of throwing when the data has another type,
    // and the person then stays as it is.
    const auto* data = std::any_cast<SaveData_v1>(&dataIn);
    if (!data)
        return;
    FactionFile::FactionData faction;
    // This comes before the first field is written, so a failing restore leaves the person
    // untouched. Id 0 stands for an empty record and is not looked up.
    if (data->factionID != 0 && !IQuestWorld::Current().GetFactionData(data->factionID, faction))
        throw std::runtime_error("Could not deserialize Person resource FactionID to FactionData");
    factionData = std::move(faction);
    race = data->race;
    nameBank = data->nameBank;
    npcGender = data->npcGender;
    faceIndex = data->faceIndex;
    nameSeed = data->nameSeed;
    isQuestor = data->isQuestor;
    isIndividualNPC = data->isIndividualNPC;
    isIndividualAtHome = data->isIndividualAtHome;
    displayName = data->displayName;
    homePlaceSymbol = data->homePlaceSymbol;
    lastAssignedPlaceSymbol = data->lastAssignedPlaceSymbol;
    assignedToHome = data->assignedToHome;
    factionTableKey = data->factionTableKey;
    questorData = data->questorData;
    discoveredThroughTalkManager = data->discoveredThroughTalkManager;
    isMuted = data->isMuted;
    isDestroyed = data->isDestroyed;
}

void Person::AddStaticNPC(SceneObject& object, int32_t x, int32_t y, int32_t z)
{
    auto* npc = object.AddComponent<StaticNPC>();
    npc->SetLayoutData(x, y, z, npcGender, factionData.id, nameSeed);
}

} // namespace km
