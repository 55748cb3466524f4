/*
 * Answers an item's text macros from the item's own fields, the text lists and the content root,
 * and works out which picture and words a painting has. The item builds its data source on first
 * use, and the source reads the item through a reference, so answers follow later changes to the
 * item. InitPaintingInfo has to run before the painting answers: it seeds the shared classic
 * generator with the item's message, picks the picture and stores four word record ids. The word
 * and artist answers draw from that same generator, so the order of calls and the number of draws
 * decide what they return.
 */
#include "rules/items/ItemMacroDataSource.h"

#include "classic_data/media/PaintFile.h"
#include "classic_data/tables/KorvanmereSpellReader.h"
#include "classic_data/text/BookFile.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/NameHelper.h"
#include "engine/Log.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"
#include "utility/KMRandom.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

namespace km {

namespace {

// The painting number is a draw modulo this, so it runs from 0 to 179 and the file letter from A
// to W (179 >> 3 is 22).
constexpr int32_t paintingRecords = 180;

// The pointer is borrowed and may be null, with or without a content root, so callers test it and
// fall back on an answer of their own.
ITextProvider* Provider()
{
    if (!KorvanmereCore::HasInstance())
        return nullptr;
    return KorvanmereCore::Instance()->TextProvider().get();
}

std::string Vessa2()
{
    return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->Vessa2Path() : std::string();
}

// Entry `index` of a text list; none outside it.
std::optional<std::string> ListEntry(const std::string& key, int32_t index)
{
    const TextManager::TextList list = RulesText::List(key);
    // A missing list gives the same answer as a bad index, so callers cannot tell the two apart.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
        return std::nullopt;
    return (*list)[static_cast<size_t>(index)];
}

// Names the text list that an enchantment's param indexes. Opposite types such as GoodRepWith and
// BadRepWith share one list. Null means the param has no words here, and MagicPowers then shows
// the power's name alone. Spell, skill and soul types are handled before this is asked.
const char* ParameterList(EnchantmentTypes type)
{
    switch (type)
    {
    case EnchantmentTypes::ExtraSpellPts: return "extraSpellPtsTimes";
    case EnchantmentTypes::PotentVs:
    case EnchantmentTypes::LowDamageVs: return "enemyGroupNames";
    case EnchantmentTypes::RegensHealth: return "regensHealthTimes";
    case EnchantmentTypes::VampiricEffect: return "vampiricEffectRanges";
    case EnchantmentTypes::IncreasedWeightAllowance: return "increasedWeightAllowances";
    case EnchantmentTypes::ImprovesTalents: return "improvedTalents";
    case EnchantmentTypes::GoodRepWith:
    case EnchantmentTypes::BadRepWith: return "repWithGroups";
    case EnchantmentTypes::ItemDeteriorates: return "itemDeteriorateLocations";
    case EnchantmentTypes::UserTakesDamage: return "userTakesDamageLocations";
    case EnchantmentTypes::HealthLeech: return "healthLeechStopConditions";
    case EnchantmentTypes::BadReactionsFrom: return "badReactionFromEnemyGroups";
    default: return nullptr;
    }
}

} // namespace

KorvanmereCoreItem::ItemMacroDataSource::ItemMacroDataSource(KorvanmereCoreItem& parent) : parent(parent)
{
    // The order has to match conditionThresholds: the word at index i belongs to the threshold at
    // index i, from worst to best. The words are looked up once here and kept for the life of the
    // source.
    static constexpr const char* keys[8] = {"Broken", "Useless", "Battered", "Worn",
                                            "Used",   "SlightlyUsed", "AlmostNew", "New"};
    for (size_t i = 0; i < conditions.size(); ++i)
        conditions[i] = RulesText::Text(keys[i]);
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::ItemName()
{
    return parent.ItemName();
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::Worth()
{
    // Widened before multiplying, because a stack's worth can pass 32 bits: 50000 each for 100000
    // pieces is 5000000000.
    return std::to_string(static_cast<int64_t>(parent.value) * parent.stackCount);
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::Material()
{
    ITextProvider* provider = Provider();
    if (!provider)
        return std::nullopt;
    // The same number is read through a different enum for weapons and for armour, so the group
    // has to be tested first. Other groups get the base class's answer.
    if (parent.ItemGroup() == ItemGroups::Weapons)
        return provider->GetWeaponMaterialName(static_cast<WeaponMaterialTypes>(parent.nativeMaterialValue));
    if (parent.ItemGroup() == ItemGroups::Armor)
        return provider->GetArmorMaterialName(static_cast<ArmorMaterialTypes>(parent.nativeMaterialValue));
    return MacroDataSource::Material();
}

// Turns the condition into a whole percentage and takes the first word whose threshold is not
// below it. With 30 of 64 left, the percentage is 46; 1, 5, 15 and 40 are too low, so 60 matches
// and gives "Used". The last threshold, 101, catches 100 percent.
std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::Condition()
{
    if (parent.maxCondition > 0 && parent.maxCondition >= parent.currentCondition)
    {
        const int32_t percent = parent.currentCondition * 100 / parent.maxCondition;
        for (size_t i = 0; i < conditionThresholds.size(); ++i)
            if (conditionThresholds[i] >= percent)
                return conditions[i];
    }
    // Reached when the maximum is zero or less, which also keeps the division from running, or
    // when the condition exceeds the maximum. The plain number is shown then.
    return std::to_string(parent.currentCondition);
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::Weight()
{
    const float weight = parent.weightInKg * static_cast<float>(parent.stackCount);
    // Whole weights lose their decimals: four pieces of 0.25 give "1", three give "0.75".
    return weight == std::floor(weight) ? fmt::format("{0:.0f}", weight) : fmt::format("{0:.2f}", weight);
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::WeaponDamage()
{
    // The material shifts both ends of the range alike: a base of 1 to 6 with modifier 2 reads "3
    // - 8".
    const int32_t modifier = parent.GetWeaponMaterialModifier();
    return fmt::format("{0} - {1}", parent.GetBaseDamageMin() + modifier, parent.GetBaseDamageMax() + modifier);
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::ArmourMod()
{
    const int32_t mod = parent.GetMaterialArmorValue();
    // Only a positive value needs a sign added; zero stays "0" and a negative number brings its
    // own minus.
    return mod > 0 ? fmt::format("+{0}", mod) : std::to_string(mod);
}

// Tries the localized book first, then the classic file, then the "unknownAuthor" text. The item's
// message is the book's id here. A localized book ends the search whatever its author holds, while
// a classic file with an empty author falls through to the last step.
std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::BookAuthor()
{
    const std::optional<std::string> fileName = KorvanmereCore::ItemHelper().GetBookFileName(parent.message);
    if (fileName)
    {
        // The hook is optional and is tested before the call, as calling an empty std::function
        // would throw.
        if (RulesServices::OpenLocalizedBook)
            if (const auto book = RulesServices::OpenLocalizedBook(*fileName))
                return book->Author;
        BookFile book;
        if (book.OpenBook(Vessa2(), *fileName, FileUsage::UseMemory, true) && !book.Author().empty())
            return book.Author();
    }
    return RulesText::Text("unknownAuthor");
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::HeldSoul()
{
    if (parent.trappedSoulType == MobileTypes::None)
        return RulesText::Text("Nothing");
    return TextManager::Instance()->GetLocalizedEnemyName(static_cast<int32_t>(parent.trappedSoulType));
}

// A recipe answers with the bare name of its powers, a potion with the "potionOf" text in which
// %po is replaced by that name. A missing hook or an unknown key still gives an answer, built from
// "unknownPowers". Other items get the base class's answer.
std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::Potion()
{
    const std::optional<RulesServices::PotionRecipe> recipe =
        RulesServices::GetPotionRecipe ? RulesServices::GetPotionRecipe(parent.PotionRecipeKey()) : std::nullopt;
    const std::string powers = recipe ? recipe->DisplayName : RulesText::Text("unknownPowers");
    if (parent.IsPotionRecipe())
        return powers;
    if (parent.IsPotion())
    {
        std::string text = RulesText::Text("potionOf");
        RulesText::ReplaceAll(text, "%po", powers);
        return text;
    }
    return MacroDataSource::Potion();
}

// Puts a format token after every ingredient, the last one included, so two ingredients make four
// tokens. The list is empty when no recipe is found.
MacroDataSource::Tokens KorvanmereCoreItem::ItemMacroDataSource::PotionRecipeIngredients(TextFile::Formatting format)
{
    Tokens tokens;
    const std::optional<RulesServices::PotionRecipe> recipe =
        RulesServices::GetPotionRecipe ? RulesServices::GetPotionRecipe(parent.PotionRecipeKey()) : std::nullopt;
    if (!recipe)
        return tokens;
    for (const int32_t templateIndex : recipe->IngredientTemplates)
    {
        const km::ItemTemplate& t = KorvanmereCore::ItemHelper().GetItemTemplate(templateIndex);
        tokens.push_back(TextFile::CreateTextToken(TextManager::Instance()->GetLocalizedItemName(t.index, t.name)));
        tokens.push_back(TextFile::CreateFormatToken(format));
    }
    return tokens;
}

// Lists an item's powers in one of three ways, tested in this order: an artifact's whole text
// record, a single "powersUnknown" line for an enchanted item not yet identified, or one line per
// classic enchantment. Artifacts come first, so they show their record even when not identified.
MacroDataSource::Tokens KorvanmereCoreItem::ItemMacroDataSource::MagicPowers(TextFile::Formatting format)
{
    Tokens tokens;
    if (parent.IsArtifact())
    {
        try
        {
            const int32_t subType = ItemHelper::GetArtifactSubType(parent);
            if (ITextProvider* provider = Provider())
                if (std::optional<Tokens> record = provider->GetRSCTokens(subType + 8700))
                    return *record;
        }
        catch (const std::exception& e)
        {
            Log::Error(e.what());
        }
        return tokens;
    }
    if (parent.IsEnchanted() && !parent.IsIdentified())
    {
        tokens.push_back(TextFile::CreateTextToken(RulesText::Text("powersUnknown")));
        return tokens;
    }
    if (!parent.LegacyEnchantments())
        return tokens;
    const TextManager::TextList powers = RulesText::List("itemPowers");
    // Filled when the first spell enchantment turns up, so items without one never read the spells
    // file and several spells share one read.
    std::optional<std::vector<SpellRecordData>> spells;
    for (const KorvanmereEnchantment& enchantment : *parent.LegacyEnchantments())
    {
        const auto type = static_cast<int32_t>(enchantment.type);
        // The first empty slot ends the list; enchantments stored after it are not shown.
        if (enchantment.type == EnchantmentTypes::None || type == 0xFFFF)
            break;
        std::string power = powers && type >= 0 && static_cast<size_t>(type) < powers->size()
                                ? (*powers)[static_cast<size_t>(type)]
                                : std::string();
        std::string text = power + " ";
        // Types up to CastWhenStrikes carry a spell index in param. It is matched against each
        // record's own index, not its position in the file, and "ERROR" stands in when nothing
        // matches.
        if (type <= static_cast<int32_t>(EnchantmentTypes::CastWhenStrikes))
        {
            if (!spells)
                spells = KorvanmereSpellReader::ReadSpellsFile();
            std::string name = "ERROR";
            if (spells)
                for (const SpellRecordData& spell : *spells)
                    if (spell.index == enchantment.param)
                    {
                        name = TextManager::Instance()->GetLocalizedSpellName(spell.index);
                        break;
                    }
            text += name;
        }
        else if (enchantment.type == EnchantmentTypes::EnhancesSkill)
        {
            if (ITextProvider* provider = Provider())
                text += provider->GetSkillName(static_cast<KMCareer::Skills>(enchantment.param));
        }
        else if (enchantment.type == EnchantmentTypes::SoulBound)
        {
            // A param of -1 means no soul is named and is passed over quietly; another number
            // without a name is logged.
            if (enchantment.param != -1)
            {
                const std::optional<std::string> soul = ListEntry("enemyNames", enchantment.param);
                if (soul)
                    text += *soul;
                else
                    Log::Warning(fmt::format("Item powers: no enemy name {0}; the power is listed alone.",
                                             enchantment.param));
            }
        }
        else if (const char* list = ParameterList(enchantment.type))
        {
            const std::optional<std::string> parameter = ListEntry(list, enchantment.param);
            if (parameter)
                text += *parameter;
            else
                Log::Warning(fmt::format("Item powers: parameter {0} is outside the list \"{1}\"; the power is "
                                         "listed alone.",
                                         enchantment.param, list));
        }
        // The line is added even without a power name, so a gap in the text list shows up in the
        // log and does not hide the enchantment.
        if (power.empty())
            Log::Warning(fmt::format("Item powers: no power name for enchantment type {0}.", type));
        tokens.push_back(TextFile::CreateTextToken(text));
        tokens.push_back(TextFile::CreateFormatToken(format));
    }
    return tokens;
}

// ------------------------------------------------------------------ paintings

std::string KorvanmereCoreItem::ItemMacroDataSource::PaintingWord(int32_t recordId, bool expandMacros,
                                                                  const char* fallback)
{
    // The value is dropped, but the draw moves the shared generator on by one step. Taking it out
    // would change every later word and artist of the same painting.
    KMRandom::rand();
    ITextProvider* provider = Provider();
    std::optional<Tokens> tokens = provider ? provider->GetRandomTokens(recordId, true) : std::nullopt;
    // Expansion gets the item as its macro context, so macros inside a word record can be answered
    // for this painting.
    if (tokens && expandMacros)
        MacroHelper::ExpandMacros(*tokens, &parent);
    if (!tokens || tokens->empty())
        return fallback;
    return tokens->front().text;
}

// The four word answers use ids stored by InitPaintingInfo, which are 0 until it has run. Each
// falls back to its own macro name with an index error mark, which makes a missing record visible
// in the text.
std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::PaintingSubject()
{
    return PaintingWord(paintingSub, false, "%sub[idxError]");
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::PaintingAdjective()
{
    return PaintingWord(paintingAdj, true, "%adj[idxError]");
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::PaintingPrefix1()
{
    return PaintingWord(paintingPp1, false, "%pp1[idxError]");
}

std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::PaintingPrefix2()
{
    return PaintingWord(paintingPp2, true, "%pp2[idxError]");
}

// Builds the name from three draws: one dropped, one whose lowest bit picks the gender, and one
// whose lowest three bits pick a name bank from 0 to 7. They come before the content root test, so
// the generator moves on equally when no name can be made.
std::optional<std::string> KorvanmereCoreItem::ItemMacroDataSource::ArtistName()
{
    KMRandom::rand();
    const Genders gender = (KMRandom::rand() & 1) != 0 ? Genders::Female : Genders::Male;
    const auto bank = static_cast<NameHelper::BankTypes>(KMRandom::rand() & 7);
    if (!KorvanmereCore::HasInstance())
        return std::nullopt;
    return KorvanmereCore::Instance()->NameHelper().FullName(bank, gender);
}

// Creates the source once and keeps it; the item owns it, and the returned pointer is borrowed.
MacroDataSource* KorvanmereCoreItem::GetMacroDataSource()
{
    if (!dataSource)
        dataSource = std::make_unique<ItemMacroDataSource>(*this);
    return dataSource.get();
}

// Picks one entry from a range of the record that is filled from the front and ended by 255. With
// start 10 and bytes 4, 7, 9, 255 the last used index is 12, so one of 10 to 12 is drawn. The byte
// at start is not tested, so an empty range returns 255.
uint8_t KorvanmereCoreItem::GetPaintingRecordPart(const std::vector<uint8_t>& paintingRecord, int32_t start,
                                                  int32_t end)
{
    const auto byteAt = [&](int32_t i) -> uint8_t {
        // A record cut short reads its missing bytes as 255 (unused).
        return i >= 0 && static_cast<size_t>(i) < paintingRecord.size() ? paintingRecord[static_cast<size_t>(i)]
                                                                          : 255;
    };
    int32_t last = start;
    while (last + 1 <= end && byteAt(last + 1) != 255)
        ++last;
    // A single entry is returned without a draw, so the number of steps the generator takes
    // depends on the record.
    const int32_t picked = last > start ? KMRandom::random_range_inclusive(start, last) : start;
    return byteAt(picked);
}

// Works the painting out once. Later calls return the stored tokens without reseeding, so their
// paintingTextId has no effect, and items of other groups are not set up at all.
std::optional<std::vector<TextFile::Token>> KorvanmereCoreItem::InitPaintingInfo(int32_t paintingTextId)
{
    GetMacroDataSource();
    auto& source = static_cast<ItemMacroDataSource&>(*dataSource);
    if (itemGroup != ItemGroups::Paintings || source.paintingInfo)
        return source.paintingInfo;

    // The message is the painting's seed: the same message gives the same picture and record on
    // each run.
    KMRandom::srand(message);
    const uint32_t r = KMRandom::rand() % paintingRecords;
    // The number splits into a picture index and a file letter. For 70 the low three bits give
    // index 6 and 70 >> 3 is 8, so the file is "IPAINT.CIF".
    source.paintingFileIdx = r & 7;
    source.paintingFilename = std::string(1, static_cast<char>('A' + (r >> 3))) + "PAINT.CIF";

    std::vector<uint8_t> record;
    const std::string path = (std::filesystem::path(Vessa2()) / std::string(PaintFile::Filename())).string();
    PaintFile paintFile;
    if (paintFile.Load(path, FileUsage::UseMemory, true))
        record = paintFile.Read(r);
    // Pads a short or unread record with 255, so the direct indexing below has bytes to read and
    // missing ranges count as empty.
    record.resize(PaintFile::recordLength, 255);
    // This one record gets four entries when its last range starts empty. Without them the pick
    // could return 255 and ask for word record 6655.
    if (r == 70 && record[30] == 255)
    {
        record[30] = 3;
        record[31] = 6;
        record[32] = 8;
        record[33] = 10;
    }
    Log::Message(fmt::format("painting file: {0}, index: {1}, cif idx: {2}, record: {3} {4} {5}",
                             source.paintingFilename, r, source.paintingFileIdx, record[0], record[1], record[2]));
    // The four picks draw from the generator in turn, so their order has to stay as it is. Each
    // range has its own block of text records: a byte of 12 in the first gives 6112.
    source.paintingSub = GetPaintingRecordPart(record, 0, 9) + 6100;
    source.paintingAdj = GetPaintingRecordPart(record, 10, 19) + 6200;
    source.paintingPp1 = GetPaintingRecordPart(record, 20, 29) + 6300;
    source.paintingPp2 = GetPaintingRecordPart(record, 30, 39) + 6400;
    ITextProvider* provider = Provider();
    source.paintingInfo = provider ? provider->GetRandomTokens(paintingTextId, true) : std::nullopt;
    // An empty list is stored in place of none, as a value here marks the painting as done and
    // stops a second seeding.
    if (!source.paintingInfo)
        source.paintingInfo = std::vector<TextFile::Token>{};
    return source.paintingInfo;
}

// Empty until InitPaintingInfo has run, as is the index 0 from GetPaintingFileIdx; asking for
// either does not start the setup.
std::string KorvanmereCoreItem::GetPaintingFilename()
{
    GetMacroDataSource();
    return static_cast<ItemMacroDataSource&>(*dataSource).paintingFilename;
}

uint32_t KorvanmereCoreItem::GetPaintingFileIdx()
{
    GetMacroDataSource();
    return static_cast<ItemMacroDataSource&>(*dataSource).paintingFileIdx;
}

} // namespace km
