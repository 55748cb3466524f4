// Demo data for the standard spell table "SPELLS.STD": ids 0 to 94, so that
// every spell id the game's own tables name (monster spells, the casting
// enchantments, the vampire and clan spells, the shape change) exists.
#include "DemoData.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/tables/SpellsWriter.h"

#include <fmt/format.h>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::MakeSpell;

struct DemoSpell
{
    const char* name;
    int type, subType, element, range;
};

// The first ten, which the starting spells name.
const DemoSpell firstSpells[] = {
    {"Ember Dart", 4, 0, 0, 2},     // damage health, fire, at range
    {"Mending Touch", 10, 8, 4, 0}, // heal health, on the caster
    {"Glowmote", 15, -1, 4, 0},     // light
    {"Stillness", 0, -1, 4, 1},     // paralyse, by touch
    {"Featherfall", 25, -1, 4, 0},  // slow fall
    {"Unbar", 17, -1, 4, 0},        // open, on the caster
    {"Frost Ward", 8, 1, 1, 0},     // resist frost
    {"Cleanse", 3, 1, 2, 0},        // cure poison (+ cure disease)
    {"Veil", 13, 0, 4, 0},          // invisibility
    {"Static Burst", 4, 0, 3, 4},   // damage health, shock, area at range
};

// Effect type and subtype as the classic spell table numbers them, cycled
// through by the spells from 11 on.
const std::pair<int, int> effectCycle[] = {
    {4, 0},  {10, 8}, {1, 0},  {9, 0},  {7, 2},  {13, 1}, {8, 0},  {11, 8}, {14, -1}, {18, -1},
    {19, -1}, {20, -1}, {21, -1}, {22, -1}, {23, 0}, {24, 0}, {27, -1}, {28, -1}, {30, -1}, {31, -1},
    {33, 0}, {34, -1}, {35, -1}, {39, 1}, {40, -1}, {43, -1}, {44, -1}, {6, 1},  {16, -1}, {12, -1},
};

const char* const firstWords[] = {"Ashen", "Briar", "Cinder", "Dusk", "Ember", "Fen", "Gale", "Hollow", "Iron",
                                  "Jade", "Kestrel", "Lantern", "Moss", "Night", "Oak", "Pale", "Quill"};
const char* const secondWords[] = {"Veil", "Lance", "Ward", "Call", "Step", "Breath", "Mark", "Knot", "Gleam"};

void BuildSpells(const fs::path& dataFolder)
{
    std::vector<SpellRecordData> spells;
    int index = 0;
    for (const DemoSpell& d : firstSpells)
    {
        SpellRecordData spell = MakeSpell(index++, d.name, d.type, d.subType);
        spell.element = d.element;
        spell.rangeType = d.range;
        spells.push_back(spell);
    }
    // Unbar opens as an open spell is cast: it never fails its roll.
    spells[5].effects[0].chanceBase = 100;
    spells[5].effects[0].chanceMod = 0;
    spells[5].effects[0].chancePerLevel = 1;
    spells[7].effects[1] = spells[7].effects[0];
    spells[7].effects[1].subType = 0;

    constexpr int lastSpellId = 94;
    constexpr int shapeChangeId = 92;
    for (; index <= lastSpellId; ++index)
    {
        const auto [type, subType] = effectCycle[index % std::size(effectCycle)];
        std::string name = fmt::format("{0} {1}", firstWords[index % std::size(firstWords)],
                                       secondWords[index / std::size(firstWords) % std::size(secondWords)]);
        SpellRecordData spell = MakeSpell(index, name, type, subType);
        spells.push_back(spell);
    }
    // Spell 10's first effect is the classic table's cure paralyzation
    // (which the game reads as free action).
    spells[10].spellName = "Unfettered";
    spells[10].effects[0].type = 3;
    spells[10].effects[0].subType = 2;
    // Spell 44, one of the imp's, is a shock bolt at range: its only spell
    // that reaches a foe from afar.
    spells[44].spellName = "Kestrel Spark";
    spells[44].effects[0].type = 4;
    spells[44].effects[0].subType = 0;
    spells[44].element = 3;
    spells[44].rangeType = 2;
    // Spell 29, another of the imp's, traps a soul by touch: the bolt stays
    // its only spell that reaches afar.
    spells[29].rangeType = 1;
    // The lycanthrope's shape change: a name the spellbook never lists as it is.
    spells[shapeChangeId].spellName = "!Beast Shape";
    spells[shapeChangeId].effects[0].type = 29;
    spells[shapeChangeId].effects[0].subType = -1;
    spells[shapeChangeId].rangeType = 0;
    fixtures::WriteFile(dataFolder / "SPELLS.STD", fixtures::EncodeSpellsFile(spells));
}

} // namespace

static DemoStepRegistration reg{"spells", 60, &BuildSpells};

} // namespace km::demo
