/*
 * Loads the loot tables once, on first need, and turns one row of percent chances into a pile of
 * items. The lookups go through TheTables, which either parses the resource or installs a fallback
 * whose rows and location keys are "-", so they can count on at least one row. GenerateLoot fills
 * a location's pile and then tells the listeners, while GenerateRandomLoot rolls the items of one
 * row for a player. Those rolls run inside a ReseededRandom scope, so the shared engine generator
 * continues afterwards as if no pile had been made.
 */
#include "rules/items/LootTables.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/json/JsonText.h"
#include "rules/items/ItemBuilder.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "utility/Dice100.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace km {

Event<const TabledLootSpawnedEventArgs&> LootTables::OnLootSpawned;

namespace {

struct Tables
{
    std::vector<LootChanceMatrix> rows;
    std::array<std::string, LootTables::locationCount> locationKeys;
    // Keyed by one character, so location keys that begin with the same letter share a chance.
    std::map<char, int32_t> extraMapChances;
};

// Holds the state shared by TheTables and Reset; an empty optional means that nothing has been
// read yet.
std::optional<Tables>& Loaded()
{
    static std::optional<Tables> tables;
    return tables;
}

LootChanceMatrix EmptyRow()
{
    LootChanceMatrix row;
    row.key = "-";
    return row;
}

// Throws on a missing field, a wrong type or a failed check, and TheTables catches it. One bad row
// therefore discards the whole resource, not just that row.
Tables ReadTables(const std::string& text)
{
    const nlohmann::json json = JsonText::ParseValue<nlohmann::json>(text);
    Tables tables;
    for (const nlohmann::json& row : json.at("rows"))
    {
        LootChanceMatrix m;
        m.key = row.at("key").get<std::string>();
        // The pointers pair with the names below by position, so a new column must be added at the
        // same place in both arrays.
        int32_t* columns[] = {&m.MinGold, &m.MaxGold, &m.P1, &m.P2, &m.C1, &m.C2, &m.C3, &m.M1,
                              &m.AM,      &m.WP,      &m.MI, &m.CL, &m.BK, &m.M2, &m.RL};
        const char* names[] = {"MinGold", "MaxGold", "P1", "P2", "C1", "C2", "C3", "M1",
                               "AM",      "WP",      "MI", "CL", "BK", "M2", "RL"};
        for (size_t i = 0; i < std::size(columns); ++i)
            *columns[i] = row.at(names[i]).get<int32_t>();
        tables.rows.push_back(std::move(m));
    }
    // GetMatrix answers an unknown key with the first row, so that row must exist and be "-".
    if (tables.rows.empty() || tables.rows.front().key != "-")
        throw std::runtime_error("the first row is not \"-\"");
    const nlohmann::json& keys = json.at("locationKeys");
    // The target array has a fixed size, so the count is checked before the copy loop indexes into
    // it.
    if (!keys.is_array() || keys.size() != LootTables::locationCount)
        throw std::runtime_error(fmt::format("locationKeys does not hold {0} keys", LootTables::locationCount));
    for (size_t i = 0; i < keys.size(); ++i)
        tables.locationKeys[i] = keys[i].get<std::string>();
    // An empty name has no first character to read and is skipped. If two names start with the
    // same letter, the one visited last wins.
    for (const auto& [first, chance] : json.at("extraMapChances").items())
        if (!first.empty())
            tables.extraMapChances[first.front()] = chance.get<int32_t>();
    return tables;
}

// The fallback is stored like a good result, so a failed read is neither tried nor logged again
// until Reset. The reference stays valid only until then.
const Tables& TheTables()
{
    std::optional<Tables>& tables = Loaded();
    if (tables)
        return *tables;
    try
    {
        const std::optional<std::string> text = Resources::LoadText(LootTables::resourceName);
        if (!text)
            throw std::runtime_error("the resource is missing");
        tables = ReadTables(*text);
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("LootTables: cannot read the resource \"{0}\" ({1}); no loot is made.",
                               LootTables::resourceName, e.what()));
        tables = Tables{};
        tables->rows = {EmptyRow()};
        // "-" lies outside J to O, so with the fallback GenerateLoot also skips the map, potion
        // and recipe.
        tables->locationKeys.fill("-");
    }
    return *tables;
}

// A fresh seed per pile, as a new list's hash code would be.
uint32_t NextPileSeed()
{
    if (LootTables::SeedSource)
        return LootTables::SeedSource();
    // Seeded once and separate from the engine's generator, so picking a pile's seed takes no draw
    // from the state being saved.
    static std::mt19937 seeds{std::random_device{}()};
    return seeds();
}

// The generator's state is put back when the reseeded draws are done.
class ReseededRandom
{
public:
    // The state is saved before InitState overwrites it. The cast keeps the seed's bits:
    // 4294967295 becomes -1.
    ReseededRandom() : saved(Random::State()) { Random::InitState(static_cast<int32_t>(NextPileSeed())); }
    ~ReseededRandom() { Random::SetState(saved); }
    ReseededRandom(const ReseededRandom&) = delete;
    ReseededRandom& operator=(const ReseededRandom&) = delete;

private:
    RandomState saved;
};

// Makes items while the halving chance succeeds.
template <typename Make>
void Repeat(float chance, std::vector<ItemPtr>& items, Make make)
{
    // The chance is halved as a float and truncated for each roll, so 25 gives rolls at 25, 12, 6,
    // 3, 1 and 0 for as long as they succeed.
    while (Dice100::SuccessRoll(static_cast<int32_t>(chance)))
    {
        // A null item is not added, but its roll still counts and the chance is halved.
        if (ItemPtr item = make())
            items.push_back(std::move(item));
        chance *= 0.5f;
    }
}

} // namespace

