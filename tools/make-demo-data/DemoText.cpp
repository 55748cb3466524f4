// Demo text: "TEXT.RSC" with the records the title, character creation and
// shops ask for first, and the file of every book the game lists. All
// wording is our own.
#include "DemoCreation.h"
#include "DemoInventory.h"
#include "DemoRest.h"
#include "DemoServiceWindows.h"
#include "DemoSpellWindows.h"
#include "DemoBank.h"
#include "DemoTalk.h"
#include "DemoGuilds.h"
#include "DemoTrade.h"
#include "DemoData.h"

#include "classic_data/text/BookFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/text/BookWriter.h"
#include "fixtures/text/TextRscWriter.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

constexpr uint8_t kNewLine = 0x00;
constexpr uint8_t kJustifyCenter = 0xFD;
constexpr uint8_t kEndOfRecord = 0xFE;
constexpr uint8_t kSeparator = 0xFF;

// A record in the classic byte coding: centred, '\n' a new line and '|'
// between variants, closed with the end-of-record code.
std::vector<uint8_t> Record(std::string_view text, bool centred = true)
{
    std::vector<uint8_t> bytes;
    if (centred)
        bytes.push_back(kJustifyCenter);
    for (const char c : text)
    {
        if (c == '\n')
            bytes.push_back(kNewLine);
        else if (c == '|')
        {
            bytes.push_back(kSeparator);
            if (centred)
                bytes.push_back(kJustifyCenter);
        }
        else
            bytes.push_back(static_cast<uint8_t>(c));
    }
    bytes.push_back(kEndOfRecord);
    return bytes;
}

// A record laid out as the classic game lays out its centred questions:
// each line closed by the centring code, so that the travel question's
// place name ("%tcn") stands in the record's third token as the travel map
// expects.
std::vector<uint8_t> CentredLines(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (const char c : text)
        bytes.push_back(c == '\n' ? kJustifyCenter : static_cast<uint8_t>(c));
    bytes.push_back(kJustifyCenter);
    bytes.push_back(kEndOfRecord);
    return bytes;
}

struct RecordText
{
    uint16_t id;
    const char* text;
};

constexpr RecordText kStats[] = {
    {0, "Strength: how hard you hit\nand how much you can carry."},
    {1, "Intelligence: how much\nmagic you can hold."},
    {2, "Willpower: how well you\nresist magic."},
    {3, "Agility: how well you\nhit and dodge."},
    {4, "Endurance: how much\nharm you can take."},
    {5, "Personality: how others\ntake to you."},
    {6, "Speed: how fast you\nmove and strike."},
    {7, "Luck: a little help\nin everything."},
};

