/*
 * Declares the faction reader, its record type and the named constants for the numbers in those
 * records. A reader starts empty or loads at construction, and Load or Parse then refills the
 * dictionary and the name index together. Records refer to each other by plain id, so following a
 * parent, child, ally or enemy takes another lookup in the dictionary. Merge builds a separate
 * dictionary for the state of a save, while the static helpers work on their arguments or on the
 * shared custom table and need no reader.
 */
#pragma once

#include "classic_data/files/FileProxy.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

// A forward declaration is enough here because Merge takes the save by reference; the full type is
// included where Merge is defined.
class SaveVars;

// Reads the faction tree from "FACTION.TXT": gods, guilds, temples, orders,
// covens, provinces and people, keyed by faction id, with a name index and
// the children of every faction. Also keeps the run-wide table of custom
// factions that extensions register at start-up.
class FactionFile
{
public:
    // Names for the numbers in FactionData::type. The record stores a plain int32_t and the parser
    // accepts any number, so a cast can give a value with no name here. A faction with no type tag
    // keeps 0, which reads as Vorai and not as None.
    enum class FactionTypes : int32_t
    {
        None = -1,
        Vorai = 0,
        God = 1,
        Group = 2,
        Subgroup = 3,
        Individual = 4,
        Official = 5,
        VampireClan = 6,
        Province = 7,
        WitchesCoven = 8,
        Temple = 9,
        KnightlyGuard = 10,
        MagicUser = 11,
        Generic = 12,
        Thieves = 13,
        Courts = 14,
        People = 15,
    };

    // Names for FactionData::sgroup. None has to be written as -1 in the text, since a record
    // without the tag keeps 0, the value of Commoners.
    enum class SocialGroups : int32_t
    {
        None = -1,
        Commoners = 0,
        Merchants = 1,
        Scholars = 2,
        Nobility = 3,
        Underworld = 4,
        SGroup5 = 5,
        SupernaturalBeings = 6,
        GuildMembers = 7,
        SGroup8 = 8,
        SGroup9 = 9,
        SGroup10 = 10,
    };

    // Names for FactionData::ggroup. Some names recur in other enums with other numbers:
    // Nethervale is 2 here but 17 among the faction ids, so a value must be cast to the enum that
    // fits its field.
    enum class GuildGroups : int32_t
    {
        None = -1,
        GGroup0 = 0,
        GGroup1 = 1,
        Nethervale = 2,
        SilentBrotherHood = 3,
        GeneralPopulace = 4,
        Bards = 5,
        TheFey = 6,
        Prostitutes = 7,
        GGroup8 = 8,
        KnightlyOrder = 9,
        MagesGuild = 10,
        FightersGuild = 11,
        GGroup12 = 12,
        GGroup13 = 13,
        Necromancers = 14,
        Region = 15,
        GGroup16 = 16,
        HolyOrder = 17,
        GGroup18 = 18,
        GGroup19 = 19,
        GGroup20 = 20,
        GGroup21 = 21,
        Witches = 22,
        Vampires = 23,
        Rezirezi = 24,
    };

    // Names for FactionData::race. The numbering has gaps, from 7 to 11 and from 11 to 17, so
    // these values can't serve as indexes into a packed array or be looped over by counting.
    enum class FactionRaces : int32_t
    {
        None = -1,
        Vardan = 0,
        Felkar = 1,
        Qasirin = 2,
        Zizaru = 3,
        Sauren = 4,
        WoodElf = 5,
        HighElf = 6,
        DarkElf = 7,
        Skarnat = 11,
        Orc = 17,
        Vampire = 18,
        Fey = 19,
    };

    // Bits of FactionData::flags.
    enum class Flags : int32_t
    {
        // Each value is a single bit, to be tested with a bitwise and after a cast to int32_t, as
        // a scoped enum has no such operators. Flags of 80 hold both bits, 16 + 64.
        RulerImmune = 16,
        Summoned = 64,
    };

