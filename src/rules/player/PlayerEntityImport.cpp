// The player takes over a classic save's items, equipment, spellbook, guild
// memberships and lycanthropy, and the vampire and werebeast spells.
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/savetree/records/ContainerRecord.h"
#include "classic_data/savetree/records/DiseaseOrPoisonRecord.h"
#include "classic_data/savetree/records/ItemRecord.h"
#include "classic_data/savetree/records/SpellRecord.h"
#include "classic_data/tables/MobileTypes.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "rules/RulesServices.h"
#include "rules/records/Diseases.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <vector>

namespace km {

namespace {

// Item records with these first pictures are not real items.
constexpr uint16_t NoPicture = 0;
constexpr uint16_t NoPictureToo = 0xFFFF;
// Bit 12 of an item record's flags: the item vanishes at its record's time.
constexpr uint16_t VanishesFlag = 0x1000;
// This index and the next one mean something only together with the MiscItems group;
// AssignItemsAndSpells tests both.
constexpr int32_t SpellbookGroupIndex = 0;
constexpr int32_t SoulGemGroupIndex = 1;
// Disease records that carry the werebeast curses.
constexpr uint8_t WerewolfDiseaseId = 101;
constexpr uint8_t WereboarDiseaseId = 102;
constexpr int32_t LycanthropySpellId = 92;

// Null when the tree has no character record and also when the record found is of another class.
// Callers then import nothing.
const CharacterRecord* FindCharacter(const SaveTree& tree)
{
    return dynamic_cast<const CharacterRecord*>(tree.FindRecord(RecordTypes::Character));
}

// Collects the records of one type under the root. The search result may contain the root itself,
// so it is filtered out.
std::vector<const SaveTreeBaseRecord*> Below(const SaveTree& tree, const SaveTreeBaseRecord& root, RecordTypes type)
{
    std::vector<const SaveTreeBaseRecord*> records;
    for (const SaveTreeBaseRecord* record : tree.FindRecords(type, &root))
        if (record != &root)
            records.push_back(record);
    return records;
}

} // namespace

// Turns each carried item record into an item, settles its special data, stores it and then equips
// it if the character wore it. A spellbook also has its spells imported on the way.
void PlayerEntity::AssignItemsAndSpells(const SaveTree& saveTree)
{
    const CharacterRecord* character = FindCharacter(saveTree);
    if (!character)
        return;
    // Keeps only items that lie directly in a container record.
    const std::vector<SaveTreeBaseRecord*> itemRecords = SaveTree::FilterRecordsByParentType(
        saveTree.FindRecords(RecordTypes::Item, character), RecordTypes::Container);
    for (const SaveTreeBaseRecord* record : itemRecords)
    {
        const auto* itemRecord = dynamic_cast<const ItemRecord*>(record);
        if (!itemRecord)
            continue;
        const ItemRecordData& data = itemRecord->ParsedData();
        if (data.image1 == NoPicture || data.image1 == NoPictureToo)
            continue;
        // Shared, because the same object is handed to the item collection and, if worn, to the
        // equip table.
        auto item = std::make_shared<KorvanmereCoreItem>(data);

        if (item->ItemGroup() == ItemGroups::MiscItems && item->GroupIndex() == SpellbookGroupIndex)
        {
            // Caught here so that one bad spellbook does not end the import: the items after it
            // are still read, and spells added before the failure stay.
            try
            {
                ImportSpells(*record);
            }
            catch (const std::exception& error)
            {
                Log::Warning(fmt::format("Failed to import spellbook record. Exception {0}", error.what()));
                KorvanmereCore::ItemHelper().AddSpellbookItem(*this);
            }
        }
        // The soul is read from the gem's first child record, whose sprite index is taken as the
        // creature type. A gem without children is marked as holding none.
        if (item->ItemGroup() == ItemGroups::MiscItems && item->GroupIndex() == SoulGemGroupIndex)
            item->trappedSoulType = record->Children().empty()
                                        ? MobileTypes::None
                                        : static_cast<MobileTypes>(record->Children().front()->RecordRoot().SpriteIndex);
        // Flags of 0x1003 contain the bit and set the time; flags of 0x0003 do not.
        if ((data.flags & VanishesFlag) != 0)
            item->timeForItemToDisappear = record->RecordRoot().Time;

        // Only a parent known to be a wagon sends the item to wagonItems; in every other case it
        // goes to the carried items.
        const auto* container = dynamic_cast<const ContainerRecord*>(record->Parent());
        (container && container->IsWagon() ? wagonItems : items).AddItem(item, ItemCollection::AddPosition::Back);

        // The character lists worn items by record ID. A zero entry is skipped, so it cannot match
        // a record whose ID is zero.
        for (const uint32_t equipped : character->ParsedData().equippedItems)
            if (equipped != 0 && equipped == record->RecordRoot().RecordID)
                equipTable.EquipItem(item, true, false);
    }
}

// Adds the spellbook's spells to the player. A child of another record type throws, which
// AssignItemsAndSpells catches; children before it have already been handled.
void PlayerEntity::ImportSpells(const SaveTreeBaseRecord& spellbook)
{
    // The spells are the records below the spellbook item itself, wherever
    // it stands among the carried items.
    for (const SaveTreeBaseRecord* child : spellbook.Children())
    {
        const auto* spell = dynamic_cast<const SpellRecord*>(child);
        if (!spell)
            throw std::runtime_error(
                fmt::format("record {0} below the spellbook is not a spell", child->RecordRoot().RecordID));
        const SpellRecordData& data = spell->ParsedData();
        std::optional<EffectBundleSettings> bundle =
            RulesServices::ClassicSpellToBundle ? RulesServices::ClassicSpellToBundle(data) : std::nullopt;
        // Unlike a wrong record type, a spell that cannot be converted is logged and left out, and
        // the rest are still read. An unset conversion hook has the same result for every spell.
        if (!bundle)
        {
            Log::Error(fmt::format("Failed to create effect bundle while importing classic spell '{0}'.",
                                   data.spellName));
            continue;
        }
        // The name in the save replaces whatever name the conversion gave the bundle.
        bundle->Name = data.spellName;
        AddSpell(*bundle);
    }
}

void PlayerEntity::AssignGuildMemberships(const SaveTree& saveTree, bool vampire)
{
    const CharacterRecord* character = FindCharacter(saveTree);
    if (!character || !RulesServices::ImportMembershipData)
        return;
    // The two record types get opposite flags: for a vampire GuildMembership is passed with true
    // and OldGuild with false, otherwise the other way round.
    RulesServices::ImportMembershipData(Below(saveTree, *character, RecordTypes::GuildMembership), vampire);
    RulesServices::ImportMembershipData(Below(saveTree, *character, RecordTypes::OldGuild), !vampire);
}

// Reports the curse through lycanthropyType and changes nothing on the player.
void PlayerEntity::AssignDiseasesAndPoisons(const SaveTree& saveTree, LycanthropyTypes& lycanthropyType)
{
    // Reset first, so the caller gets None even when there is no character or no matching record.
    lycanthropyType = LycanthropyTypes::None;
    const CharacterRecord* character = FindCharacter(saveTree);
    if (!character)
        return;
    // The loop does not stop at a match, so with both curses present the later record decides.
    for (const SaveTreeBaseRecord* record : Below(saveTree, *character, RecordTypes::DiseaseOrPoison))
    {
        const auto* disease = dynamic_cast<const DiseaseOrPoisonRecord*>(record);
        if (!disease)
            continue;
        if (disease->ParsedData().ID == WerewolfDiseaseId)
            lycanthropyType = LycanthropyTypes::Werewolf;
        else if (disease->ParsedData().ID == WereboarDiseaseId)
            lycanthropyType = LycanthropyTypes::Wereboar;
    }
}

void PlayerEntity::AssignClassicDiseases(const SaveTree& saveTree)
{
    const CharacterRecord* character = FindCharacter(saveTree);
    if (!character || !RulesServices::ImportClassicDisease)
        return;
    for (const SaveTreeBaseRecord* record : Below(saveTree, *character, RecordTypes::DiseaseOrPoison))
    {
        const auto* disease = dynamic_cast<const DiseaseOrPoisonRecord*>(record);
        // WizardFever is the highest ID accepted. The test has to precede the cast to Diseases
        // below, and records above it are passed over.
        if (!disease || disease->ParsedData().ID > static_cast<uint8_t>(Diseases::WizardFever))
            continue;
        const DiseaseOrPoisonRecordData& data = disease->ParsedData();
        // Any nonzero incubationOver byte is passed on as true.
        RulesServices::ImportClassicDisease(*this, static_cast<Diseases>(data.ID), data.daysOfSymptomsLeft,
                                            data.incubationOver != 0);
    }
}

// Adds one standard spell as a vampire spell. With no lookup hook, an unknown id or a spell
// without a bundle, nothing is added and the caller is not told.
void PlayerEntity::AssignVampireSpell(int32_t id)
{
    if (!RulesServices::GetStandardSpell)
        return;
    std::optional<RulesServices::StandardSpell> spell = RulesServices::GetStandardSpell(id);
    if (!spell || !spell->bundle)
        return;
    spell->bundle->MinimumCastingCost = true;
    // The tag marks the spell as coming from vampirism and is set before AddSpell receives the
    // bundle.
    spell->bundle->Tag = vampireSpellTag;
    AddSpell(*spell->bundle);
}

void PlayerEntity::AssignPlayerVampireSpells(VampireClans clan)
{
    // These three go to every vampire, whatever the clan.
    for (const int32_t id : {4, 90, 91})
        AssignVampireSpell(id);
    std::vector<int32_t> clanSpells;
    // Clan spells come on top of the common ones: Lyrevi ends with 4, 90, 91, 23 and 6, in that
    // order. A clan not listed gets only the first three.
    switch (clan)
    {
    case VampireClans::Vrassen: clanSpells = {85}; break;
    case VampireClans::Harvenne: clanSpells = {20, 33}; break;
    case VampireClans::Thravel: clanSpells = {64}; break;
    case VampireClans::Lyrevi: clanSpells = {23, 6}; break;
    case VampireClans::Montaver: clanSpells = {94}; break;
    case VampireClans::Khulvar: clanSpells = {50}; break;
    case VampireClans::Garleth: clanSpells = {17}; break;
    case VampireClans::Selvarn: clanSpells = {11, 12, 13}; break;
    default: break;
    }
    for (const int32_t id : clanSpells)
        AssignVampireSpell(id);
}

void PlayerEntity::AssignPlayerLycanthropySpell()
{
    if (!RulesServices::GetStandardSpell)
        return;
    std::optional<RulesServices::StandardSpell> spell = RulesServices::GetStandardSpell(LycanthropySpellId);
    if (!spell || !spell->bundle)
        return;
    // A reference into the local lookup result, so the changes below are made to the bundle that
    // is passed to AddSpell.
    EffectBundleSettings& bundle = *spell->bundle;
    // The record's name marks the spell with one leading '!'.
    std::string name = spell->spellName.empty() ? bundle.Name : spell->spellName;
    // Only one mark is removed: "!Howl" becomes "Howl", while "!!Howl" would keep one. The empty
    // test must come first, since front() needs a character.
    if (!name.empty() && name.front() == '!')
        name.erase(0, 1);
    bundle.Name = name;
    bundle.MinimumCastingCost = true;
    bundle.NoCastingAnims = true;
    // A tag of its own keeps this spell distinct from those tagged in AssignVampireSpell.
    bundle.Tag = lycanthropySpellTag;
    AddSpell(bundle);
}

} // namespace km
