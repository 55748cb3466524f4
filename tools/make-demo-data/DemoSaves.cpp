// Demo classic save: "SAVE0" beside the data folder, a character standing in
// Harrowgate with carried items (in a container of their own: a longsword,
// an enchanted ring, an empty soul gem, a summoned dagger that vanishes
// at its record time and the spellbook holding the two spells) and a torch
// in the wagon, a disease, guilds, a bank account,
// an old class and lights, the save variables of all 62 regions and some of
// our factions, two discovered places, rumours and a biography. The last
// step opens it the way the game does.
#include "DemoData.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/saves/SaveGames.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/savetree/records/ContainerRecord.h"
#include "classic_data/savetree/records/DiseaseOrPoisonRecord.h"
#include "classic_data/savetree/records/ItemRecord.h"
#include "classic_data/world/MapsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/saves/RumorWriter.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/saves/SaveVarsWriter.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/SpellsWriter.h"
#include "scene/ContentReader.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;
using fixtures::SaveTreeRecordLayout;
using fixtures::RecordLayout;

// BuildSave writes this name through SaveNameBytes and CheckSave compares it with what SaveGames
// reads back, so both use the one constant. The character's name below is shared in the same way
// between DemoCharacter and the check.
constexpr const char* kSaveName = "Aldric at Harrowgate";
constexpr const char* kCharacterName = "Aldric Vane";

// Record ids of the demo tree.
enum DemoIds : uint32_t
{
    // A record names its parent by one of these ids, and equippedItems names the longsword by one
    // too, so an id must stay unique in the tree. World hangs from id 0, which belongs to no
    // record here. The gaps between groups leave room for more records.
    World = 1,
    Character = 2,
    Position = 3,
    Longsword = 10,
    EmberRing = 11,
    SoulGem = 12,
    SummonedDagger = 13,
    Spellbook = 14,
    Carried = 19,
    Wagon = 20,
    Torch = 21,
    Disease = 25,
    Bolt = 30,
    Mend = 31,
    MagesGuild = 40,
    OldFightersGuild = 41,
    BankAccount = 50,
    OldClass = 60,
    StreetLamp = 70,
    Brazier = 71,
};

// The picture of an item record: archive x 128 + record, as the item
// catalogue gives it for the kind (the import skips pictures 0 and 0xFFFF).
constexpr uint16_t Picture(uint16_t archive, uint16_t record)
{
    // Picture(207, 7) gives 207 x 128 + 7 = 26503. The record must stay below 128, or it would run
    // into the next archive's pictures, and the archive below 512, or the cast to 16 bits would
    // cut the result.
    return static_cast<uint16_t>(archive * 128 + record);
}

// Bit 12 of an item record's flags: the item vanishes at the record's time.
constexpr uint16_t VanishesAtRecordTime = 0x1000;
// The demo's game time (day 4 of 405, 13:30) and the summoned dagger's end, a day later.
constexpr uint32_t DemoGameTime = 405 * 525600 + 3 * 1440 + 810;
// Times here count minutes, 1440 to a day: the save stands at 212873130 and the dagger ends at
// 212874570. CheckSave demands an end after the save's time.
constexpr uint32_t DaggerVanishes = DemoGameTime + 1440;

// Builds a plain item as a type 2 record, in full condition and with the same picture in both
// image fields. The value follows from the index, so the longsword with index 7 is worth 17. There
// is no parameter for the record's time; a caller that needs one sets it on the returned layout,
// as DemoTree does for the dagger.
SaveTreeRecordLayout Item(uint32_t id, uint32_t parentId, const std::string& name, uint16_t group, uint16_t index,
                          uint32_t weight, uint16_t picture, uint16_t flags = 0)
{
    ItemRecordData item;
    item.name = name;
    item.group = group;
    item.index = index;
    item.value = 10 + index;
    item.currentCondition = 100;
    item.maxCondition = 100;
    item.weight = weight;
    item.flags = flags;
    item.image1 = picture;
    item.image2 = picture;
    for (auto& enchantment : item.magic)
        enchantment = {EnchantmentTypes::None, -1};
    return RecordLayout(2, id, parentId, fixtures::EncodeItemData(item));
}