    // The faction ids that the rest of the system names.
    enum class FactionIDs : int32_t
    {
        // These constants have to agree with the ids in the faction text, which the parser doesn't
        // compare with this list. Use a cast to pass one to GetFactionData, and check the result,
        // as the loaded text may not hold that id.
        Cressil_Vane = 1,
        Morvath_Skarn = 2,
        Grathun_Vok = 3,
        Zevivir = 4,
        Velluse = 5,
        Pestrel = 6,
        Gorvath = 7,
        Ossiun_Thel = 8,
        Zhalgoth = 9,
        Bevrael = 10,
        Nisreth = 11,
        Serith = 12,
        Vylsra = 13,
        Umbrael = 14,
        Mevrith = 15,
        Derur = 16,
        Nethervale = 17,
        Dudud = 21,
        Zen = 22,
        Reza = 24,
        Iraveth = 25,
        Vararud = 26,
        Vivorozu = 27,
        Varuvuz = 29,
        Zazedazi = 33,
        Rizizero = 35,
        The_Temple_of_Rizizero = 36,
        The_Zazedan_Order = 37,
        The_Mages_Guild = 40,
        The_Fighters_Guild = 41,
        The_Thieves_Guild = 42,
        The_Academics = 60,
        The_Patricians = 61,
        The_Travelers_League = 62,
        The_Mercenary_Mages = 63,
        The_Isolationists = 64,
        The_Utility_Mages = 65,
        The_Cabal = 66,
        The_Order_of_the_Lamp = 67,
        The_Archmagister = 68,
        The_Guildmagister = 69,
        The_Master_of_Academia = 70,
        The_Master_of_Incunabula = 71,
        The_Master_at_Arms = 72,
        The_Palatinus = 73,
        The_Master_of_the_Scry = 74,
        The_Master_of_Initiates = 76,
        The_Guildmaster = 77,
        The_Order_of_Dudud = 82,
        The_Knights_of_the_Circle = 83,
        The_Resolution_of_Zen = 84,
        The_Knights_of_Iron = 85,
        The_Benevolence_of_Reza = 88,
        The_Rezan_Knights = 89,
        The_Citadel_of_Iraveth = 90,
        The_Battlelords = 91,
        The_Vararud_Chantry = 92,
        The_Order_of_the_Hour = 93,
        The_Schools_of_Vivorozu = 94,
        The_Knights_Mentor = 95,
        The_House_of_Varuvuz = 98,
        The_Order_of_the_Lily = 99,
        The_Temple_of_Zazedazi = 106,
        The_Crusaders = 107,
        The_Silent_Brotherhood = 108,
        The_Blades = 129,
        The_Vrassen = 150,
        The_Harvenne = 151,
        The_Thravel = 152,
        The_Lyrevi = 153,
        The_Montaver = 154,
        The_Khulvar = 155,
        The_Garleth = 156,
        The_Anthelis = 157,
        The_Selvarn = 158,
        People_of_Glenvarra_Moors = 194,
        // Around these regions the people, the court and the region have neighbouring ids, 194 to
        // 196, but that isn't a general pattern: Balvenna has its people at 198 and its court at
        // 244.
        Court_of_Glenvarra_Moors = 195,
        Glenvarra_Moors = 196,
        People_of_Balvenna = 198,
        Isle_of_Balvenna = 199,
        Dwennar = 200,
        Korvanmere = 201,
        Glenhallow = 202,
        Bellony = 203,
        Vivoruze = 204,
        Anvilcrest = 205,
        Leywynn = 206,
        Dererud = 207,
        Northfell = 208,
        Menavel = 209,
        Alcarre = 210,
        Kovria = 211,
        Borvaine = 212,
        Kamberra = 213,
        Pherusia = 214,
        Urvannes = 215,
        Ykandor = 216,
        Davenia = 217,
        Shalvora = 218,
        Abidar_Gora = 219,
        Kaireth = 220,
        Pothara = 221,
        Myrkvala = 222,
        Ayashira = 223,
        Tigoran = 224,
        Kozandra = 225,
        Satakara = 226,
        Tolumbu = 227,
        Mourvale = 228,
        Ephyra = 229,
        Santera = 230,
        Anthyllis = 231,
        Bergara = 232,
        Gavarre = 233,
        Tulvane = 234,
        Ilvessan_Hills = 235,
        Cyrilades = 236,
        Temple_Missionaries = 240,
        // The teachers are listed with gaps and with other factions in between, so a temple's
        // teachers can't be found by adding an offset to the temple's id.
        Teachers_of_Dudud = 241,
        Random_Noble = 242,
        Teachers_of_Zen = 243,
        Court_of_Balvenna = 244,
        Teachers_of_Reza = 245,
        Court_of_Leywynn = 246,
        Teachers_of_Vararud = 247,
        Teachers_of_Vivorozu = 249,
        Teachers_of_Varuvuz = 250,
        Teachers_of_Zazedazi = 252,
        Teachers_of_Rizizero = 254,
        The_Oracle = 301,
        The_Acolyte = 302,
        Nulvessa = 303,
        // This is the faction id; the race of the same name is 11 in FactionRaces. The two enums
        // are scoped, so the names don't clash, but the bare numbers are easy to mix up.
        Skarnat = 304,
        King_of_Graves = 305,
        The_Necromancers = 306,
        The_Solvane_Empire = 350,
        The_Great_Knight = 351,
        Lady_Serwenna = 352,
        The_Gravewarden = 353,
        Agents_of_The_Gravewarden = 354,
        Lord_Harrow = 355,
        The_Night_Mother = 356,
        Grukmar = 357,
        Rezirezi = 358,
        Lord_Pemberly = 359,
        Lord_Kelmar = 360,
        Chalmer_Quill = 361,
        The_Quill_Circus = 362,
        Vesmira = 363,
        King_Gerrand = 364,
        Queen_Avelle = 365,
        Mirisande = 366,
        Lord_Brantwell = 367,
        The_Knights_of_the_Dragon = 368,
        Pollidax = 369,
        Lord_Colwen = 370,
        Morbran = 371,
        The_Royal_Guard = 372,
        The_Crow = 373,
        Tharn_Tolfield = 374,
        Lord_Bertram_Spence = 375,
        Baldric_Greymoor = 376,
        Lady_Brantwell = 377,
        Sylas_Greenwood = 378,
        Baron_Shrike = 379,
        Queen_Akareth = 380,
        Prince_Grevis = 381,
        Prince_Lorath = 382,
        Lord_Vessek = 383,
        The_Royal_Guards = 384,
        Charvan_si = 385,
        Lord_Kavel = 386,
        Lord_Pravenn = 387,
        Thalk = 388,
        Whitrel = 389,
        King_Edmarr = 390,
        Queen_Berenwyn = 391,
        Princess_Elyra = 392,
        Prince_Halvard = 393,
        Princess_Morwen = 394,
        Lord_Casterling = 395,
        Karvessa = 396,
        Lord_Darkmoor = 397,
        Lord_Woodhall = 398,
        The_Squid = 399,
        Lady_Dorinda_Fleet = 400,
        Lord_Aubrey_Fleet = 401,
        Lord_Questley = 402,
        Farrowby = 403,
        Lord_Penwright = 404,
        Baroness_Dhovra = 405,
        Lord_Kharne = 406,
        Brenna = 407,
        The_Order_of_the_Candle = 408,
        The_Knights_of_the_Rose = 409,
        The_Knights_of_the_Flame = 410,
        The_Host_of_the_Horn = 411,
        The_Host_of_the_True_Horn = 412,
        The_Knights_of_the_Owl = 413,
        The_Order_of_the_Raven = 414,
        The_Knights_of_the_Wheel = 415,
        The_Order_of_the_Scarab = 416,
        The_Knights_of_the_Hawk = 417,
        The_Order_of_the_Cup = 418,
        The_Glenmorrow_Witches = 419,
        The_Dust_Witches = 420,
        The_Witches_of_Fiendcrag = 421,
        The_Tamberlyn_Witches = 422,
        The_Sisters_of_the_Bluff = 423,
        The_Daughters_of_Wrath = 424,
        The_Skelvington_Witches = 425,
        The_Witches_of_the_Marsh = 426,
        The_Mountain_Witches = 427,
        The_Korvanmere_Witches = 428,
        The_Beldama = 429,
        The_Sisters_of_Kykos = 430,
        The_Tide_Witches = 431,
        The_Witches_of_Alcarre = 432,
        Generic_Temple = 450,
        Apothecaries_of_Dudud = 453,
        Mixers_of_Dudud = 454,
        Binders_of_Dudud = 455,
        Summoners_of_Dudud = 456,
        Apothecaries_of_Zen = 462,
        Mixers_of_Zen = 463,
        Summonists_of_Zen = 464,
        Apothecaries_of_Reza = 468,
        Mixers_of_Reza = 469,
        Summoners_of_Reza = 470,
        Apothecaries_of_Vararud = 473,
        Mixers_of_Vararud = 474,
        Summoners_of_Vararud = 475,
        Crafters_of_Vivorozu = 480,
        Smiths_of_Vivorozu = 481,
        Summoners_of_Vivorozu = 482,
        Apothecaries_of_Varuvuz = 485,
        Mixers_of_Varuvuz = 487,
        Summoners_of_Varuvuz = 488,
        Apothecaries_of_Zazedazi = 490,
        Mixers_of_Zazedazi = 491,
        Summoners_of_Zazedazi = 492,
        Enchanters_of_Rizizero = 496,
        Spellsmiths_of_Rizizero = 497,
        Summoners_of_Rizizero = 498,
        Court_of_Dererud = 499,
        Cyvassa = 500,
        Lady_Northwell = 501,
        Wrathgardia = 502,
        Court_of_Wrathgardia = 503,
        People_of_Wrathgardia = 504,
        Drakespine = 505,
        Court_of_Drakespine = 506,
        People_of_Drakespine = 507,
        Virezra = 508,
        Court_of_Virezra = 509,
        The_Merchants = 510,
        The_Bards = 511,
        The_Prostitutes = 512,
        The_Fey = 513,
        Children = 514,
        Dancers = 515,
        // Court and people ids must be looked up by name. From 527 to 584 a court has an odd id
        // and its people the next one, as with Northfell at 527 and 528, but Korvanmere has its
        // people at 518 and its court at 595.
        Court_of_Dwennar = 516,
        People_of_Dwennar = 517,
        People_of_Korvanmere = 518,
        Court_of_Bellony = 519,
        People_of_Bellony = 520,
        Court_of_Glenhallow = 521,
        People_of_Glenhallow = 522,
        People_of_Sarnhold = 523,
        People_of_Anvilcrest = 524,
        People_of_Leywynn = 525,
        People_of_Dererud = 526,
        Court_of_Northfell = 527,
        People_of_Northfell = 528,
        Court_of_Menavel = 529,
        People_of_Menavel = 530,
        Court_of_Alcarre = 531,
        People_of_Alcarre = 532,
        Court_of_Kovria = 533,
        People_of_Kovria = 534,
        Court_of_Borvaine = 535,
        People_of_Borvaine = 536,
        Court_of_Kamberra = 537,
        People_of_Kamberra = 538,
        Court_of_Pherusia = 539,
        People_of_Pherusia = 540,
        Court_of_Urvannes = 541,
        People_of_Urvannes = 542,
        Court_of_Ykandor = 543,
        People_of_Ykandor = 544,
        Court_of_Davenia = 545,
        People_of_Davenia = 546,
        Court_of_Shalvora = 547,
        People_of_Shalvora = 548,
        Court_of_Abidar_Gora = 549,
        People_of_Abidar_Gora = 550,
        Court_of_Kaireth = 551,
        People_of_Kaireth = 552,
        Court_of_Pothara = 553,
        People_of_Pothara = 554,
        Court_of_Myrkvala = 555,
        People_of_Myrkvala = 556,
        Court_of_Ayashira = 557,
        People_of_Ayashira = 558,
        Court_of_Tigoran = 559,
        People_of_Tigoran = 560,
        Court_of_Kozandra = 561,
        People_of_Kozandra = 562,
        Court_of_Satakara = 563,
        People_of_Satakara = 564,
        Court_of_Tolumbu = 565,
        People_of_Tolumbu = 566,
        Court_of_Mourvale = 567,
        People_of_Mourvale = 568,
        Court_of_Ephyra = 569,
        People_of_Ephyra = 570,
        Court_of_Santera = 571,
        People_of_Santera = 572,
        Court_of_Anthyllis = 573,
        People_of_Anthyllis = 574,
        Court_of_Bergara = 575,
        People_of_Bergara = 576,
        Court_of_Gavarre = 577,
        People_of_Gavarre = 578,
        Court_of_Tulvane = 579,
        People_of_Tulvane = 580,
        Court_of_Ilvessen_Hills = 581,
        People_of_Ilvessen_Hills = 582,
        Court_of_Cyrilades = 583,
        People_of_Cyrilades = 584,
        People_of_Virezra = 590,
        Dalvron = 591,
        Court_of_Dalvron = 592,
        People_of_Dalvron = 593,
        Court_of_Korvanmere = 595,
        Court_of_Sarnhold = 596,
        Court_of_Anvilcrest = 597,
        Court_of_Rezirezi = 598,
        People_of_Rezirezi = 599,
        The_Odylic_Mages = 801,
        The_Crafters = 802,
        The_Shadow_Trainers = 803,
        The_Shadow_Schemers = 804,
        The_Shadow_Appraisers = 805,
        The_Shadow_Spies = 806,
        Dark_Slayers = 807,
        Temple_Treasurers = 810,
        Temple_Blessers = 811,
        Temple_Healers = 813,
        Dark_Trainers = 839,
        Dark_Mixers = 840,
        Venom_Masters = 841,
        Dark_Plotters = 842,
        Dark_Binders = 843,
        Generic_Knightly_Order = 844,
        Smiths = 845,
        Questers = 846,
        Healers = 847,
        Seneschal = 848,
        Fighter_Trainers = 849,
        Fighter_Equippers = 850,
        Fighter_Questers = 851,
        Random_Ruler = 852,
        Random_Knight = 853,
        // The highest id named here lies below 980, where the parser starts numbering repeated
        // factions, so a renumbered faction can't take the id of a constant in this list.
        Secret_of_Nethervale = 977,
    };

