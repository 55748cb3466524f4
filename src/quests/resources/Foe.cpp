/*
 * Reads a quest's foe declaration into an enemy kind, a count and a pair of names, and keeps the
 * spells and items queued for those enemies. The kind comes from the foes table, and the names are
 * made straight after parsing, then travel in the save record instead of being drawn again on
 * restore. Both queues stay unset until something is added. Restoring accepts the current record
 * or the older one, which is first converted to the current form.
 */
#include "quests/resources/Foe.h"

#include "core/content/KorvanmereCore.h"
#include "core/content/NameHelper.h"
#include "creatures/enemies/EnemyBasics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/resources/WallClockMillisecond.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/mobiles/MobileTypeName.h"
#include "text/TextManager.h"
#include "text/TextRegex.h"
#include "text/tables/Table.h"
#include "utility/KMRandom.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace km {

Foe::Foe(Quest* quest) : PlacedQuestResource(quest) {}

Foe::Foe(Quest* quest, const std::string& line) : PlacedQuestResource(quest)
{
    SetResource(line);
}

// Defined here, where ItemCollection is a complete type: the header only declares it, and
// unique_ptr must see the full type to delete it.
Foe::~Foe() = default;

void Foe::SetResource(const std::string& line)
{
    QuestResource::SetResource(line);
    // The form with a count comes first: \w+ also matches digits, so the shorter form alone would
    // read "is 3 Rat" as a foe named 3.
    static const TextRegex declaration(R"((Foe|foe) (?<symbol>[a-zA-Z0-9_.-]+) is (?<count>\d+) (?<aFoe>\w+)|)"
                                       R"((Foe|foe) (?<symbol>[a-zA-Z0-9_.-]+) is (?<aFoe>\w+))");
    if (!declaration.Search(line))
        return;
    symbol = Symbol(std::string(declaration.Group(line, "symbol")));
    const std::string name(declaration.Group(line, "aFoe"));
    const int32_t count = Parser::ParseInt(declaration.Group(line, "count"));

    const Table& table = QuestMachine::TablesOf(parentQuest).FoesTable();
    if (!table.HasValue(name))
        throw std::runtime_error(fmt::format("Foes data table does not contain an entry for {0}", name));
    foeType = static_cast<MobileTypes>(Parser::ParseInt(table.GetValue("id", name)));
    // A count of 0 is raised to 1 and a count of 20 is cut to 8.
    spawnCount = std::clamp(count, 1, maxSpawnCount);
    MakeNames();
}

void Foe::MakeNames()
{
    const auto id = static_cast<int32_t>(foeType);
    MobileEnemy enemy;
    TextManager* text = TextManager::Instance();
    typeName = MobileTypeName(foeType);
    // Without the localized enemy names the kind keeps its own name.
    if (EnemyBasics::GetEnemy(foeType, enemy) && text)
        try
        {
            typeName = text->GetLocalizedEnemyName(id);
        }
        catch (const std::exception& error)
        {
            Log::Warning(fmt::format("Foe {0} keeps the name {1}: {2}", symbol ? symbol->Name() : "", typeName,
                                     error.what()));
        }
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (KorvanmereEntity::IsClassEnemyId(id))
    {
        // Values below 0.55 give a male, so roughly 55 in 100 class enemies are male. The gender
        // must be drawn before the name, which is chosen by it.
        humanoidGender = Random::value() >= 0.55f ? Genders::Female : Genders::Male;
        KMRandom::srand(WallClockMillisecond());
        if (core)
            displayName = core->NameHelper().FullName(IQuestWorld::Current().CurrentNameBank(), humanoidGender);
    }
    else
    {
        // The random addend makes it unlikely that two monsters made in the same millisecond start
        // from the same seed.
        KMRandom::srand(WallClockMillisecond() + KMRandom::random_range(1, 1000000));
        if (core)
            displayName = core->NameHelper().MonsterName(Genders::Male);
    }
}