// The ring is filled by hand because it needs its own value, condition, enchantment points and a
// used enchantment slot, none of which Item takes as a parameter.
SaveTreeRecordLayout EnchantedRing()
{
    ItemRecordData ring;
    ring.name = "Ring of Embers";
    ring.group = 25; // jewellery: a ring
    ring.index = 2;
    ring.image1 = Picture(208, 2);
    ring.image2 = Picture(208, 2);
    ring.value = 900;
    ring.flags = static_cast<uint16_t>(ItemRecord::ItemFlags::Enchanted);
    ring.currentCondition = 50;
    ring.maxCondition = 50;
    ring.weight = 1;
    ring.enchantmentPoints = 400;
    for (auto& enchantment : ring.magic)
        enchantment = {EnchantmentTypes::None, -1};
    // This must come after the loop, which sets all slots to None and would wipe the power again.
    ring.magic[0] = {EnchantmentTypes::CastWhenHeld, 17};
    return RecordLayout(2, EmberRing, Carried, fixtures::EncodeItemData(ring));
}

// Starts from the fixture's ready character and overrides the fields the demo cares about. The
// career is encoded into the same bytes, and the result becomes the data of the type 3 record in
// DemoTree.
std::vector<uint8_t> DemoCharacter()
{
    CharacterRecordData character = fixtures::MakeCharacterData(kCharacterName);
    character.gender = Genders::Male;
    character.race = 2; // Vardan
    character.level = 3;
    character.physicalGold = 250;
    // A record id, not an index or an item kind: CheckSave looks it up in the tree's record
    // dictionary, so the longsword must stay in the tree as long as it is equipped.
    character.equippedItems[0] = Longsword;
    // A traveller with a clean slate: no guild letter owed, no affliction
    // brewing and no magic shield up, so loading the save starts nothing of
    // its own.
    character.timeForThievesGuildLetter = 0;
    character.timeForSilentBrotherhoodLetter = 0;
    character.thievesGuildRequirementTally = 0;
    character.silentBrotherhoodRequirementTally = 0;
    character.timeToBecomeVampireOrWerebeast = 0;
    character.hasStartedInitialVampireQuest = 0;
    character.lastTimeVampireNeedToKillSatiated = 0;
    character.lastTimeUrgeToHuntInnocentSatisfied = 0;
    character.unknownLycanthropy = 0;
    character.incubatingLycanthropy = 0;
    character.timeAfterWhichShieldEffectWillEnd = 0;
    character.shieldEffectAmount = 0;
    return fixtures::EncodeCharacterData(character, fixtures::MakeCareer("Spellsword", 10, 55));
}