    // One faction as a plain value: a copy owns its own name and child list, and changing it has
    // no effect on the dictionary it came from. Numeric fields start at 0, so a tag missing from
    // the text can't be told from one that says 0.
    struct FactionData
    {
        // Equals the key in a parsed dictionary. Code that edits records must keep the two equal,
        // because Merge throws on a mismatch and RelinkChildren puts this field, not the key, into
        // the child lists.
        int32_t id = 0;
        // Comes from the tab depth of the faction's first line and not from a tag. It stays 0 for
        // a faction with no ancestor.
        int32_t parent = 0;
        int32_t type = 0;
        std::string name{};
        int32_t rep = 0;
        int32_t summon = 0;
        // Counted from 0, one less than in the text, with -1 for none. Without a region tag it
        // stays 0, the same value that region 1 in the text gives.
        int32_t region = 0;
        int32_t power = 0;
        int32_t flags = 0;
        int32_t ruler = 0;
        // Ally slots are filled in the order of the tags and hold faction ids. An unused slot
        // stays 0, so IsAlly also answers true for a second faction whose id is 0 while a slot is
        // free.
        int32_t ally1 = 0;
        int32_t ally2 = 0;
        int32_t ally3 = 0;
        // Filled like the ally slots but counted apart from them, so a faction can have three of
        // each.
        int32_t enemy1 = 0;
        int32_t enemy2 = 0;
        int32_t enemy3 = 0;
        int32_t face = 0;
        int32_t race = 0;
        // Both flats are packed numbers; pass them to GetFlatData to get the archive and record. 0
        // means that the text gave no usable flat.
        int32_t flat1 = 0;
        int32_t flat2 = 0;
        int32_t sgroup = 0;
        int32_t ggroup = 0;
        int32_t minf = 0;
        int32_t maxf = 0;
        int32_t vam = 0;
        int32_t rank = 0;
        // Not read from the text but drawn from the random generator during the parse, so parsing
        // the same text again normally gives another seed. Merge copies it unchanged.
        uint32_t rulerNameSeed = 0;
        // Drawn along with the seed, as 0 to 50 plus 20, so a parsed faction has a value from 20
        // to 70.
        int32_t rulerPowerBonus = 0;
        int32_t ptrToNextFactionAtSameHierarchyLevel = 0;
        int32_t ptrToFirstChildFaction = 0;
        int32_t ptrToParentFaction = 0;
        // Ids of the direct children. It has no value for a faction without children, so test it
        // before use; an empty list is not what marks a leaf. Reset it before linking again, since
        // RelinkChildren appends.
        std::optional<std::vector<int32_t>> children{};
    };

