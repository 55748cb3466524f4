// The building-name formula of the formula helper.
#include "rules/formulas/FormulaHelper.h"

#include "classic_data/world/FactionFile.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/NameHelper.h"
#include "core/game/GameManager.h"
#include "rules/RulesText.h"
#include "rules/player/PlayerEntity.h"
#include "text/macros/MacroHelper.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

namespace km {

namespace {

using BuildingTypes = KMLocation::BuildingTypes;

// The suffix list of a shop type; null for every other type.
const char* ShopSuffixList(BuildingTypes type)
{
    switch (type)
    {
    case BuildingTypes::Alchemist: return "AlchemyStoresB";
    case BuildingTypes::Armorer: return "ArmorStoresB";
    case BuildingTypes::Bookseller: return "BookStoresB";
    case BuildingTypes::ClothingStore: return "ClothingStoresB";
    case BuildingTypes::FurnitureStore: return "FurnitureStoresB";
    case BuildingTypes::GemStore: return "GemStoresB";
    case BuildingTypes::GeneralStore: return "GeneralStoresB";
    case BuildingTypes::Library: return "LibraryStoresB";
    case BuildingTypes::PawnShop: return "PawnStoresB";
    case BuildingTypes::WeaponSmith: return "WeaponStoresB";
    default: return nullptr;
    }
}

// One name of a list, drawn with the classic generator. The draw is made
// even for an empty list, so the draws after it stay where they were; an
// empty list gives an empty part.
std::string DrawName(const char* key)
{
    const TextManager::TextList list = RulesText::List(key);
    const size_t count = RulesText::NameCount(*list);
    const int32_t index = KMRandom::random_range(0, static_cast<int32_t>(count));
    if (count == 0)
    {
        RulesText::WarnOnce(key, fmt::format("The name list \"{0}\" is empty: its part of building names is empty.",
                                             key));
        return {};
    }
    return RulesText::Entry(key, *list, static_cast<size_t>(index));
}

// The player's record of a faction; none without a player entity or for
// a faction the player's table lacks.
std::optional<FactionFile::FactionData> PlayerFaction(int32_t factionId)
{
    PlayerEntity* player = PlayerEntity::Current();
    FactionFile::FactionData faction;
    try
    {
        if (!player || !player->FactionData().GetFactionData(factionId, faction))
            return std::nullopt;
    }
    catch (const std::exception&)
    {
        return std::nullopt; // no faction file to read the table from
    }
    return faction;
}

// The player's current region; -1 outside the world or without a tracker.
int32_t CurrentRegionIndex()
{
    if (!GameManager::HasInstance())
        return -1;
    const PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    return gps ? gps->CurrentRegionIndex() : -1;
}

// A male first name of the name bank of the current region's race.
std::string RegionFirstName()
{
    const int32_t region = CurrentRegionIndex();
    const int32_t bank =
        region >= 0 && region < MapsFile::StaticRegionCount ? MapsFile::RegionRaces()[static_cast<size_t>(region)] : 0;
    return KorvanmereCore::Instance()->NameHelper().FirstName(static_cast<NameHelper::BankTypes>(bank),
                                                              Genders::Male);
}

// The palace name of the first text token of a classic text record, without
// its trailing full stops; empty when the record has no text.
std::string PalaceName(int32_t recordId)
{
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    const std::optional<ITextProvider::Tokens> tokens = provider ? provider->GetRSCTokens(recordId) : std::nullopt;
    if (!tokens)
        return {};
    for (const TextFile::Token& token : *tokens)
        if (token.formatting == TextFile::Formatting::Text)
        {
            std::string name = token.text;
            while (!name.empty() && name.back() == '.')
                name.pop_back();
            return name;
        }
    return {};
}

} // namespace

std::string FormulaHelper::GenerateBuildingName(int32_t seed, KMLocation::BuildingTypes type, int32_t factionID,
                                                const std::string& locationName, const std::string& regionName)
{
    std::function<std::string(int32_t, KMLocation::BuildingTypes, int32_t, const std::string&, const std::string&)>
        del;
    if (TryGetOverride(Catalogue::GenerateBuildingName, del))
        return del(seed, type, factionID, locationName, regionName);

    KMRandom::srand(seed);
    // Read for every type: a missing list fails whatever the building.
    RulesText::List("StoresA");

    std::string prefix;
    std::optional<std::string> suffix;
    if (const char* shopSuffixes = ShopSuffixList(type); shopSuffixes || type == BuildingTypes::Tavern)
    {
        const bool tavern = type == BuildingTypes::Tavern;
        suffix = DrawName(tavern ? "TavernsB" : shopSuffixes);
        prefix = DrawName(tavern ? "TavernsA" : "StoresA");
    }
    else
    {
        switch (type)
        {
        case BuildingTypes::HouseForSale:
            return RulesText::Text("houseForSale");
        case BuildingTypes::Bank:
            prefix = RulesText::Text("theBankOf");
            suffix = regionName;
            break;
        case BuildingTypes::GuildHall:
            if (const auto faction = PlayerFaction(factionID))
                prefix = faction->name;
            else
                suffix = std::string();
            break;
        case BuildingTypes::Temple: {
            const auto faction = PlayerFaction(factionID);
            const auto child = faction && faction->children && !faction->children->empty()
                                   ? PlayerFaction(faction->children->front())
                                   : std::nullopt;
            if (child)
                prefix = child->name;
            else
                suffix = std::string();
            break;
        }
        case BuildingTypes::Palace:
            if (locationName == RulesText::Text("korvanmere"))
                prefix = PalaceName(475);
            else if (locationName == RulesText::Text("dererud"))
                prefix = PalaceName(476);
            else if (locationName == RulesText::Text("sarnhold"))
                prefix = PalaceName(477);
            else
                prefix = RulesText::Text("palace");
            break;
        default:
            return {};
        }
    }

    RulesText::ReplaceAll(prefix, "%cn", locationName);
    if (prefix.find("%ef") != std::string::npos)
    {
        KMRandom::rand();
        RulesText::ReplaceAll(prefix, "%ef", RegionFirstName());
    }
    if (prefix.find("%rt") != std::string::npos)
        RulesText::ReplaceAll(prefix, "%rt", MacroHelper::RegentTitle(nullptr).value_or(std::string()));

    return suffix ? fmt::format("{0} {1}", prefix, *suffix) : prefix;
}

} // namespace km