// Builds the whole SAVETREE content: first the header with position, environment and buildings,
// then the records. Records that need a position, sprite or time beyond what RecordLayout takes
// are prepared as locals and changed before they are added.
std::vector<uint8_t> DemoTree(const KMPosition& world)
{
    fixtures::SaveTreeWriter tree;
    // The map's Y becomes the world's z, and the middle value is the height. The position record
    // below uses the same offset of 16384, so header and record name the same spot; change both
    // together.
    tree.Position(world.X + 16384, 0, world.Y + 16384).Environment(1);
    tree.Building({101, 0, 0, 1701, 15, 12}).Building({104, 0, 3, 1701, 3, 14});

    SaveTreeRecordLayout position = RecordLayout(4, Position, Character);
    position.x = world.X + 16384;
    position.z = world.Y + 16384;

    SaveTreeRecordLayout wagon = RecordLayout(52, Wagon, Character, std::vector<uint8_t>(8, 0));
    // The sprite is what tells the wagon from the container of carried items: both are type 52
    // with eight zero bytes of data, and CheckSave asks IsWagon() of each.
    wagon.spriteIndex = ContainerRecord::WagonSpriteIndex;
    const SaveTreeRecordLayout carried = RecordLayout(52, Carried, Character, std::vector<uint8_t>(8, 0));

    // Weapons 3, misc items 27 and the useless items 9 of the catalogue.
    SaveTreeRecordLayout dagger =
        Item(SummonedDagger, Carried, "Summoned Dagger", 3, 0, 2, Picture(207, 0), VanishesAtRecordTime);
    // The flag passed to Item and this time work as a pair: the flag says that the dagger
    // vanishes, the time says when.
    dagger.time = DaggerVanishes;

    // Calvaron's Curse, past its incubation, with five days of symptoms left.
    DiseaseOrPoisonRecordData fever;
    fever.ID = 7;
    fever.minDamage = 1;
    fever.maxDamage = 2;
    fever.daysOfSymptomsLeft = 5;
    fever.incubationOver = 1;

    GuildMembershipRecordData mages{2, 1, 0, 40, 2000, 0, 0, 0};
    GuildMembershipRecordData fighters{1, 0, 0, 41, 1000, 0, 0, 0};

    // One 13-byte entry per region (gold, loan, due minute, defaulted):
    // only region 17 holds gold.
    fixtures::BinaryWriter bank;
    // One pass writes 4 + 4 + 4 + 1 = 13 bytes, so the record is 62 x 13 = 806 bytes long and
    // region 17 starts at byte 221. CheckSave relies on both numbers.
    for (int32_t region = 0; region < 62; ++region)
        bank.I32(region == 17 ? 1200 : 0).I32(0).U32(0).U8(0);

    // Two lights with data of different length, 7 and 50 bytes; the check expects both to be read
    // as light records.
    SaveTreeRecordLayout lamp = RecordLayout(7, StreetLamp, World, std::vector<uint8_t>(7, 0));
    SaveTreeRecordLayout brazier = RecordLayout(7, Brazier, World, std::vector<uint8_t>(50, 0));

    const auto bolt = fixtures::EncodeSpellRecord(fixtures::MakeSpell(17, "Ember Bolt", 3, 1));
    const auto mend = fixtures::EncodeSpellRecord(fixtures::MakeSpell(18, "Mend Wounds", 8, 0));
    // Each record is added after its parent. The carried items' container goes in before the wagon
    // because CheckSave takes the first container found as the carried one and the second as the
    // wagon. It also counts children: five items under Carried, one under Wagon. The spells hang
    // from the spellbook, not from the character.
    tree.Record(RecordLayout(1, World, 0))
        .Record(RecordLayout(3, Character, World, DemoCharacter()))
        .Record(position)
        .Record(carried)
        .Record(Item(Longsword, Carried, "Longsword", 3, 7, 18, Picture(207, 7)))
        .Record(EnchantedRing())
        .Record(Item(SoulGem, Carried, "Soul Gem", 27, 1, 1, Picture(209, 4)))
        .Record(dagger)
        .Record(Item(Spellbook, Carried, "Spellbook", 27, 0, 1, Picture(209, 1)))
        .Record(wagon)
        .Record(Item(Torch, Wagon, "Torch", 9, 0, 3, Picture(210, 0)))
        .Record(RecordLayout(11, Disease, Character, fixtures::EncodeDiseaseOrPoisonData(fever)))
        .Record(RecordLayout(9, Bolt, Spellbook, bolt))
        .Record(RecordLayout(9, Mend, Spellbook, mend))
        .Record(RecordLayout(10, MagesGuild, Character, fixtures::EncodeGuildMembershipData(mages)))
        .Record(RecordLayout(29, OldFightersGuild, Character, fixtures::EncodeGuildMembershipData(fighters)))
        .Record(RecordLayout(25, BankAccount, Character, bank.Take()))
        .Record(RecordLayout(28, OldClass, Character, fixtures::EncodeCareerRecord(fixtures::MakeCareer("Warrior"))))
        .Record(lamp)
        .Record(brazier);
    return tree.Build();
}

// Fills the save variables with the same DemoGameTime that the dagger's end and the rumours' time
// limits are reckoned from, so these stay in the future of the save.
std::vector<uint8_t> DemoVariables()
{
    fixtures::SaveVarsWriter vars;
    vars.BiographyMods(5, 0, 2, 0, 1).EmperorSon(1).TravelFlags(0x0015).GameTime(DemoGameTime);
    vars.IsDay(1).ClimateWeathers({0, 1, 0, 2, 0, 6}).LastSkillCheck(100);
    // All 62 regions are written, though only region 17 differs, with a legal reputation of 10
    // instead of 0. CheckSave requires the full number.
    for (size_t r = 0; r < 62; ++r)
    {
        RegionDataRecord region;
        region.LegalRep = static_cast<int16_t>(r == 17 ? 10 : 0);
        region.PriceAdjustment = 1000;
        region.IDOfPersecutedTemple = 0;
        vars.Region(r, region);
    }
    // The ids 40, 42 and 201 are also the ones BuildSave gives to its rumours. CheckSave expects
    // exactly four factions, so a row added here needs that number raised.
    const struct
    {
        int32_t id;
        const char* name;
        int32_t type;
        int32_t rep;
        int32_t guildGroup;
    } factions[] = {{40, "The Mages Guild", 2, 35, 10}, {41, "The Fighters Guild", 2, 3, 11},
                    {42, "The Thieves Guild", 13, -4, 4}, {201, "Korvanmere", 7, 8, -1}};
    for (const auto& f : factions)
    {
        FactionFile::FactionData faction;
        faction.id = f.id;
        faction.name = f.name;
        faction.type = f.type;
        faction.rep = f.rep;
        faction.ggroup = f.guildGroup;
        vars.Faction(faction);
    }
    return vars.Build();
}