    // The unpacked form of a flat number. From GetFlatData the record is always 0 to 127, as it is
    // the low seven bits.
    struct FlatData
    {
        int32_t archive = 0;
        int32_t record = 0;
    };

    using FactionDictionary = std::map<int32_t, FactionData>;

    // Leaves both tables empty, which suits callers that feed text straight to Parse.
    FactionFile() = default;
    // Does the same as a default construction followed by Load. As neither returns a result, an
    // empty FactionDict is the sign that nothing was loaded.
    FactionFile(const std::string& filePath, FileUsage usage, bool readOnly);

    static constexpr std::string_view Filename = "FACTION.TXT";

    // Parses the file when its name ends with "FACTION.TXT" and it loads in
    // memory. A file that breaks the format is reported and leaves both
    // tables empty, so a damaged file never stops start-up.
    void Load(const std::string& filePath, FileUsage usage, bool readOnly);

    // Parses faction text directly (what Load does with the file's bytes);
    // throws std::runtime_error with the format's message on bad text.
    void Parse(std::string_view text);

    // Gives write access to the live records. A change of name, id or parent made through it
    // updates neither the name index nor the child lists, so the caller has to bring those in
    // line.
    FactionDictionary& FactionDict() { return factionDict; }
    const FactionDictionary& FactionDict() const { return factionDict; }
    // Maps a name to the first faction that bore it; later factions with the same name can be
    // reached only by id.
    std::unordered_map<std::string, int32_t>& FactionNameToIDDict() { return factionNameToIDDict; }
    const std::unordered_map<std::string, int32_t>& FactionNameToIDDict() const { return factionNameToIDDict; }

