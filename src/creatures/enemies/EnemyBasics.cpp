/*
 * Parses text rows into the enemy catalogue and answers lookups from it. The first call to Enemies
 * runs BuildTable, which turns the creature and class rows into records and then adds attack
 * sequences, transform frames and glow. Records start from ZeroRecord, so what a row leaves out
 * stays zero. Both GetEnemy overloads and BuildEnemyDict read that one table and hand out copies.
 * An unknown team, affinity, metal or flag throws std::logic_error on first use. FillAnimationSets
 * stands apart: it writes the scene's shared sets and doesn't touch the table.
 */
#include "creatures/enemies/EnemyBasics.h"

#include "classic_data/tables/WeaponMaterialTypes.h"
#include "rules/entity/MobileTeams.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/MobileServices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace km {

namespace {

using Behaviour = MobileEnemy::MobileBehaviour;

// One creature row, as the table reads: id, behaviour (G general, F
// flying, A aquatic, S spectral), affinity, team, texture, corpse archive
// and record, health, level, damage ranges, armour, weakest metal, soul,
// loot key, weight, map chance, move/bark/attack sounds, blood, flags.
constexpr std::string_view creatureRows[] = {
    "0 G Animal Vermin 255 401 1 9-16 1 1-4 6 - 0 - 2 0 115 116 117 0 I",
    "1 F Darkness Magic 256 406 5 11-18 2 2-15 3 Steel 1000 D 40 1 118 119 120 0 D V",
    "2 G Daylight Spriggans 257 406 3 12-26 3 1-8,1-8,1-10 -4 - 1000 B 240 0 121 122 123 0 I D",
    "3 F Animal Vermin 258 401 0 12-26 3 2-12 6 - 0 - 80 0 124 125 126 0 -",
    "4 G Animal Bears 259 401 2 13-34 4 1-8,1-8,1-10 6 - 0 - 1000 0 127 128 129 0 I",
    "5 G Animal Tigers 260 401 3 13-34 4 1-10,1-10,3-15 6 - 0 - 1000 0 130 131 132 0 I",
    "6 G Animal Spiders 261 401 4 13-34 4 5-15 5 - 0 - 400 0 133 134 135 0 I",
    "7 G Darkness Orcs 262 96 2 13-34 5 1-6 7 - 1000 A 600 0 136 137 138 0 I D P",
    "8 G Daylight Centaurs 263 406 0 14-46 5 5-15 6 - 3000 C 1200 1 139 140 141 0 I D P",
    "9 G Darkness Werecreatures 264 96 5 17-66 6 1-10,1-10,2-12 5 Silver 1000 - 480 0 142 143 144 0 D",
    "10 G Daylight Nymphs 265 406 2 15-50 6 1-5 0 Silver 10000 C 200 1 145 146 147 0 I D",
    "11 A Water Aquatic 266 305 1 15-50 7 2-12 6 - 0 - 400 0 148 149 150 0 -",
    "12 G Darkness Orcs 267 96 2 15-50 7 5-15 5 - 1000 A 600 1 151 152 153 0 I D P",
    "13 F Daylight Harpies 268 406 4 16-85 8 5-15 2 Dwarven 3000 D 200 0 154 155 156 0 D",
    "14 G Darkness Werecreatures 269 96 5 17-66 8 2-12,2-12,5-15 3 Silver 1000 - 560 0 157 158 159 0 D",
    "15 G Undead Undead 270 306 1 17-66 9 5-15 2 - 0 H 80 1 160 161 162 2 I D P V",
    "16 G Daylight Giants 271 406 1 18-74 10 10-30 3 - 3000 F 3000 1 163 164 165 0 I D",
    "17 G Undead Undead 272 306 4 52-66 10 15-50 0 - 0 G 4000 1 166 167 168 0 I D",
    "18 S Undead Undead 273 306 0 17-66 11 10-35 0 Silver 30000 I 0 1 169 170 171 2 D V N",
    "19 G Undead Undead 274 306 5 17-66 11 5-15 2 Silver 10000 E 300 1 172 173 174 2 I D V",
    "20 G Animal Scorpions 275 401 5 18-74 12 15-25 0 - 0 - 600 0 175 176 177 0 -",
    "21 G Darkness Orcs 276 96 2 18-74 13 2-20 7 - 3000 U 400 3 178 179 138 0 I D P S",
    "22 G Darkness Magic 277 96 1 19-82 14 10-15 0 Mithril 3000 - 300 0 181 182 180 0 I D",
    "23 S Undead Undead 278 306 0 30-90 15 20-45 0 Silver 30000 I 0 1 183 184 185 2 D V N",
    "24 G Darkness Orcs 279 96 2 20-90 16 5-50 0 - 1000 T 700 2 186 187 188 0 I D P",
    "25 G Vorai Vorai 280 400 3 25-130 17 50-100 -5 Mithril 50000 J 800 0 189 190 191 0 I D P V N",
    "26 G Vorai Vorai 281 400 2 26-138 17 15-50 1 Mithril 50000 J 800 0 192 193 194 0 I D P V N",
    "27 G Vorai Vorai 282 400 1 27-146 18 15-50 1 Mithril 10000 E 400 0 195 196 197 0 I D P V",
    "28 G Darkness Undead 283 96 3 28-154 19 20-50 -2 Silver 70000 Q 400 3 198 199 200 0 I D V N",
    "29 G Vorai Vorai 284 400 6 27-146 19 15-50 1 Mithril 150000 Q 200 1 201 202 203 0 I D V T1 T2",
    "30 G Darkness Undead 285 96 3 30-170 20 20-60 -5 Mithril 100000 Q 400 3 204 205 206 0 I D V N",
    "31 G Vorai Vorai 286 400 4 35-210 20 15-50 -10 Mithril 800000 S 1000 0 207 208 209 0 I D P V",
    "32 G Undead Undead 287 306 2 30-170 20 70-100 -10 Mithril 100000 S 300 4 210 211 212 2 I D V",
    "33 G Undead Undead 288 306 3 30-170 21 70-100 -12 Mithril 250000 S 300 4 213 214 215 2 I D",
    "34 F Daylight Dragonlings 289 96 0 14-42 16 5-15 6 - 0 - 10000 0 216 217 218 0 -",
    "35 G Golem Magic 290 405 2 25-130 16 5-15 6 - 30000 - 1000 0 219 220 221 0 I D N",
    "36 G Golem Magic 291 405 1 25-130 16 5-15 6 - 30000 - 1000 0 222 223 224 0 I D P",
    "37 G Golem Magic 292 405 0 25-130 16 5-15 6 - 30000 - 1000 0 225 226 227 0 I D",
    "38 G Golem Magic 293 405 3 25-130 16 5-15 6 - 30000 - 1000 0 228 229 230 0 I D P",
    "39",
    "40 F Daylight Dragonlings 295 96 0 14-42 16 5-15 6 - 500000 - 10000 0 216 217 218 0 -",
    "41 A Water Aquatic 296 305 0 13-34 16 5-15 6 - 10000 R 600 0 237 238 239 0 D",
    "42 A Water Aquatic 297 305 2 16-58 16 5-15 6 - 10000 R 200 0 240 241 242 0 D",
};

// One class-enemy row: id, team, male and female textures, map chance,
// loot key, flags.
constexpr std::string_view classRows[] = {
    "128 KnightsAndMages 486 485 3 U I R1 D M S",   "129 KnightsAndMages 476 475 1 P I R1 D P M S",
    "130 KnightsAndMages 490 489 2 U I R1 R2 D P M S", "131 KnightsAndMages 478 477 3 U I R1 D",
    "132 KnightsAndMages 486 485 1 U I R1 D M S",   "133 Criminals 490 489 1 U I R1 R2 D P M S",
    "134 KnightsAndMages 484 483 2 O I R1 D P",     "135 Criminals 484 483 1 O I R1 D P",
    "136 Criminals 480 479 1 O I R1 D P",           "137 KnightsAndMages 484 483 0 O I R1 D P",
    "138 Criminals 484 483 2 O I R1 D P",           "139 Criminals 480 479 0 O I R1 D P",
    "140 KnightsAndMages 488 487 1 T I R1 D P",     "141 KnightsAndMages 482 481 0 C I R1 D PR P",
    "142 KnightsAndMages 482 481 1 C I R1 D P",     "143 Criminals 488 487 0 T I R1 D P",
    "144 KnightsAndMages 488 487 0 T I R1 D P",     "145 KnightsAndMages 488 487 1 T I R1 D P",
    "146 CityWatch 399 399 0 - I D P",
};

// Attack frame sequences: the ids they belong to (first and last), the
// melee sequences ("primary; chance alternative; ..."), ranged and spell.
struct Sequences
{
    int32_t first;
    int32_t last;
    std::string_view melee;
    std::string_view ranged;
    std::string_view spell;
};

constexpr std::string_view classRanged = "3 2 0 0 0 -1 1 1 2 3";
constexpr std::string_view classSpell = "0 1 2 3 3";

// The ranges don't overlap, so one entry at most fits an id, and an id in no range, such as 39,
// keeps empty sequences. A record has four slots for alternatives after the primary sequence, and
// id 21 uses all of them.
constexpr Sequences sequences[] = {
    {0, 0, "0 1 2 -1 3 4 5", "", ""},
    {1, 1, "0 1 2 -1 3 1", "", "0 1 2 3 1"},
    {2, 2, "0 1 -1 2 3 3 3", "", ""},
    {3, 3, "0 1 -1 2 3", "", ""},
    {4, 4, "0 1 2 -1 3 0", "", ""},
    {5, 5, "0 1 2 -1 3 4 5", "", ""},
    {6, 6, "0 1 -1 2 3 4 5", "", ""},
    {7, 7, "0 1 2 -1 3 4 -1 5 0; 50 4 -1 5 0", "", ""},
    {8, 8, "0 1 1 1 2 -1 3 3 4; 50 0 1 1 1 2 -1 3 3 2 1 1 -1 2 3 3 4", "", ""},
    {9, 9, "0 1 -1 2 -1 2", "", ""},
    {10, 10, "0 1 2 3 4 -1 5", "", ""},
    {11, 11, "0 -1 1 2 3 4 -1 5 0; 33 0 3 -1 5 4 3 3 -1 5 4 3 -1 5 0; 33 0 3 -1 5 0", "", ""},
    {12, 12, "0 -1 1 2 3 4 -1 5 0; 50 5 4 3 -1 2 1 0", "", ""},
    {13, 13, "0 1 2 -1 3", "", ""},
    {14, 14, "0 -1 1 2 2", "", ""},
    {15, 15, "0 1 2 3 -1 4 5", "", ""},
    {16, 16, "0 1 -1 2 3 4 -1 5", "", ""},
    {17, 17, "0 1 2 -1 3 4; 50 0 2 -1 3 4", "", ""},
    {18, 18, "0 1 -1 2 3", "", "0 0 0 0 0 0"},
    {19, 19, "0 1 2 -1 3 4", "", ""},
    {20, 20, "0 1 -1 3 2 1 0", "", ""},
    {21, 21,
     "0 1 -1 3 2 1 0; 20 0 -1 4 5 0; 20 0 1 -1 3 2 1 0 -1 4 5 0; 20 0 1 -1 3 2 -1 3 2 1 0; 20 0 -1 4 5 -1 4 5 0", "",
     "0 0 1 2 3 3 3"},
    {22, 22, "0 2 1 2 3 -1 4 0", "", ""},
    {23, 23, "0 1 2 -1 3", "", "0 0 0 0 0"},
    {24, 24, "0 1 -1 2 3 4 -1 5; 33 4 -1 5 0; 33 0 1 -1 2 3 3 5 0 4 -1 5 0", "", ""},
    {25, 25, "0 1 -1 2 3 -1 4 5 0; 50 -1 4 5 0", "", "1 1 3 3"},
    {26, 26, "0 1 -1 2 3 -1 4; 50 3 -1 4", "", "1 1 3 3"},
    {27, 27, "0 1 -1 2 3 4 -1 5; 33 4 -1 5 0; 33 0 1 -1 2 3 4 -1 5 0 4 -1 5 0", "", "1 1 3 3"},
    {28, 28, "0 1 2 3 -1 4 5", "", "1 1 5 5"},
    {29, 29, "0 1 -1 2", "", "0 1 2"},
    {30, 30, "0 1 2 3 -1 4 5", "", "1 1 5 5"},
    {31, 31, "0 1 -1 2 3 -1 4; 33 3 -1 4 0 -1 4 3 -1 4 0 -1 4 3; 33 0 1 -1 2 1 0 1 -1 2 1 0", "", "1 1 3 3"},
    {32, 33, "0 1 1 2 -1 3 4 4", "", "0 1 2 3 4"},
    {34, 34, "0 1 2 -1 3", "", ""},
    {35, 35, "0 -1 1 2 3 4", "", ""},
    {36, 37, "0 1 2 -1 3 4", "", ""},
    {38, 38, "0 1 2 -1 3 4; 50 0 -1 3 4", "", ""},
    {40, 40, "0 1 -1 2 3", "", ""},
    {41, 41, "0 1 2 3 -1 4 5 -1 6 7; 33 0 1 2 3 -1 4; 33 0 5 -1 6 7", "", ""},
    {42, 42, "0 -1 1 2 3 4 -1 5 0; 33 0 3 -1 5 4 3 3 -1 5 4 3 -1 5 0; 33 0 3 -1 5 0", "", ""},
    {128, 128, "0 1 -1 3 2 1 0 -1 5 4 0; 33 0 1 -1 3 2 1 0; 33 0 -1 5 4 0", "", classSpell},
    {129, 129, "0 1 -1 2 3 4 5; 33 5 4 3 -1 2 1 0; 33 0 1 -1 2 2 1 0", classRanged, classSpell},
    {130, 130, "0 1 -1 2 3 4 -1 5 0; 33 4 4 -1 5 0 0; 33 4 -1 5 0 0 1 -1 2 3 4 -1 5 0", classRanged, classSpell},
    {131, 131, "0 1 2 -1 3 4 5; 50 4 5 -1 3 2 1 0", classRanged, ""},
    {132, 132, "0 1 -1 3 2 1 0 -1 5 4 0; 33 0 1 -1 3 2 1 0; 33 0 -1 5 4 0", "", classSpell},
    {133, 133, "0 1 -1 2 3 4 -1 5 0; 33 4 4 -1 5 0 0; 33 4 -1 5 0 0 1 -1 2 3 4 -1 5 0", classRanged, classSpell},
    {134, 139, "0 1 -1 2 3 4 -1 5 0; 33 4 4 -1 5 0 0; 33 4 -1 5 0 0 1 -1 2 3 4 -1 5 0", classRanged, ""},
    {140, 140, "0 0 1 -1 2 2 1 0; 33 0 1 -1 2 3 4 5; 33 5 5 3 -1 2 1 0", classRanged, ""},
    {141, 142, "0 1 -1 2 3 4 -1 5; 50 3 4 -1 5 0", classRanged, ""},
    {143, 145, "0 0 1 -1 2 2 1 0; 33 0 1 -1 2 3 4 5; 33 5 5 3 -1 2 1 0", classRanged, ""},
    {146, 146, "0 1 -1 2 3 4", "", ""},
};

constexpr std::string_view seducerTransform = "0 1 2 3 4 5 6 7 8";

// Returns the name's position in the list, which is stored as the number itself, so the list's
// order must follow the enum it stands for. The match is exact, case included, and an unknown name
// throws.
template <size_t N>
int32_t IndexOf(const std::array<std::string_view, N>& names, const std::string& name)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<int32_t>(i);
    throw std::logic_error("enemy table: unknown name " + name);
}