Genders Foe::Gender() const
{
    // humanoidGender is drawn only for class enemies; any other kind answers Male, matching the
    // gender passed for its name in MakeNames.
    return KorvanmereEntity::IsClassEnemyId(static_cast<int32_t>(foeType)) ? humanoidGender : Genders::Male;
}

void Foe::QueueSpell(const SpellReference& spell)
{
    if (!spellQueue)
        spellQueue.emplace();
    spellQueue->push_back(spell);
}

void Foe::QueueItem(std::shared_ptr<KorvanmereCoreItem> item)
{
    if (!itemQueue)
        itemQueue = std::make_unique<ItemCollection>();
    itemQueue->AddItem(std::move(item), ItemCollection::AddPosition::Back);
}

int32_t Foe::ItemQueueCount() const
{
    return itemQueue ? itemQueue->Count() : 0;
}

std::optional<std::vector<std::shared_ptr<KorvanmereCoreItem>>> Foe::GetClonedItemQueue() const
{
    if (!itemQueue || itemQueue->Count() == 0)
        return std::nullopt;
    // Cloning leaves the queue in place, so the call can be repeated.
    return itemQueue->CloneAll();
}

bool Foe::ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text)
{
    // Cleared first, so an unsupported macro type returns false with an empty text. The foe is
    // noted as the last one referenced even then.
    text.clear();
    // The pronoun macros that follow speak of this foe.
    if (parentQuest)
        parentQuest->SetLastResourceReferenced(this);
    if (type == QuestMacroHelper::MacroTypes::DetailsMacro)
        text = displayName;
    else if (type == QuestMacroHelper::MacroTypes::NameMacro1)
        text = typeName;
    else
        return false;
    return true;
}

std::any Foe::GetSaveData()
{
    SaveData_v2 data;
    data.spawnCount = spawnCount;
    data.foeId = static_cast<int32_t>(foeType);
    data.humanoidGender = humanoidGender;
    data.injuredTrigger = injuredTrigger;
    data.restrained = restrained;
    data.killCount = killCount;
    data.displayName = displayName;
    data.typeName = typeName;
    data.spellQueue = spellQueue;
    // An unset queue stays unset in the record; an existing one is saved even when it is empty.
    if (itemQueue)
        data.itemQueue = itemQueue->SerializeItems();
    return data;
}

Foe::SaveData_v2 Foe::Upgrade(const SaveData_v1& old)
{
    SaveData_v2 data;
    data.spawnCount = old.spawnCount;
    // The records differ only in the enemy kind, held in the older one as an enum value and in the
    // newer one as its number.
    data.foeId = static_cast<int32_t>(old.foeType);
    data.humanoidGender = old.humanoidGender;
    data.injuredTrigger = old.injuredTrigger;
    data.restrained = old.restrained;
    data.killCount = old.killCount;
    data.displayName = old.displayName;
    data.typeName = old.typeName;
    data.spellQueue = old.spellQueue;
    data.itemQueue = old.itemQueue;
    return data;
}

void Foe::RestoreSaveData(const std::any& dataIn)
{
    SaveData_v2 data;
    if (const auto* v2 = std::any_cast<SaveData_v2>(&dataIn))
        data = *v2;
    else if (const auto* v1 = std::any_cast<SaveData_v1>(&dataIn))
        data = Upgrade(*v1);
    else
        return;
    spawnCount = data.spawnCount;
    foeType = static_cast<MobileTypes>(data.foeId);
    humanoidGender = data.humanoidGender;
    injuredTrigger = data.injuredTrigger;
    restrained = data.restrained;
    killCount = data.killCount;
    displayName = data.displayName;
    typeName = data.typeName;
    spellQueue = data.spellQueue;
    // The old collection is dropped first, so a record without a queue leaves the foe with none.
    itemQueue.reset();
    if (data.itemQueue)
    {
        itemQueue = std::make_unique<ItemCollection>();
        itemQueue->DeserializeItems(*data.itemQueue);
    }
}

} // namespace km