// A diagonal colour ramp of 80 x 50 pixels, one byte each. The remainder plus 1 keeps the values
// between 1 and 250, so index 0 is never used: pixel (0, 0) gets 1, and pixel (79, 49) gets 1 +
// 335 % 250 = 86.
std::vector<uint8_t> Thumbnail()
{
    std::vector<uint8_t> image(80 * 50);
    for (size_t y = 0; y < 50; ++y)
        for (size_t x = 0; x < 80; ++x)
            image[y * 80 + x] = static_cast<uint8_t>(1 + (x * 3 + y * 2) % 250);
    return image;
}

// Gathers the parts of the save and writes them as SAVE0 into the parent of the data folder. The
// path must not end in a separator, since parent_path() would then give the data folder itself.
void BuildSave(const fs::path& dataFolder)
{
    const KMPosition world = MapsFile::MapPixelToWorldCoord(180, 150); // Harrowgate

    fixtures::SaveFolderLayout save;
    save.folderName = "SAVE0";
    save.image = Thumbnail();
    save.saveName = fixtures::SaveNameBytes(kSaveName);
    save.saveTree = DemoTree(world);
    save.saveVars = DemoVariables();
    // The Shrine of the Lantern, Blackfen Barrow and Wraithmoor Cairn (region
    // 17, locations 1 to 3) and Millbrook (18, 0).
    std::vector<std::vector<uint8_t>> visits(62);
    // The outer index is the region and the inner one the location, with 0x40 marking a discovered
    // place. Locations 0 and 4 of region 17 stay unmarked, and the regions not set here keep empty
    // lists.
    visits[17] = {0x00, 0x40, 0x40, 0x40, 0x00};
    visits[18] = {0x40};
    save.mapSave = fixtures::MapSaveArchive(visits);
    // Two rumours people tell and a notice the import leaves out; all told
    // for a month from the save's day, past the region update's next day.
    std::vector<RumorFile::KorvanmereRumor> rumors = {
        fixtures::MakeRumor(40, "The guild seeks a courier for Millbrook."),
        fixtures::MakeRumor(201, "Lights were seen on Blackfen Barrow."),
        fixtures::MakeRumor(42, "A private word, for you alone.", 1)};
    // Sets one limit for all rumours, 212873130 + 43200 = 212916330, whatever MakeRumor put there.
    for (RumorFile::KorvanmereRumor& rumor : rumors)
        rumor.TimeLimit = DemoGameTime + 30 * 1440;
    save.rumors = fixtures::EncodeRumorFile(rumors);
    // Zero bytes part the lines, so two of them make the three lines CheckSave counts. The first
    // piece has to be a std::string: added to a bare literal, '\0' would be pointer arithmetic
    // instead of a character.
    const std::string bio = std::string("Aldric grew up on the Korvanmere coast.") + '\0' +
                            "He learnt his first spell from a travelling scholar." + '\0' +
                            "He came to Harrowgate to join the Mages Guild.";
    save.biography = std::vector<uint8_t>(bio.begin(), bio.end());
    fixtures::WriteSaveFolder(dataFolder.parent_path(), save);
}

// Throws on the first failed condition, so the code after a call may rely on what was required,
// such as a pointer that is not null.
void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error("the demo save: " + what);
}