// Kept in the order of MobileAffinity: Darkness sits at position 2, its enum value. Inserting a
// name would shift the affinity of creatures whose names come after it.
constexpr std::array<std::string_view, 9> affinityNames{"None",  "Daylight", "Darkness", "Undead", "Animal",
                                                        "Vorai", "Golem",    "Water",    "Human"};

// Takes the number from the enum, so unlike in IndexOf the order of the pairs doesn't matter. A
// dash is a valid entry and gives None.
int32_t MetalOf(const std::string& name)
{
    static constexpr std::pair<std::string_view, WeaponMaterialTypes> metals[] = {
        {"-", WeaponMaterialTypes::None},         {"Iron", WeaponMaterialTypes::Iron},
        {"Steel", WeaponMaterialTypes::Steel},    {"Silver", WeaponMaterialTypes::Silver},
        {"Dwarven", WeaponMaterialTypes::Dwarven}, {"Mithril", WeaponMaterialTypes::Mithril}};
    for (const auto& [metalName, metal] : metals)
        if (metalName == name)
            return static_cast<int32_t>(metal);
    throw std::logic_error("enemy table: unknown metal " + name);
}

// Reads whole numbers until the text ends. Leading spaces are skipped, so a piece cut after a
// semicolon needs no trimming. A -1 is kept as an ordinary entry, and empty text gives an empty
// list.
std::vector<int32_t> Frames(std::string_view text)
{
    std::vector<int32_t> frames;
    std::istringstream in{std::string(text)};
    for (int32_t frame = 0; in >> frame;)
        frames.push_back(frame);
    return frames;
}

