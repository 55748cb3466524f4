/*
 * Runs the console commands that give the player gold, random or fixed items, artifacts, books and
 * a spellbook. A command checks its words, has ItemBuilder make an item, moves it into the
 * player's collection and returns a text for the console; gold only raises a number on the player,
 * and the spellbook is left to the item helper. RegisterRulesItemCommands makes the commands known
 * to the console, and they look the player up when they run, not when they are registered.
 */
#include "rules/console/RulesItemCommands.h"

#include "core/console/ConsoleArgs.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Random.h"
#include "engine/time/Time.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace km {

namespace {

// The game manager and its player entity must exist before a command calls this, since the result
// is a reference.
PlayerEntity& Player()
{
    return *GameManager::Instance()->PlayerEntity();
}

// The items that "add" makes by keyword.
const std::map<std::string, std::function<ItemPtr(PlayerEntity&)>>& AddKeywords()
{
    // Built on the first call and kept for later ones. The makers share one signature with the
    // player in it, so that those which depend on level, gender or race read them when the command
    // runs; the others ignore it.
    static const std::map<std::string, std::function<ItemPtr(PlayerEntity&)>> table = {
        {"book", [](PlayerEntity&) { return ItemBuilder::CreateRandomBook(); }},
        {"weapon", [](PlayerEntity& p) { return ItemBuilder::CreateRandomWeapon(p.Level()); }},
        {"armor", [](PlayerEntity& p) { return ItemBuilder::CreateRandomArmor(p.Level(), p.Gender(), p.Race()); }},
        {"cloth", [](PlayerEntity& p) { return ItemBuilder::CreateRandomClothing(p.Gender(), p.Race()); }},
        {"ingr", [](PlayerEntity&) { return ItemBuilder::CreateRandomIngredient(); }},
        {"relig", [](PlayerEntity&) { return ItemBuilder::CreateRandomReligiousItem(); }},
        {"soul", [](PlayerEntity&) { return ItemBuilder::CreateRandomlyFilledSoulTrap(); }},
        {"soultrap",
         [](PlayerEntity&) { return ItemBuilder::CreateItem(ItemGroups::MiscItems, static_cast<int32_t>(MiscItems::Soul_trap)); }},
        {"magic",
         [](PlayerEntity& p) { return ItemBuilder::CreateRandomMagicItem(p.Level(), p.Gender(), p.Race()); }},
        {"drug", [](PlayerEntity&) { return ItemBuilder::CreateRandomDrug(); }},
        {"map", [](PlayerEntity&) { return ItemBuilder::CreateItem(ItemGroups::MiscItems, static_cast<int32_t>(MiscItems::Map)); }},
        {"torch",
         [](PlayerEntity&) { return ItemBuilder::CreateItem(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Torch)); }},
        {"potion", [](PlayerEntity&) { return ItemBuilder::CreateRandomPotion(1); }},
        {"recipe", [](PlayerEntity&) { return ItemBuilder::CreateRandomRecipe(1); }},
        {"painting",
         [](PlayerEntity&) { return ItemBuilder::CreateItem(ItemGroups::Paintings, static_cast<int32_t>(Paintings::Painting)); }},
    };
    return table;
}

struct Add
{
    static constexpr const char* name = "add";
    static constexpr const char* description =
        "Adds n inventory items to the character, based on the given keyword. n = 1 by default";
    static constexpr const char* usage = "add (book|weapon|armor|cloth|ingr|relig|soul|gold|magic|drug|map|torch|"
                                         "potion|recipe|painting) [n]";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return usage;
        PlayerEntity& player = Player();
        // A missing count means 1, while one that cannot be parsed becomes 0 and gets the usage
        // text, as 0 and negative counts do: "add book" makes one book, "add book x" none.
        const int32_t count = args.size() > 1 ? ConsoleArgs::ParseInt(args[1]).value_or(0) : 1;
        if (count < 1)
            return usage;
        // Gold is a number on the player and not an item, so it is handled before the table, which
        // has no such keyword.
        if (args[0] == "gold")
        {
            player.SetGoldPieces(player.GoldPieces() + count);
            return fmt::format("Added {0} gold pieces", count);
        }
        const auto keyword = AddKeywords().find(args[0]);
        if (keyword == AddKeywords().end())
            return "unrecognized keyword. see usage";
        // Seeded once, ahead of the loop, so that the n items draw on one running sequence.
        // Seeding inside the loop would restart that sequence for each item and make them alike. A
        // null item is passed over.
        Random::InitState(Time::frameCount());
        for (int32_t i = 0; i < count; ++i)
            if (ItemPtr item = keyword->second(player))
                player.Items().AddItem(std::move(item), ItemCollection::AddPosition::Back);
        return "success";
    }
};

struct AddArtifact
{
    static constexpr const char* name = "addArtifact";
    static constexpr const char* description = "Adds an artifact of ID n to the character";
    static constexpr const char* usage = "addArtifact [n]";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return "See usage.";
        // Only the exact decimal text of 0 to 22 matches: "7" gives 7, while "07", "+7" and "23"
        // leave the id at -1 and are refused before an item is made.
        int32_t id = -1;
        for (int32_t n = 0; n <= 22; ++n)
            if (args[0] == std::to_string(n))
                id = n;
        if (id < 0)
            return "Invalid artifact ID.";
        ItemPtr item = ItemBuilder::CreateItem(ItemGroups::Artifacts, id);
        if (!item)
            return "Invalid artifact ID.";
        Player().Items().AddItem(std::move(item), ItemCollection::AddPosition::Back);
        return "Success";
    }
};

struct AddBook
{
    static constexpr const char* name = "addbook";
    static constexpr const char* description = "Gives player the book with the given id or name.";
    static constexpr const char* usage = "addbook {id|name}";

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.size() != 1)
            return usage;
        ItemPtr book;
        // A word that parses as a number is taken as an id, so the name is tried only for other
        // words, and those must pass as a bare file name before they reach CreateBook.
        if (const std::optional<int32_t> id = ConsoleArgs::ParseInt(args[0]))
            book = ItemBuilder::CreateBook(*id);
        else if (ConsoleArgs::IsBareFileName(args[0]))
            book = ItemBuilder::CreateBook(args[0]);
        else
            return usage;
        if (!book)
            return "Failed to create book";
        // Read before the move below, which leaves the pointer empty.
        const std::string bookName = book->ItemName();
        Player().Items().AddItem(std::move(book), ItemCollection::AddPosition::Back);
        return fmt::format("Added {0} to inventory.", bookName);
    }
};

struct AddSpellbook
{
    static constexpr const char* name = "addspellbook";
    static constexpr const char* description = "Gives player a new spellbook if they do not have one.";
    static constexpr const char* usage = "addspellbook";

    static std::string Execute(const std::vector<std::string>&)
    {
        if (KorvanmereCore::ItemHelper().AddSpellbookItem(Player()))
            return "Spellbook added";
        return "Player already has a spellbook";
    }
};

} // namespace

void RegisterRulesItemCommands()
{
    ConsoleArgs::Register<Add>();
    ConsoleArgs::Register<AddArtifact>();
    ConsoleArgs::Register<AddBook>();
    ConsoleArgs::Register<AddSpellbook>();
}

} // namespace km
