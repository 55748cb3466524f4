/*
 * Turns a quest's item declaration into a real item and tracks it until the quest lets go of it.
 * SetResource parses the line and hands over to CreateGold or CreateItem, and both finish in
 * LinkAndLog, which ties the new item to the quest and symbol. Later calls work on that shared
 * item: macros print its name or amount, Dispose takes it from the player, and the save methods
 * copy it together with its flags. The symbol has to be set before an item is created, since the
 * link is made from it.
 */
#include "quests/resources/Item.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "quests/Parser.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/NonMemberGuild.h"
#include "text/TextRegex.h"
#include "text/tables/Table.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace km {

namespace {

// The groups read this way match digits alone, so -1 cannot clash with a declared number and
// safely means "not given".
int32_t OrMinusOne(const TextRegex& regex, std::string_view line, const char* group)
{
    const std::string_view text = regex.Group(line, group);
    return text.empty() ? -1 : Parser::ParseInt(text);
}

// The short name with its "%it" made the template's name.
std::string ShortNameOf(const KorvanmereCoreItem& item)
{
    std::string name = item.shortName;
    // The search resumes behind the inserted name, so a template name that itself contained "%it"
    // would not be expanded again and the loop ends.
    const std::string& templateName = item.ItemTemplate().name;
    for (size_t at = name.find("%it"); at != std::string::npos; at = name.find("%it", at + templateName.size()))
        name.replace(at, 3, templateName);
    return name;
}

} // namespace

Item::Item(Quest* quest) : PlacedQuestResource(quest) {}

Item::Item(Quest* quest, const std::string& line) : PlacedQuestResource(quest)
{
    // During construction this virtual call runs Item's own SetResource, not an override in a
    // derived class.
    SetResource(line);
}

void Item::SetResource(const std::string& line)
{
    QuestResource::SetResource(line);
    // The order of the alternatives matters: the bare name form comes last, because it would also
    // match the start of the longer forms and read "item" or "artifact" as the item's name.
    static const TextRegex declaration(
        R"((Item|item) (?<symbol>[a-zA-Z0-9_.-]+) item class (?<itemClass>\d+) subclass (?<itemSubClass>\d+)|)"
        R"((Item|item) (?<symbol>[a-zA-Z0-9_.-]+) (?<artifact>artifact) (?<itemName>[a-zA-Z0-9_.-]+)|)"
        R"((Item|item) (?<symbol>[a-zA-Z0-9_.-]+) (?<itemName>[a-zA-Z0-9_.-]+) key (?<itemKey>\d+)|)"
        R"((Item|item) (?<symbol>[a-zA-Z0-9_.-]+) (?<itemName>[a-zA-Z0-9_.-]+))");
    if (!declaration.Search(line))
        return;
    // Must precede the creation below, because LinkAndLog links the item under this symbol.
    symbol = Symbol(std::string(declaration.Group(line, "symbol")));
    const std::string itemName(declaration.Group(line, "itemName"));
    int32_t itemClass = OrMinusOne(declaration, line, "itemClass");
    int32_t itemSubClass = OrMinusOne(declaration, line, "itemSubClass");
    const int32_t itemKey = OrMinusOne(declaration, line, "itemKey");
    artifact = !declaration.Group(line, "artifact").empty();
    // The range is looked for behind the declaration only. If several ranges follow, the last one
    // wins, as each match overwrites the one before.
    const std::string rest = line.substr(declaration.MatchEnd());

    static const TextRegex range(R"(range (?<rangeLow>\d+) to (?<rangeHigh>\d+))");
    int32_t rangeLow = -1;
    int32_t rangeHigh = -1;
    range.ForEachMatch(rest, [&] {
        rangeLow = Parser::ParseInt(range.Group(rest, "rangeLow"));
        rangeHigh = Parser::ParseInt(range.Group(rest, "rangeHigh"));
    });

    if (itemName == "gold")
        item = CreateGold(rangeLow, rangeHigh);
    else if (itemClass != -1 && itemSubClass != -1)
        item = CreateItem(itemClass, itemSubClass, -1);
    else if (!itemName.empty())
    {
        // Artifacts and plain names both get here and take class and subclass from the table. A
        // subclass of -1 can come only from p2, as the declaration's own pattern has no minus
        // sign.
        const Table& table = QuestMachine::TablesOf(parentQuest).ItemsTable();
        if (!table.HasValue(itemName))
            throw std::runtime_error(fmt::format("Could not find Item name {0} in items table", itemName));
        itemClass = Parser::ParseInt(table.GetValue("p1", itemName));
        itemSubClass = Parser::ParseInt(table.GetValue("p2", itemName));
        item = CreateItem(itemClass, itemSubClass, itemKey);
    }
    else
        throw std::runtime_error(fmt::format("Could not create Item from line {0}", line));
}