// Splits 9-16 into 9 and 16. Text with no dash sets both bounds to the same number, because npos +
// 1 wraps to 0 and the second substr takes the whole text again.
void Range(const std::string& text, int32_t& min, int32_t& max)
{
    // The search starts at index 1 so that a leading minus sign belongs to the minimum and isn't
    // taken for the separator: -5-3 would give -5 and 3.
    const size_t dash = text.find('-', 1);
    min = std::stoi(text.substr(0, dash));
    max = std::stoi(text.substr(dash + 1));
}

// Consumes the rest of the row, so it must run after the fixed columns have been read. Flags may
// come in any order, repeats change nothing, and a dash marks a row without flags.
void ApplyFlags(std::istringstream& in, MobileEnemy& e)
{
    for (std::string flag; in >> flag;)
    {
        if (flag == "I") e.HasIdle = true;
        else if (flag == "R1") e.HasRangedAttack1 = true;
        else if (flag == "R2") e.HasRangedAttack2 = true;
        else if (flag == "D") e.CanOpenDoors = true;
        else if (flag == "PR") e.PrefersRanged = true;
        else if (flag == "P") e.ParrySounds = true;
        else if (flag == "M") e.CastsMagic = true;
        else if (flag == "V") e.SeesThroughInvisibility = true;
        else if (flag == "N") e.NoShadow = true;
        else if (flag == "S") e.HasSpellAnimation = true;
        else if (flag == "T1") e.HasSeducerTransform1 = true;
        else if (flag == "T2") e.HasSeducerTransform2 = true;
        else if (flag != "-") throw std::logic_error("enemy table: unknown flag " + flag);
    }
}