constexpr RecordText kMessages[] = {
    {14, "You still have bonus points\nto spend."},
    // The city watch's question to a player with a crime.
    {15, "Halt in the name of the law!\nWill you come quietly?"},
    // The status boxes and the refusals of rest.
    {18, "You are in good health."},
    {22, "You are %pcn.\nToday is %dat."},
    {16, "You cannot rent a room\nso far ahead."},
    {24, "That does not need mending."},
    {33, "Enchanted things cannot\nbe mended here."},
    {35, "Your past has shaped how\nthe world sees you.\n\nCommon folk %r1.\nMerchants %r2.\nScholars %r3.\n"
         "Nobles %r4.\nOutlaws %r5."},
    {36, "Your hunger will not let you rest.\nYou must feed first."},
    {37, "This is not yours to take.\nHelp yourself anyway?"},
    // Derur's Star used empty, and used with a soul in it.
    {20, "The star holds no soul\nto set free."},
    {32, "The soul held in the star\nis set free."},
    {38, "Take the wagon along?"},
    {256, "Welcome, stranger.|Who goes there?|Wipe your feet, traveller."},
    {260, "A bargain at %a gold.\nAgreed?|Only %a gold. Deal?"},
    {261, "That comes to %a gold.\nAgreed?|%a gold, a fair price. Deal?"},
    {262, "I ask %a gold.\nAgreed?|%a gold and not a piece less."},
    {263, "I can give you %a gold.\nAgreed?|%a gold for it. Deal?"},
    {264, "It is worth %a gold to me.\nAgreed?|I will pay %a gold."},
    {265, "A generous %a gold.\nAgreed?|%a gold, more than fair."},
    // A shop's quality, greeting the player at its door: 270 the poorest, 266 the finest.
    {266, "Only the best is sold here."},
    {267, "Fine goods fill the shelves."},
    // The diseases the health status lists, 100 + the disease's number.
    {100, "You have Witches' Pox.\nRed blisters rise on your skin."},
    {101, "You have Plague.\nYour whole body aches and burns."},
    {102, "You have Yellow Fever.\nA yellow tinge creeps into your eyes."},
    {103, "You have Stomach Rot.\nYour belly churns and cramps."},
    {104, "You have Consumption.\nA wet cough shakes your chest."},
    {105, "You have Brain Fever.\nYour head throbs and your thoughts wander."},
    {106, "You have Swamp Rot.\nYour joints swell and stiffen."},
    {107, "You have Calvaron's Curse.\nYour limbs feel heavy as lead."},
    {108, "You have Cholera.\nYou are wracked with sickness."},
    {109, "You have Leprosy.\nYour skin grows numb and grey."},
    {110, "You have Wound Rot.\nYour wounds fester and will not close."},
    {111, "You have Red Death.\nDark red blotches spread over you."},
    {112, "You have Blood Rot.\nYour blood feels thin and cold."},
    {113, "You have Typhoid Fever.\nA burning fever clouds your mind."},
    {114, "You have Dementia.\nYour memory slips away from you."},
    {115, "You have Chrondiasis.\nYour magic feels sluggish and faint."},
    {116, "You have Wizard Fever.\nSpells tangle in your fevered head."},
    {117, "Poison burns in your veins."},
    {354, "You cannot rest with enemies nearby."},
    {355, "You cannot rest here."},
    {268, "A tidy shop with honest goods."},
    {269, "The wares look plain but sound."},
    {270, "Dust lies on every shelf here."},
    {401, "You wake in the cold earth.\nThe sun is your enemy now,\nand blood your only food."},
    {454, "You do not have enough gold."},
    // The travel map: no place of that name.
    {13, "No place of that name\nis known in this region."},
    // Before a journey taken while ill or poisoned.
    {1010, "You are unwell.\nDo you still want to travel?"},
    // Arrival at a crypt: what the place looks like, then what it feels like.
    {500, "Old stones mark a barrow in the fen.|A grave mound rises from the reeds."},
    {520, "Something stirs beneath the earth.|The air smells of damp soil and old bones."},
    // The pause menu's question before the game is left.
    {1069, "Do you really want to leave\nthe game?"},
    {1071, "You drop where you stand, too weary\nto take another step, and sleep."},
    {1072, "Too weary to stand, you sink down\nwith enemies close by. You do not\nrise again."},
    {2200, "Are you a man\nor a woman?"},
    // The teleport spell's prompt, and its answer while no anchor is set.
    {4000, "Set an anchor here, or return\nto the anchor you set before?"},
    {4001, "You must set an anchor first."},
    {4020, "You have mastered your craft.\nFew in the land can match you now."},
    {5100, "How many more days?"},
    {5102, "How many days will you stay?"},
    {7205, "I have nothing to say to you."},
    // After a picked pocket that held no gold: one of these at random.
    {8999, "Nothing but lint.|A button and a bit of string.|Empty, save for crumbs."},
};

constexpr const char* kRaces[] = {
    "The Vardan are hardy folk of the cold\nnorth, at home in frost and snow.\n\nIs this your people?",
    "The Felkar are swift hunters of the\nsouthern plains.\n\nIs this your people?",
    "The Qasirin are proud warriors\nof the desert.\n\nIs this your people?",
    "The Zizaru are tireless farmers\nand builders of the heartland.\n\nIs this your people?",
    "The Sauren are scaled folk\nof the marshes.\n\nIs this your people?",
    "The wood elves are archers\nof the deep forests.\n\nIs this your people?",
    "The high elves are scholars\nof the island towers.\n\nIs this your people?",
    "The dark elves are cunning\nfolk of the ash lands.\n\nIs this your people?",
};

// The names of the demo's class files (CLASS00.CFG to CLASS17.CFG).
constexpr const char* kClasses[] = {
    "Arcanist", "Runeblade", "Wayfarer", "Seer",     "Hedge Witch", "Alchemist",
    "Lamplighter", "Skald",  "Cutpurse", "Scout",    "Duelist",     "Shade",
    "Outrider", "Vanguard",  "Templar",  "Sellsword", "Warden",     "Champion",
};