// Reads the save back through SaveGames, the reader classes rather than the fixture writers, and
// compares it with the values the builders above put in. A change to the demo's content usually
// needs its counterpart here.
void CheckSave(const fs::path& dataFolder)
{
    ContentReader reader(dataFolder.string());
    std::vector<std::string> discovered;
    size_t rumors = 0;
    // The hooks must be in place before OpenSave, as discovered places and rumours reach this
    // function through them. They capture the locals above by reference.
    ClassicSaveServices::MapFileReader = [&reader] { return &reader.MapFileReader(); };
    ClassicSaveServices::DiscoverLocation = [&](const std::string&, const std::string& location) {
        discovered.push_back(location);
    };
    ClassicSaveServices::ImportClassicRumor = [&](const RumorFile::KorvanmereRumor&) { ++rumors; };
    struct Unregister
    {
        // Declared after the captured locals, this object is destroyed before them, so the hooks
        // are gone before what they refer to, also when a Require throws.
        ~Unregister() { ClassicSaveServices::Reset(); }
    } unregister;

    SaveGames saves(dataFolder.parent_path().string(), true);
    Require(saves.HasSave(0), "SAVE0 is not listed");
    Require(saves.OpenSave(0, true), "SAVE0 does not open");
    Require(saves.SaveName() == kSaveName, "the name is not read");
    // The order counts as well as the names: region 17 by location, then region 18.
    Require(discovered == std::vector<std::string>{"Shrine of the Lantern", "Blackfen Barrow", "Wraithmoor Cairn",
                                                   "Millbrook"},
            "the discovered places are not the shrine, the barrow, the cairn and Millbrook");
    // The private notice is counted too, as this hook counts every rumour handed to it.
    Require(rumors == 3, "the rumours are not read");

    const SaveTree& tree = *saves.SaveTree();
    // A missing record and one of another type both end as null here, and the next line reports
    // them.
    auto* character = dynamic_cast<CharacterRecord*>(tree.FindRecord(RecordTypes::Character));
    Require(character && character->ParsedData().characterName == kCharacterName, "no character");
    const ClassicCharacterDocument document = character->ToCharacterDocument(LycanthropyTypes::None);
    // DemoCharacter writes the race as the raw number 2; this checks what the conversion to a
    // document makes of it.
    Require(document.race == Races::Vardan, "the character is not a Vardan");
    const auto containers = tree.FindRecords(RecordTypes::Container);
    Require(containers.size() == 2, "the character has not two containers");
    const auto* carried = dynamic_cast<ContainerRecord*>(containers[0]);
    const auto* wagon = dynamic_cast<ContainerRecord*>(containers[1]);
    Require(carried && !carried->IsWagon() && carried->Children().size() == 5, "no container of five carried items");
    Require(wagon && wagon->IsWagon() && wagon->Children().size() == 1, "no wagon with the torch");
    for (const SaveTreeBaseRecord* record : tree.FindRecords(RecordTypes::Item))
    {
        const ItemRecordData& item = dynamic_cast<const ItemRecord*>(record)->ParsedData();
        Require(item.image1 != 0 && item.image1 != 0xFFFF, "an item has no picture: " + item.name);
        // The first part demands that the flag is set exactly when the record is the dagger; the
        // second lets other items pass and tests the dagger's time. The longsword has neither flag
        // nor id and passes; the dagger has both, and 212874570 lies after 212873130.
        Require(((item.flags & VanishesAtRecordTime) != 0) == (record->RecordRoot().RecordID == SummonedDagger) &&
                    (record->RecordRoot().RecordID != SummonedDagger || record->RecordRoot().Time > DemoGameTime),
                "only the summoned dagger vanishes, after the save's time");
    }
    Require(tree.FindRecords(RecordTypes::DiseaseOrPoison).size() == 1, "the disease is missing");
    {
        // A missing record becomes an empty list, so it fails the size test below instead of being
        // dereferenced. The gold is stored low byte first: 1200 is 0xB0 at byte 221 and 0x04 at
        // byte 222.
        const SaveTreeBaseRecord* bank = tree.FindRecord(RecordTypes::BankAccount);
        const std::vector<uint8_t> entries = bank ? bank->RecordData() : std::vector<uint8_t>{};
        Require(entries.size() == 62 * 13 && entries[17 * 13] == (1200 & 0xFF) && entries[17 * 13 + 1] == (1200 >> 8),
                "the bank record is not 62 entries with 1200 gold in region 17");
    }
    Require(tree.RecordDictionary().Contains(character->ParsedData().equippedItems[0]), "the equipped item is missing");
    Require(tree.FindRecords(RecordTypes::Spell).size() == 2, "the spells are missing");
    Require(tree.FindRecords(RecordTypes::Light).size() == 2, "the lights are missing");
    Require(saves.SaveVars()->RegionData().size() == 62 && saves.SaveVars()->Factions().size() == 4,
            "the save variables lack regions or factions");
    Require(saves.BioFile()->Lines.size() == 3, "the biography is not read");
}

// The check can only run once BuildSave has written the folder, hence its much higher step number.
const DemoStepRegistration build{"classic save SAVE0", 60, &BuildSave};
const DemoStepRegistration check{"check the classic save", 100001, &CheckSave};

} // namespace

} // namespace km::demo