// Reads the columns by position, so a row's order must match the extraction below and no column
// may be left out. In row 2, health 12-26 gives MinHealth 12 and MaxHealth 26, and the corpse
// columns 406 and 3 give the key 406 x 65536 + 3 = 26607619.
MobileEnemy CreatureRecord(std::string_view row)
{
    std::istringstream in{std::string(row)};
    MobileEnemy e = EnemyBasics::ZeroRecord();
    std::string behaviour, affinity, team, health, damage, metal, loot;
    int32_t corpseArchive = 0, corpseRecord = 0;
    in >> e.ID;
    // Row 39 holds just its id. The read fails here and the record enters the table with ID 39 and
    // all else zero, which keeps creature ids equal to their table positions.
    if (!(in >> behaviour))
        return e; // a row without fields
    in >> affinity >> team >> e.MaleTexture >> corpseArchive >> corpseRecord >> health >> e.Level >> damage >>
        e.ArmorValue >> metal >> e.SoulPts >> loot >> e.Weight >> e.MapChance >> e.MoveSound >> e.BarkSound >>
        e.AttackSound >> e.BloodIndex;
    // The letter's position is cast to the enum, so the letters must stay in the enum's numeric
    // order, starting from 0.
    static constexpr std::string_view behaviours = "GFAS";
    e.Behaviour = static_cast<Behaviour>(behaviours.find(behaviour[0]));
    e.Affinity = IndexOf(affinityNames, affinity);
    e.Team = IndexOf(mobileTeamNames, team);
    e.FemaleTexture = e.MaleTexture;
    e.CorpseTexture = EnemyBasics::CorpseTexture(corpseArchive, corpseRecord);
    Range(health, e.MinHealth, e.MaxHealth);
    std::istringstream ranges(damage);
    std::string part;
    // Pointers to the min and max pairs let one loop fill them in order. Row 2's damage of
    // 1-8,1-8,1-10 fills all three pairs; row 0's 1-4 fills the first and leaves the others at
    // zero.
    int32_t* bounds[3][2] = {{&e.MinDamage, &e.MaxDamage}, {&e.MinDamage2, &e.MaxDamage2},
                             {&e.MinDamage3, &e.MaxDamage3}};
    for (int32_t i = 0; i < 3 && std::getline(ranges, part, ','); ++i)
        Range(part, *bounds[i][0], *bounds[i][1]);
    e.MinMetalToHit = MetalOf(metal);
    if (loot != "-")
        e.LootTableKey = loot;
    ApplyFlags(in, e);
    return e;
}