std::shared_ptr<KorvanmereCoreItem> Item::CreateItem(int32_t itemClass, int32_t itemSubClass, int32_t itemKey)
{
    // A class of -1 can arrive from the table's p1 and would not be a usable item group.
    if (itemClass == -1)
        throw std::runtime_error(fmt::format("Tried to create Item with class {0}", itemClass));
    const auto group = static_cast<ItemGroups>(itemClass);
    if (itemSubClass == -1 && group != ItemGroups::MagicItems && group != ItemGroups::Books)
    {
        // The upper bound is exclusive, so the size itself is never drawn; a group without kinds
        // uses subclass 0. Magic items and books stay out of this branch, and for magic items the
        // -1 is passed on to the builder.
        const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(group);
        itemSubClass = kinds.empty() ? 0 : Random::Range(0, static_cast<int32_t>(kinds.size()));
    }
    else if (group == ItemGroups::UselessItems1 && itemSubClass == 1)
        item = itemKey == -1 ? ItemBuilder::CreateRandomPotion(1) : ItemBuilder::CreatePotion(itemKey, 1);
    else if (group == ItemGroups::MagicItems)
    {
        // Without a player the magic item is built for a level 1 male Zizaru.
        PlayerEntity* player = PlayerEntity::Current();
        item = ItemBuilder::CreateRegularMagicItem(itemSubClass, player ? player->Level() : 1,
                                                   player ? player->Gender() : Genders::Male,
                                                   player ? player->Race() : Races::Zizaru);
    }
    else if (group == ItemGroups::Books)
        item = itemKey == -1 ? ItemBuilder::CreateRandomBook() : ItemBuilder::CreateBook(itemKey);
    // Catches the groups that have no builder of their own, including those whose subclass was
    // just drawn at random.
    if (!item)
        item = std::make_shared<km::KorvanmereCoreItem>(group, itemSubClass);
    if (item->IsClothing())
        item->dyeColor = ItemBuilder::RandomClothingDye();
    // Comes last because LinkAndLog dereferences the item.
    LinkAndLog(itemClass, itemSubClass);
    return item;
}

std::shared_ptr<KorvanmereCoreItem> Item::CreateGold(int32_t rangeLow, int32_t rangeHigh)
{
    int32_t amount = 0;
    // Both ends are included, hence the + 1. With equal or reversed ends the low one is paid:
    // "range 50 to 20" gives 50.
    if (rangeLow != -1 && rangeHigh != -1)
        amount = rangeLow < rangeHigh ? Random::Range(rangeLow, rangeHigh + 1) : rangeLow;
    else
    {
        PlayerEntity* player = PlayerEntity::Current();
        int32_t level = player ? player->Level() / 2 : 0;
        int32_t factor = 100;
        std::shared_ptr<IGuild> guild;
        if (parentQuest && parentQuest->FactionId() != 0)
        {
            guild = GuildManager::Instance().GetGuild(parentQuest->FactionId());
            // A guild the player has not joined leaves level and factor alone, so the reward still
            // follows half the player's level. For members the rank replaces it.
            if (guild && !dynamic_cast<NonMemberGuild*>(guild.get()))
            {
                level = guild->Rank();
                FactionFile::FactionData faction;
                if (player && player->FactionData().GetFactionData(parentQuest->FactionId(), faction))
                    factor = faction.power + 50;
            }
        }
        // Level 8 without a guild gives 4, so 5 steps and a roll from 750 to 1000. The cap of 10
        // steps limits the roll to 2000.
        const int32_t steps = std::min(level + 1, 10);
        const int32_t roll = Random::Range(steps * 150, steps * 200 + 1);
        const int32_t adjustment = IQuestWorld::Current().CurrentRegionPriceAdjustment();
        // The product is computed in 64 bits and truncated at each division. A roll of 900 with
        // adjustment 1100 gives 900 * 1050 / 1000 = 945; a faction power of 40 makes the factor
        // 90, and 945 * 90 / 100 = 850.
        amount = static_cast<int32_t>((int64_t{roll} * (adjustment / 2 + 500)) / 1000 * factor / 100);
        if (guild)
            amount = guild->AlterReward(amount);
    }
    item = std::make_shared<km::KorvanmereCoreItem>(ItemGroups::Currency, 0);
    // However low the reward comes out, the stack holds at least one piece.
    item->stackCount = std::max(amount, 1);
    LinkAndLog(static_cast<int32_t>(ItemGroups::Currency), 0);
    return item;
}

