// Demo guild texts, all in our own words. A "|" separates the variants of
// a record that the game picks at random.
#include "DemoGuilds.h"

#include "fixtures/text/TextRscWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km::demo {

namespace {

// A temple's name is read as the record's first token: those records are
// not centred.
std::vector<uint8_t> Centred(std::string_view text, bool centred = true)
{
    // The bytes are built in a single pass, with no escaping: the bytes 0x00, 0xFD, 0xFE and 0xFF
    // structure the record and all else is text. Record 668 comes out as 0xFD, 30 letters, 0xFF,
    // 0xFD, 31 letters and 0xFE, 65 bytes in all. An empty text still gives a record, of just the
    // end byte and, if centred, the mark before it.
    std::vector<uint8_t> bytes;
    // The mark must come before the first letter, as it applies to the text after it. Without it
    // the record opens with the text itself: "Temple of Reza" becomes 14 letters and the end byte,
    // so its first token is the name and not a formatting code.
    if (centred)
        bytes.push_back(0xFD);
    // Characters are copied byte for byte, so placeholders such as %dng and %lev go into the
    // record unexpanded. The texts have to stay plain ASCII: a character with a byte of 0xFD or
    // above would be taken for one of the record's own codes.
    for (const char c : text)
    {
        // A line break becomes a zero byte, so zero does not end the text here as it would in a C
        // string. In record 460 the mark is byte 0, the first line fills bytes 1 to 28, the break
        // is byte 29 and "rank" starts at byte 30.
        if (c == '\n')
            bytes.push_back(0x00);
        else if (c == '|')
        {
            // The separator stands only between variants, so one "|" makes two of them. A "|" at
            // the very start or end of a text would add an empty variant to the random pick.
            bytes.push_back(0xFF);
            // The next variant is shown on its own, without the one before it, so it needs its own
            // centring mark just as the first did.
            bytes.push_back(0xFD);
        }
        else
            bytes.push_back(static_cast<uint8_t>(c));
    }
    // The end byte is written once, after the last variant and not after each one. It is added for
    // centred and uncentred texts alike.
    bytes.push_back(0xFE);
    return bytes;
}

// Each row pairs a record id with its text in the notation that Centred turns into bytes. The ids
// rise down the table and none occurs twice; keep it so when adding a row. Ids 4055 to 4062 are
// handled differently by AddGuildTexts, so that range is for bare names, on one line and without
// variants.
constexpr std::pair<uint16_t, const char*> kGuildRecords[] = {
    // Knightly orders: the seneschal and the smith.
    {460, "Only a knight of the highest\nrank may claim a house."},
    {461, "You have had your armour\nfor this rank already."},
    {462, "The order grants you a house\nin this town. The deed is yours."},
    {463, "Choose one piece of armour\nfrom the order's smithy."},
    // The court: a guild pays the judge.
    {550, "Friends in the shadows have\npaid the judge. You walk free."},
    {551, "The judge has been quietly\npersuaded. You walk free."},
    // Mages guild: joining.
    {605, "The guild's doors are open\nto those who study."},
    {606, "You may join the Mages Guild.\nWill you take the oath?"},
    {607, "Study well and the guild\nwill reward you."},
    {608, "Our library and our shops\nserve members first."},
    {609, "A member rises by study\nand by service."},
    {610, "Come back when you have\nlearnt a little more."},
    {611, "Your learning is too slight\nfor the guild.|Study more and ask again."},
    {612, "The guild does not trust you.\nMend your name first.|Your name is poor among us."},
    // Promotion, demotion and expulsion shared by several guilds.
    {666, "You have risen in the ranks.\nWell done.|The brethren note your rise."},
    {667, "Your rank has fallen.\nServe better.|You have been lowered in rank."},
    {668, "You are cast out of the guild.|The guild wants no more of you."},
    // Fighters guild.
    {679, "We have no place for one\nwith your name."},
    {680, "Your arms are not yet\nskilled enough for us."},
    {681, "You may join the Fighters Guild.\nWill you swear?"},
    {682, "The guild trains its own\nand fights for pay."},
    {683, "Come back when you can\nhold a blade properly."},
    {684, "Welcome, recruit. The hall\nis yours to rest in."},
    {685, "Work hard and your pay\nwill grow with you."},
    {686, "You have risen in the\nFighters Guild."},
    // Temples: blessings (705 to 717) and the deities' own words.
    {705, "Rozurodu weighs your gift\nand finds it fair."},
    {706, "The gods hear you."},
    {707, "Reza smiles on your kindness."},
    {708, "The gods hear you."},
    {709, "Vararud's wind fills\nyour steps."},
    {710, "Vivorozu grants you\na clearer mind."},
    {711, "The gods hear you."},
    {712, "Varuvuz tips fortune\nyour way."},
    {713, "The gods hear you."},
    {714, "The gods hear you."},
    {715, "The gods hear you."},
    {716, "Zazedazi counts you among\nthe righteous."},
    {717, "Rizizero lends you\nthe storm's breath."},
    // Temples and orders: joining.
    {740, "You may join the temple.\nWill you take its vows?"},
    {741, "The temple welcomes the\nfaithful."},
    {742, "Serve the god and the\ntemple serves you."},
    {743, "Pray, give and heal."},
    {744, "Your gifts are too slight\nfor our service.|Learn more and return."},
    {745, "The temple will not have\none of your name.|Mend your name first."},
    {746, "The order keeps its word\nand its knights."},
    {747, "A knight rises by deeds."},
    {748, "Serve the order well."},
    {749, "The order watches its own."},
    {750, "You lack the skill a knight\nneeds.|Train and return."},
    {751, "The order will not have\none of your name.|Mend your name first."},
    {752, "You may join the order.\nWill you kneel and swear?"},
    // The temples' names (the first line is the name).
    {4055, "Temple of Dudud"},
    {4056, "Temple of Rozurodu"},
    {4057, "Temple of Reza"},
    {4058, "Temple of Vararud"},
    {4059, "Temple of Varuvuz"},
    {4060, "Temple of Vivorozu"},
    {4061, "Temple of Zazedazi"},
    {4062, "Temple of Rizizero"},
    // Thieves guild.
    {5225, "You passed the test.\nWelcome to the guild of shadows."},
    {5226, "You may now sell us what\nyou find. No questions asked.|Our fence will buy from you."},
    {5227, "Our spymaster will speak\nwith you now.|The spymaster knows your face."},
    {5228, "Take this map to %dng.\nUse it well.|This map shows %dng."},
    {5229, "Here is a map to %dng.\nFew know of it.|A rare map: %dng."},
    // Mages guild promotions.
    {5230, "You have risen to %lev.\nThe library is open to you.|As %lev, read what you will."},
    {5231, "You have risen to %lev.\nOur magic goods are yours to buy.|As %lev, buy our magic goods."},
    {5232, "You have risen to %lev.\nYou may make magic items.|As %lev, craft what you will."},
    {5233, "You have risen to %lev.\nYou may call on a Vorai.|As %lev, summon if you must."},
    {5234, "You have risen to %lev.\nOur teleporters serve you.|As %lev, travel by our gates."},
    {5235, "You have risen in the guild\nof shadows.|The shadows note your rise."},
    {5236, "You have risen to %lev.\nStudy on.|As %lev, keep studying."},
    // Knightly orders: promotions.
    {5237, "You have risen in the order."},
    {5238, "You have risen in the order.\nInns everywhere lodge you free."},
    {5239, "You have risen in the order.\nShips carry you free."},
    {5240, "You lead the order now. Ask\nthe seneschal for your house."},
    {5241, "You have reached the highest\nrank there is."},
    // Temples: promotions.
    {5242, "Dudud marks your rise."},
    {5243, "Rozurodu marks your rise."},
    {5244, "Reza marks your rise."},
    {5245, "Vararud marks your rise."},
    {5246, "Vivorozu marks your rise."},
    {5247, "Varuvuz marks your rise."},
    {5248, "Zazedazi marks your rise."},
    {5249, "Rizizero marks your rise."},
    // Welcomes.
    {5287, "Welcome to the temple of Dudud.\nHeal, and be healed."},
    {5288, "Welcome to the temple of\nRozurodu. Trade fairly."},
    {5289, "Welcome to the temple.\nWalk in kindness."},
    {5290, "Welcome to the temple.\nMay the god guide you."},
    {5291, "Rise, knight of the order."},
    {5292, "You passed the test.\nThe brotherhood is silent and yours."},
    {5293, "Welcome to the Mages Guild.\nStudy well."},
    // Temples: the privileges a promotion opens.
    {6600, "You have risen in the temple.\nYou may buy our potions."},
    {6601, "You have risen in the temple.\nOur library is yours."},
    {6602, "You have risen in the temple.\nYou may brew potions."},
    {6603, "You have risen in the temple.\nYou may buy soul gems."},
    {6604, "You have risen in the temple.\nYou may call on a Vorai."},
    {6605, "You have risen in the temple.\nWe heal you for free."},
    {6606, "You have risen in the temple.\nYou may buy our spells."},
    {6607, "You have risen in the temple.\nYou may make spells."},
    {6608, "You have risen in the temple.\nYou may buy magic goods."},
    {6609, "You have risen in the temple.\nYou may make magic items."},
    {6610, "Welcome to the temple of\nVivorozu. Seek what is hidden."},
    // The brotherhood's promotions.
    {6611, "You may buy our poisons\nand potions now. Here: %dng."},
    {6612, "You may brew with us now.\nA map to %dng."},
    {6613, "You may buy our soul gems.\nA map to %dng."},
    {6614, "The spymaster will see you.\nA map to %dng."},
};

} // namespace

// Makes one Record call for each row, in table order, on the caller's writer. It builds no file
// itself, so the caller can add other texts to the same writer before or after. One call per
// writer is enough, as a second would hand over every id again.
void AddGuildTexts(fixtures::TextRscWriter& text)
{
    // The test is true for ids outside 4055 to 4062, both ends included: 4062 goes in uncentred,
    // while 5225, the next row, is centred. The range is fixed here and not marked in the table,
    // so a temple name given an id beyond it would be centred unless these bounds change too.
    for (const auto& [id, body] : kGuildRecords)
        text.Record(id, Centred(body, id < 4055 || id > 4062));
}

} // namespace km::demo