// Class rows are shorter: values the classes share are constants here. Health, level, damage and
// armour aren't set, so a zero in them means not given.
MobileEnemy ClassRecord(std::string_view row)
{
    std::istringstream in{std::string(row)};
    MobileEnemy e = EnemyBasics::ZeroRecord();
    std::string team, loot;
    in >> e.ID >> team >> e.MaleTexture >> e.FemaleTexture >> e.MapChance >> loot;
    e.Team = IndexOf(mobileTeamNames, team);
    e.Affinity = static_cast<int32_t>(MobileAffinity::Human);
    // All class enemies share one corpse key: 380 x 65536 + 1 = 24903681.
    e.CorpseTexture = EnemyBasics::CorpseTexture(380, 1);
    e.MinMetalToHit = static_cast<int32_t>(WeaponMaterialTypes::Iron);
    if (loot != "-")
        e.LootTableKey = loot;
    // The city watch is the one class enemy set to Guard, and it has -1 for its move and attack
    // sounds where the others have 243 and 245.
    if (e.ID == static_cast<int32_t>(MobileTypes::Knight_CityWatch))
    {
        e.Behaviour = Behaviour::Guard;
        e.MoveSound = -1;
        e.BarkSound = 456;
        e.AttackSound = -1;
    }
    else
    {
        e.MoveSound = 243;
        e.BarkSound = 244;
        e.AttackSound = 245;
    }
    ApplyFlags(in, e);
    return e;
}