    // Copies the record out. For an unknown id it returns false and resets the output to a default
    // record, so nothing from an earlier call stays in it.
    bool GetFactionData(int32_t factionID, FactionData& factionDataOut) const;
    // The match is exact, including case. An unknown name gives -1.
    int32_t GetFactionID(const std::string& name) const;

    // Undoes the packing done by the parser: 45700 >> 7 is 357 and 45700 & 0x7F is 4.
    static FlatData GetFlatData(int32_t flat);
    // Looks only at the first faction's slots, so the answer can change when the arguments are
    // swapped. Ask both ways if either side's claim should count.
    static bool IsAlly(const FactionData& firstFaction, const FactionData& secondFaction);
    // One-sided in the same way as IsAlly, and independent of it: nothing stops a faction from
    // listing the same id as both ally and enemy.
    static bool IsEnemy(const FactionData& firstFaction, const FactionData& secondFaction);

    // A copy of the factions with the reputations of a classic save merged
    // in, children relinked; this reader's records stay as they are. Throws
    // when a stored record's own id differs from the id it is kept under.
    FactionDictionary Merge(const SaveVars& saveVars) const;

    // One table for the whole process, shared by all readers and created on the first call. It
    // returns a reference, so changes reach every user, and access from several threads needs a
    // lock of the caller's own.
    static FactionDictionary& CustomFactions();
    // The first registration of an id wins: a second one returns false and changes nothing. The id
    // is compared with other custom factions only, not with those of a loaded file, and the log
    // line is written even when the call is refused.
    static bool RegisterCustomFaction(int32_t factionId, const FactionData& factionData);
    // Adds each faction to its parent's child list and skips those whose parent isn't in the
    // dictionary. With 200 and 201 both under 350, the list of 350 becomes 200, 201. Existing
    // lists are extended, not replaced.
    static void RelinkChildren(FactionDictionary& dict);

private:
    FileProxy factionFile;
    // An ordered map, so iteration goes by ascending id; the order of the child lists depends on
    // this.
    FactionDictionary factionDict;
    // Built by Parse next to factionDict and cleared with it, so the two describe the same text.
    std::unordered_map<std::string, int32_t> factionNameToIDDict;
};

} // namespace km