// The texts of the items: information popups by kind (1000 to 1015 and
// 1073), the painting description (250), the painting words (6100 to 6499:
// subjects, adjectives and two prefixes, a hundred each) and the powers of
// the 23 artifacts (8700 to 8722).
void AddItemTexts(fixtures::TextRscWriter& text)
{
    const std::pair<uint16_t, const char*> info[] = {
        {1000, "%arm\nMaterial: %mat\nCondition: %qua\nArmour: %mod\nWeight: %kg kg\nWorth: %wth gold"},
        {1001, "%wep\nMaterial: %mat\nDamage: %wdm\nCondition: %qua\nWeight: %kg kg\nWorth: %wth gold"},
        {1002, "%it\nWorth: %wth gold"},
        {1003, "%it\nCondition: %qua\nWeight: %kg kg\nWorth: %wth gold"},
        {1004, "%it\nWeight: %kg kg\nWorth: %wth gold"},
        {1005, "%it\nWorth: %wth gold"},
        {1006, "%it\nWorth: %wth gold"},
        {1007, "%it\nIt holds the soul of %hs.\nWorth: %wth gold"},
        {1008, "%it\nWeight: %kg kg\nWorth: %wth gold"},
        {1009, "%bt\nWritten by %ba.\nWorth: %wth gold"},
        {1011, "%wep\nDamage: %wdm\nCondition: %qua\nWeight: %kg kg\nWorth: %wth gold"},
        {1012, "%wep\nDamage: %wdm\nCondition: %qua\nWeight: %kg kg"},
        {1013, "%it\nWorth: %wth gold"},
        {1014, "%arm\nCondition: %qua\nArmour: %mod\nWeight: %kg kg\nWorth: %wth gold"},
        {1015, "%bt\nAn old and powerful tome."},
        {1073, "%it\nWeight: %kg kg"},
        {250, "A painting of %sub,\n%adj %pp1 %pp2.\nPainted by %an."},
    };
    for (const auto& [id, body] : info)
        text.Record(id, Record(body));
    constexpr const char* things[10] = {"a ship", "a tower", "an old mill", "a lone rider", "a fox",
                                        "a market", "a storm", "a chapel", "a bridge", "a heron"};
    constexpr const char* places[10] = {"at dawn", "by night", "in rain", "in spring", "at dusk",
                                        "in snow", "at harvest", "in fog", "at noon", "in autumn"};
    constexpr const char* moods[10] = {"bright", "gloomy", "calm", "stormy", "faded",
                                       "vivid", "quiet", "bold", "misty", "golden"};
    constexpr const char* strokes[10] = {"fine", "rough", "careful", "hasty", "steady",
                                         "loose", "firm", "gentle", "sweeping", "sparing"};
    for (uint16_t i = 0; i < 100; ++i)
    {
        text.Record(static_cast<uint16_t>(6100 + i), Record(std::string(things[i % 10]) + " " + places[i / 10]));
        text.Record(static_cast<uint16_t>(6200 + i), Record(std::string(moods[i % 10]) + " and " + moods[i / 10]));
        text.Record(static_cast<uint16_t>(6300 + i), Record(std::string("in ") + strokes[i % 10] + " strokes"));
        text.Record(static_cast<uint16_t>(6400 + i), Record(std::string("of ") + moods[i / 10] + " colour"));
    }
    for (uint16_t i = 0; i < 23; ++i)
        text.Record(static_cast<uint16_t>(8700 + i),
                    Record("This relic holds an old power.\nIts wielder is said to be the " + std::to_string(i + 1) +
                           "th of its keepers."));
}

void BuildText(const std::filesystem::path& dataFolder)
{
    fixtures::TextRscWriter text;
    for (const auto& record : kStats)
        text.Record(record.id, Record(record.text, false));
    for (const auto& record : kMessages)
        text.Record(record.id, Record(record.text));
    // The travel map's question before a journey.
    text.Record(31, CentredLines("Do you want to travel to\n%tcn?"));
    for (uint16_t i = 0; i < 8; ++i)
        text.Record(static_cast<uint16_t>(2000 + i), Record(kRaces[i]));
    for (uint16_t i = 0; i < 18; ++i)
    {
        const std::string name = kClasses[i];
        text.Record(static_cast<uint16_t>(2100 + i),
                    Record("The " + name + " walks a road of their own.\n\nWill you be a " + name + "?"));
        text.Record(static_cast<uint16_t>(4116 + i),
                    Record("You grew up far from here and chose\nthe life of a " + name +
                               ". Now the road\nhas brought you to new lands.",
                           false));
    }
    AddItemTexts(text);
    AddCreationTexts(text);
    AddInventoryTexts(text);
    AddTradeTexts(text);
    AddBankTexts(text);
    AddTalkTexts(text);
    AddRumorTexts(text);
    AddGuildTexts(text);
    AddSpellWindowTexts(text);
    AddRestTexts(text);
    AddServiceWindowTexts(text);
    fixtures::WriteFile(dataFolder / "TEXT.RSC", text.Build());

    // One book file per book of the game's "books" resource, under its title.
    std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "books.json");
    const nlohmann::json books = nlohmann::json::parse(in);
    auto page = [](std::string_view text) {
        auto bytes = Record(text);
        bytes.pop_back(); // pages end with the end-of-page code, not the record code
        return bytes;
    };
    for (const nlohmann::json& entry : books)
    {
        const int id = entry.at("id").get<int>();
        fixtures::BookWriter book;
        book.title = entry.at("title").get<std::string>();
        book.author = "A Travelling Scribe";
        book.price = static_cast<uint32_t>(150 + 25 * id);
        if (id == 1)
            book.pages = {page("A Short Guide\n\nThe roads are long and the\ninns are few. Carry bread."),
                          page("Of the towns\n\nEvery town has a smith, a\ntemple and a tavern. Be kind\nto all "
                               "three.")};
        else
            book.pages = {page(book.title + "\n\nWhat follows was set down\nby one who saw it."),
                          page("The end\n\nHere the account closes.")};
        fixtures::WriteFile(dataFolder / "books" / BookFile::messageToBookFilename(id), book.Build());
    }
}

DemoStepRegistration textStep{"text", 40, &BuildText};

} // namespace

} // namespace km::demo