// Finds the range holding the enemy's id and fills its frame lists. For id 7 the melee text has
// two pieces: the nine numbers before the semicolon become PrimaryAttackAnimFrames, then 50
// becomes ChanceForAttack2 and 4 -1 5 0 becomes PrimaryAttackAnimFrames2.
void ApplySequences(MobileEnemy& e)
{
    for (const Sequences& s : sequences)
    {
        if (e.ID < s.first || e.ID > s.last)
            continue;
        // Positions 0 to 3 here and in chances belong to attacks 2 to 5, so both arrays must keep
        // the same order.
        std::vector<int32_t>* alternatives[] = {&e.PrimaryAttackAnimFrames2, &e.PrimaryAttackAnimFrames3,
                                                &e.PrimaryAttackAnimFrames4, &e.PrimaryAttackAnimFrames5};
        int32_t* chances[] = {&e.ChanceForAttack2, &e.ChanceForAttack3, &e.ChanceForAttack4, &e.ChanceForAttack5};
        std::string_view melee = s.melee;
        // Starting at -1 makes the first piece the primary sequence and lets the later pieces
        // index the two arrays from 0.
        for (int32_t i = -1; !melee.empty(); ++i)
        {
            const size_t end = melee.find(';');
            std::vector<int32_t> frames = Frames(melee.substr(0, end));
            if (i < 0)
                e.PrimaryAttackAnimFrames = std::move(frames);
            else
            {
                *chances[i] = frames.front();
                *alternatives[i] = std::vector<int32_t>(frames.begin() + 1, frames.end());
            }
            // Emptying the view after the last piece is what ends the loop. Without the check,
            // npos + 1 would wrap to 0 and the same text would be parsed again.
            melee = end == std::string_view::npos ? std::string_view{} : melee.substr(end + 1);
        }
        e.RangedAttackAnimFrames = Frames(s.ranged);
        e.SpellAnimFrames = Frames(s.spell);
        return;
    }
}