std::function<uint32_t()> LootTables::SeedSource;

const std::vector<LootChanceMatrix>& LootTables::DefaultLootTables()
{
    return TheTables().rows;
}

LootChanceMatrix LootTables::GetMatrix(const std::string& key)
{
    const std::vector<LootChanceMatrix>& rows = DefaultLootTables();
    for (const LootChanceMatrix& row : rows)
        if (row.key == key)
            return row;
    // Both ways of filling the tables leave at least one row, so front() is valid here.
    return rows.front();
}

std::string LootTables::LocationKey(int32_t locationIndex)
{
    if (locationIndex < 0 || locationIndex >= locationCount)
        return {};
    return TheTables().locationKeys[static_cast<size_t>(locationIndex)];
}

int32_t LootTables::ExtraMapChance(const std::string& key)
{
    if (key.empty())
        return 0;
    const auto& chances = TheTables().extraMapChances;
    const auto found = chances.find(key.front());
    return found == chances.end() ? 0 : found->second;
}

// A negative index is refused as well. Listeners are called last, so they see the pile with its
// map, potion and recipe.
bool LootTables::GenerateLoot(KorvanmereLoot& loot, int32_t locationIndex)
{
    if (locationIndex < 0 || locationIndex >= locationCount)
        return false;
    const std::string key = LocationKey(locationIndex);
    KorvanmereLoot::GenerateItems(key, loot.Items());
    if (!key.empty() && key.front() >= 'J' && key.front() <= 'O')
    {
        KorvanmereLoot::RandomlyAddMap(ExtraMapChance(key), loot.Items());
        KorvanmereLoot::RandomlyAddPotion(4, loot.Items());
        KorvanmereLoot::RandomlyAddPotionRecipe(2, loot.Items());
    }
    if (OnLootSpawned.Count() > 0)
    {
        TabledLootSpawnedEventArgs args;
        args.LocationIndex = locationIndex;
        args.Key = key;
        // Null if the pile's collection is not an ItemCollection.
        args.Items = dynamic_cast<ItemCollection*>(&loot.Items());
        OnLootSpawned.Raise(args);
    }
    return true;
}

std::vector<ItemPtr> LootTables::GenerateRandomLoot(const LootChanceMatrix& matrix, const IPlayerEntity& playerEntity)
{
    std::vector<ItemPtr> items;
    // Must stay in scope until the last draw; its destructor restores the generator on return and
    // also if a builder throws.
    const ReseededRandom reseeded;
    const int32_t level = playerEntity.Level();
    const Genders gender = playerEntity.Gender();
    const Races race = playerEntity.BirthRace();

    // One draw is multiplied by the level, so a draw of 10 at level 3 gives 30 gold, and no gold
    // item is made for a total of 0.
    const int32_t gold = Random::Range(matrix.MinGold, matrix.MaxGold + 1) * level;
    if (gold > 0)
        items.push_back(ItemBuilder::CreateGoldPieces(gold));
    Repeat(static_cast<float>(matrix.WP), items, [&] { return ItemBuilder::CreateRandomWeapon(level); });
    Repeat(static_cast<float>(matrix.AM), items,
           [&] { return ItemBuilder::CreateRandomArmor(level, gender, race); });
    // The level scales the chance before any halving: C1 of 10 at level 5 starts at 50, then 25,
    // then 12. The blocks share one random sequence, so reordering them changes what a given seed
    // produces.
    RandomIngredient(static_cast<float>(matrix.C1 * level), ItemGroups::CreatureIngredients1, items);
    RandomIngredient(static_cast<float>(matrix.C2 * level), ItemGroups::CreatureIngredients2, items);
    RandomIngredient(static_cast<float>(matrix.C3), ItemGroups::CreatureIngredients3, items);
    RandomIngredient(static_cast<float>(matrix.P1 * level), ItemGroups::PlantIngredients1, items);
    RandomIngredient(static_cast<float>(matrix.P2 * level), ItemGroups::PlantIngredients2, items);
    RandomIngredient(static_cast<float>(matrix.M1), ItemGroups::MiscellaneousIngredients1, items);
    RandomIngredient(static_cast<float>(matrix.M2), ItemGroups::MiscellaneousIngredients2, items);
    Repeat(static_cast<float>(matrix.MI), items,
           [&] { return ItemBuilder::CreateRandomMagicItem(level, gender, race); });
    Repeat(static_cast<float>(matrix.CL), items, [&] { return ItemBuilder::CreateRandomClothing(gender, race); });
    Repeat(static_cast<float>(matrix.BK), items, [] { return ItemBuilder::CreateRandomBook(); });
    Repeat(static_cast<float>(matrix.RL), items, [] { return ItemBuilder::CreateRandomReligiousItem(); });
    return items;
}

// Does no reseeding of its own; called from outside GenerateRandomLoot, it advances the engine
// generator's current state.
void LootTables::RandomIngredient(float chance, ItemGroups ingredientGroup, std::vector<ItemPtr>& targetItems)
{
    Repeat(chance, targetItems, [&] { return ItemBuilder::CreateRandomIngredient(ingredientGroup); });
}

// Destroys the rows, so references from DefaultLootTables must not be kept across this call. The
// next lookup reads the resource again.
void LootTables::Reset()
{
    Loaded().reset();
    OnLootSpawned.Clear();
    SeedSource = nullptr;
}

} // namespace km