void Item::LinkAndLog(int32_t itemClass, int32_t itemSubClass)
{
    const Symbol own = symbol.value_or(Symbol());
    // An item without a quest is linked under UID 0, and one without a symbol under an empty
    // Symbol, so the link is always made.
    item->LinkQuestItem(parentQuest ? parentQuest->UID() : 0, own.Clone());
    if (!parentQuest)
        return;
    // Counting goes on past the limit, so the notice below is written once, at limit + 1, and
    // later items add no log lines. This keeps a quest that creates items repeatedly from flooding
    // the log.
    const int32_t generated = parentQuest->CountGeneratedItem();
    if (generated <= Quest::loggedGeneratedItems)
        QuestMachine::Log(*parentQuest, fmt::format("Generated \"{0}\" from Class {1} and Subclass {2} for item {3}",
                                                    ShortNameOf(*item), itemClass, itemSubClass, own.Original()));
    else if (generated == Quest::loggedGeneratedItems + 1)
        QuestMachine::Log(*parentQuest, fmt::format("More than {0} items generated: the others are counted, not "
                                                    "logged one by one.",
                                                    Quest::loggedGeneratedItems));
}

void Item::MakePermanent()
{
    madePermanent = true;
    // The flag records the request even without an item; the item's own link is what Dispose later
    // tests.
    if (item)
        item->MakePermanent();
}

bool Item::ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text)
{
    // Cleared before the checks, so a false result leaves an empty text and not the caller's old
    // one. A gold stack of 250 expands to "250", an artifact to its short name, and other items to
    // their resolved long name.
    text.clear();
    if (!item || (type != QuestMacroHelper::MacroTypes::NameMacro1 && type != QuestMacroHelper::MacroTypes::DetailsMacro))
        return false;
    if (artifact)
        text = ShortNameOf(*item);
    else if (item->IsOfTemplate(static_cast<int32_t>(Currency::Gold_pieces)) && item->ItemGroup() == ItemGroups::Currency)
        text = std::to_string(item->stackCount);
    else
        text = KorvanmereCore::ItemHelper().ResolveItemLongName(*item, false);
    return true;
}

void Item::Dispose()
{
    if (!item || !item->IsQuestItem())
        return;
    // Looks in the player's own items alone; the item object itself lives on as long as this
    // resource or another owner holds it.
    if (PlayerEntity* player = PlayerEntity::Current(); player && player->Items().Contains(item.get()))
        player->Items().RemoveItem(item.get());
}

std::any Item::GetSaveData()
{
    SaveData_v1 data;
    data.artifact = artifact;
    data.useClicked = useClicked;
    data.actionWatching = actionWatching;
    data.allowDrop = allowDrop;
    data.playerDropped = playerDropped;
    data.madePermanent = madePermanent;
    if (item)
        data.item = item->GetSaveData();
    return data;
}

void Item::RestoreSaveData(const std::any& dataIn)
{
    // The pointer form of any_cast gives nullptr for data of another type instead of throwing, and
    // then no field has been changed yet.
    const auto* data = std::any_cast<SaveData_v1>(&dataIn);
    if (!data)
        return;
    artifact = data->artifact;
    useClicked = data->useClicked;
    actionWatching = data->actionWatching;
    allowDrop = data->allowDrop;
    playerDropped = data->playerDropped;
    madePermanent = data->madePermanent;
    // Restoring makes a new object, so a pointer taken from this resource earlier still refers to
    // the former item.
    item = std::make_shared<km::KorvanmereCoreItem>(data->item);
}

int32_t Item::WorldTextureArchive() const
{
    return item ? item->worldTextureArchive : 0;
}

int32_t Item::WorldTextureRecord() const
{
    return item ? item->worldTextureRecord : 0;
}

const std::string& Item::LongName() const
{
    // Rebuilt on each call and kept in a member so that a reference can be returned. The next call
    // overwrites the text behind that reference, so copy it if it must last.
    longName = item ? item->LongName() : std::string();
    return longName;
}

} // namespace km