// Creatures go in before classes, which fixes the order that the lookups follow. The second pass
// relies on the ids and flags set by the row parsers, so it can't come first.
std::vector<MobileEnemy> BuildTable()
{
    std::vector<MobileEnemy> table;
    for (std::string_view row : creatureRows)
        table.push_back(CreatureRecord(row));
    for (std::string_view row : classRows)
        table.push_back(ClassRecord(row));
    for (MobileEnemy& e : table)
    {
        ApplySequences(e);
        if (e.HasSeducerTransform1)
            e.SeducerTransform1Frames = Frames(seducerTransform);
        if (e.HasSeducerTransform2)
            e.SeducerTransform2Frames = Frames(seducerTransform);
        // The rows have no glow column, so glow is set by id here. Other records keep the colour
        // ZeroRecord gave them.
        switch (static_cast<MobileTypes>(e.ID))
        {
        case MobileTypes::FrostVorai: e.GlowColor = Color(1.8f, 6.8f, 8.8f, 0.1f); break;
        case MobileTypes::FireVorai: e.GlowColor = Color(12.15f, 11.95f, 2.2f, 0.05f); break;
        case MobileTypes::FireKollos: e.GlowColor = Color(12.15f, 7.5f, 2.2f, 0.05f); break;
        default: break;
        }
    }
    return table;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The size check must come first, because this form of std::equal reads as many characters
    // from b as a has. The casts are needed since std::tolower is undefined for most negative
    // values, which a plain char may hold for non-ASCII bytes.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Makes one animation per entry, in list order; just the record and the flip differ between them.
// Reusing a record with the flip set is how the lists below get eight entries from five records.
MobileAnimationSet Mirrored(std::initializer_list<std::pair<int32_t, bool>> entries, int32_t framesPerSecond)
{
    MobileAnimationSet set;
    for (const auto& [record, flip] : entries)
        set.push_back({record, 0, framesPerSecond, flip, false});
    return set;
}

} // namespace

// If BuildTable throws, the static stays uninitialised, the exception reaches the caller and the
// next call tries again. Once built, the table doesn't move, so the reference can be kept.
const std::vector<MobileEnemy>& EnemyBasics::Enemies()
{
    static const std::vector<MobileEnemy> table = BuildTable();
    return table;
}

// When an id repeats, emplace keeps the first record, the same choice GetEnemy makes. Rows go in
// by table order, but iterating an unordered_map doesn't follow it.
std::unordered_map<int32_t, MobileEnemy> EnemyBasics::BuildEnemyDict()
{
    std::unordered_map<int32_t, MobileEnemy> dict;
    for (const MobileEnemy& e : Enemies())
        dict.emplace(e.ID, e);
    return dict;
}

// Level is set by hand so that the result doesn't depend on the default MobileEnemy gives it. The
// row parsers start from this record, so a non-zero field here would leak into the table.
MobileEnemy EnemyBasics::ZeroRecord()
{
    MobileEnemy zero;
    zero.Level = 0;
    return zero;
}

// Scans from the front and copies the match out. A miss also overwrites the output, and its ID of
// 0 is a real creature's id too, so callers must test the return value, not the record.
bool EnemyBasics::GetEnemy(MobileTypes enemyType, MobileEnemy& mobileEnemyOut)
{
    for (const MobileEnemy& e : Enemies())
        if (e.ID == static_cast<int32_t>(enemyType))
        {
            mobileEnemyOut = e;
            return true;
        }
    mobileEnemyOut = ZeroRecord();
    return false;
}

// Names come from MobileServices for each record tried, not from the table, so what matches
// depends on what that service returns at the time. If two ids share a name, the earlier record
// wins.
bool EnemyBasics::GetEnemy(const std::string& name, MobileEnemy& mobileEnemyOut)
{
    for (const MobileEnemy& e : Enemies())
        if (EqualsIgnoringCase(MobileServices::EnemyName(e.ID), name))
        {
            mobileEnemyOut = e;
            return true;
        }
    mobileEnemyOut = ZeroRecord();
    return false;
}

// Packs both numbers into one key, with the record in the low 16 bits. A record must lie between 0
// and 65535: archive 1 with record 65536 would give the same key as archive 2 with record 0.
int32_t EnemyBasics::CorpseTexture(int32_t archive, int32_t record) { return archive * 65536 + record; }

// Undoes CorpseTexture by shifting and masking: 26279937 gives archive 401 and record 1.
void EnemyBasics::ReverseCorpseTexture(int32_t corpseTexture, int32_t& archive, int32_t& record)
{
    archive = corpseTexture >> 16;
    record = corpseTexture & 0xFFFF;
}

// Assigns each set whole, so running it again replaces the contents instead of adding to them. The
// first six sets start five records apart, from 0 to 25; the mirrored lists spell out record and
// flip for sprites that need their own choice.
void EnemyBasics::FillAnimationSets()
{
    using Sets = EnemyAnimationSets;
    Sets::MoveAnims = Sets::StandardSet(0, MoveAnimSpeed);
    Sets::PrimaryAttackAnims = Sets::StandardSet(5, PrimaryAttackAnimSpeed);
    Sets::HurtAnims = Sets::StandardSet(10, HurtAnimSpeed);
    Sets::IdleAnims = Sets::StandardSet(15, IdleAnimSpeed);
    Sets::RangedAttack1Anims = Sets::StandardSet(20, RangedAttack1AnimSpeed);
    Sets::RangedAttack2Anims = Sets::StandardSet(25, RangedAttack2AnimSpeed);
    // Record 11 stands where the rat's list has 16, and the mirrored entries are the last three
    // instead of the second to fourth.
    Sets::FemaleThiefIdleAnims = Mirrored(
        {{15, false}, {11, false}, {17, false}, {18, false}, {19, false}, {18, true}, {17, true}, {11, true}},
        IdleAnimSpeed);
    Sets::RatIdleAnims = Mirrored(
        {{15, false}, {16, true}, {17, true}, {18, true}, {19, false}, {18, false}, {17, false}, {16, false}},
        IdleAnimSpeed);
    // Record 2 is mirrored in its first place and plain in its second, the reverse of records 1
    // and 3. The attack list repeats this pattern five records higher, so edit the two together.
    Sets::GhostWraithMoveAnims = Mirrored(
        {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {3, true}, {2, false}, {1, true}}, MoveAnimSpeed);
    Sets::GhostWraithAttackAnims = Mirrored(
        {{5, false}, {6, false}, {7, true}, {8, false}, {9, false}, {8, true}, {7, false}, {6, true}},
        PrimaryAttackAnimSpeed);
    // The seducer sets use one record each, from 20 to 23, although RangedAttack1Anims also starts
    // from record 20.
    Sets::SeducerTransform1Anims = Sets::SingleRecordSet(23, 6);
    Sets::SeducerTransform2Anims = Sets::SingleRecordSet(22, 6);
    Sets::SeducerIdleMoveAnims = Sets::SingleRecordSet(21, 6);
    Sets::SeducerAttackAnims = Sets::SingleRecordSet(20, 6);
    Sets::RazorfinMoveAnims = Sets::StandardSet(0, MoveAnimSpeed, true);
}

} // namespace km
