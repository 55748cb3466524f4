// Demo talk pictures: the conversation screen "TALK01I0.IMG" (320 x 200)
// with its option, category, ask, logbook and goodbye buttons, the tone
// boxes and the frames of the portrait, the lists and the question; the
// four grey categories "TALK02I0.IMG" (107 x 40) and the two lit options
// "TALK03I0.IMG" (107 x 20). Also the talk's text records. Plain shapes and
// our own words.
#include "DemoTalk.h"
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include "fixtures/text/TextRscWriter.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

struct Place
{
    int x, y, w, h;
};

// The buttons as the talk window lays them out.
constexpr Place tellMeAbout{4, 4, 107, 10}, whereIs{4, 14, 107, 10};
constexpr std::array<Place, 4> categories{{{4, 26, 107, 10}, {4, 36, 107, 10}, {4, 46, 107, 10}, {4, 56, 107, 10}}};
constexpr Place okay{4, 186, 107, 10}, goodbye{118, 183, 67, 10}, logbook{118, 158, 67, 18};
constexpr std::array<const char*, 4> categoryWords{"Location", "People", "Things", "Work"};

std::vector<PictureLabel> TalkLabels()
{
    const uint8_t gilt = ui::Gilt();
    std::vector<PictureLabel> labels;
    const auto add = [&](const char* picture, const char* text, const Place& p, int font = 2) {
        labels.push_back({picture, text, {p.x, p.y, p.w, p.h}, font, gilt});
    };
    add("TALK01I0.IMG", "Tell me about", tellMeAbout);
    add("TALK01I0.IMG", "Where is", whereIs);
    for (size_t i = 0; i < categories.size(); ++i)
        add("TALK01I0.IMG", categoryWords[i], categories[i]);
    add("TALK01I0.IMG", "Ask", okay);
    add("TALK01I0.IMG", "Goodbye", goodbye);
    add("TALK01I0.IMG", "Notebook", logbook);
    // The tones' captions right of their boxes, clear of the question.
    labels.push_back({"TALK01I0.IMG", "Polite", {267, 17, 48, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"TALK01I0.IMG", "Plain", {267, 27, 48, 8}, 2, gilt, LabelAlign::Left});
    labels.push_back({"TALK01I0.IMG", "Blunt", {267, 37, 48, 8}, 2, gilt, LabelAlign::Left});
    for (size_t i = 0; i < categories.size(); ++i)
        add("TALK02I0.IMG", categoryWords[i], {0, static_cast<int>(i) * 10, 107, 10});
    add("TALK03I0.IMG", "Tell me about", {0, 0, 107, 10});
    add("TALK03I0.IMG", "Where is", {0, 10, 107, 10});
    return labels;
}

const PictureLabelRegistration talkLabels{TalkLabels()};

void Button(DemoCanvas& canvas, const Place& p, uint8_t fill)
{
    canvas.FramedBox(p.x, p.y, p.w, p.h, fill, ui::DarkWood());
}

void BuildTalkWindow(const fs::path& folder)
{
    DemoCanvas window(320, 200, ui::Wood());
    window.Bevel(0, 0, 320, 200, ui::Wood(), ui::Parchment(), ui::DarkWood());
    // The options grey, the categories lit (the window cuts them from here).
    const uint8_t grey = DemoColour(96, 92, 88);
    const uint8_t lit = DemoColour(150, 96, 40);
    Button(window, tellMeAbout, grey);
    Button(window, whereIs, grey);
    for (const Place& p : categories)
        Button(window, p, lit);
    Button(window, okay, ui::DarkWood());
    Button(window, goodbye, ui::DarkWood());
    Button(window, logbook, ui::DarkWood());
    // The question, the name, the portrait and the two lists.
    window.FramedBox(121, 6, 128, 42, ui::Parchment(), ui::DarkWood());
    window.FramedBox(117, 52, 197, 10, ui::DarkWood(), ui::Wood());
    window.FramedBox(118, 64, 66, 66, ui::DarkWood(), ui::Wood());
    window.FramedBox(5, 70, 96, 106, ui::DarkWood(), ui::Wood());
    window.FramedBox(188, 64, 116, 128, ui::DarkWood(), ui::Wood());
    // The tone boxes.
    for (int i = 0; i < 3; ++i)
        window.FramedBox(257, 17 + 10 * i, 8, 8, ui::Parchment(), ui::DarkWood());
    WriteImgPicture(folder, "TALK01I0.IMG", window);

    DemoCanvas greyCategories(107, 40, grey);
    for (int i = 0; i < 4; ++i)
        Button(greyCategories, {0, i * 10, 107, 10}, grey);
    WriteImgPicture(folder, "TALK02I0.IMG", greyCategories);

    DemoCanvas litOptions(107, 20, lit);
    Button(litOptions, {0, 0, 107, 10}, lit);
    Button(litOptions, {0, 10, 107, 10}, lit);
    WriteImgPicture(folder, "TALK03I0.IMG", litOptions);
}

std::vector<uint8_t> Line(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (const char c : text)
    {
        if (c == '|')
            bytes.push_back(0xFF);
        else
            bytes.push_back(static_cast<uint8_t>(c));
    }
    bytes.push_back(0xFE);
    return bytes;
}

} // namespace

void AddTalkTexts(fixtures::TextRscWriter& text)
{
    const std::pair<uint16_t, const char*> records[] = {
        // How the partner greets by reaction: disliked, neutral, liked, well liked.
        {7206, "What do you want?|Make it quick.|Hmph. Speak, then."},
        {7207, "Good day to you.|Yes? Can I help you?|Greetings, traveller."},
        {7208, "Well met, friend!|Ah, a friendly face.|Good to see you."},
        {7209, "It is an honour, %hnr!|Always a pleasure to see you!|My friend, welcome!"},
        // The player's words: asking for work, asking about, greeting, following up, a cool address.
        {7211, "work"},
        {7212, "%1com could you tell me about %key?"},
        {7213, "%1com what about %key?"},
        {7214, "%1com tell me about %key."},
        {7215, "Pardon me, %n,"},
        {7216, "Hello, %n,"},
        {7217, "Hey, %n,"},
        {7218, "If you please,"},
        {7219, "And,"},
        {7220, "Now then,"},
        {7221, "good person"},
        {7222, "friend"},
        {7223, "you"},
        {7225, "%1com would you know where %key is?"},
        {7226, "%1com where is %key?"},
        {7227, "%1com where do I find %key?"},
        {7231, "%1com have you heard any news?"},
        {7232, "%1com any news?"},
        {7233, "%1com what is the gossip?"},
        // Regional buildings: a town with one, none.
        {10, "Try %fcn, I hear they have one.|There is one in %fcn."},
        {11, "There is none in this region.|Nowhere around here, I am afraid."},
        {1457, "No news that I know of.|Nothing new, %hnr."},
        // Work: dislike, neutral, like, none at all.
        {8075, "I have no work for the likes of you."},
        {8076, "Ask around, someone may need a hand."},
        {8077, "I hear people are looking for help."},
        {8078, "Nobody here needs anything done."},
        // Directions: with the place marked on the map, and by word only.
        {7332, "%key lies to the %di. Here, I will mark %loc on your map.|Go %di and you will find it. I will mark %loc on your map."},
        {7333, "%key? Head %di from here.|You will find %key to the %di."},
    };
    for (const auto& [id, body] : records)
        text.Record(id, Line(body));

    // The answers: the partner does not know (dislike, neutral, like), knows
    // where a place is, knows about a topic.
    const char* notKnow[3] = {"Find it yourself.|Why would I tell you?",
                              "I could not say, %hnr.|Sorry, I do not know.",
                              "I wish I knew, friend.|I am sorry, I have no idea."};
    const char* knowsWhere[3] = {"It is to the %di. Now leave me be.|%hnt Now leave me be.",
                                 "%key? Head %di from here.|You will find %key to the %di.|%hnt",
                                 "Of course! %key is to the %di, friend.|Gladly. %hnt"};
    const char* knowsAbout[3] = {"%hnt Now go away.", "%hnt", "Gladly. %hnt"};
    for (int id = 7250; id <= 7304; ++id)
    {
        const int offset = id - 7250;
        std::string body;
        const int reaction = offset / 15 > 2 ? 2 : offset / 15; // by blocks of 15: dislike, neutral, like
        const int within = offset % 15;
        if (id == 7304)
            body = notKnow[0];
        else if (within < 5)
            body = notKnow[reaction];
        else if (within < 10)
            body = knowsWhere[reaction];
        else
            body = knowsAbout[reaction];
        text.Record(static_cast<uint16_t>(id), Line(body));
    }

    // Greetings by faction relation: well known, ordinary, refusal.
    for (int id = 8550; id <= 8571; ++id)
    {
        const bool refusal = id == 8552 || id == 8555 || id == 8558 || id == 8561 || id == 8563 || id == 8565 ||
                             id == 8567 || id == 8569 || id == 8571;
        text.Record(static_cast<uint16_t>(id),
                    Line(refusal ? "I will not speak with you.|Go away."
                                 : "Greetings. How may I help?|Good day. What is it?"));
    }

    // What people say of the realm's organizations.
    const char* notes[] = {"an old and respected order.", "a fellowship of scholars and mages.",
                           "a shadowy brotherhood.", "a company of sworn knights.", "a guild of honest traders.",
                           "folk of the old faith."};
    for (int id = 860; id <= 894; ++id)
        text.Record(static_cast<uint16_t>(id),
                    Line(std::string("They say they are ") + notes[(id - 860) % 6]));

    // Oaths by race.
    const char* oaths[] = {"By the frost!", "By the plains wind!", "By the sands!", "By the good earth!",
                           "By the marsh!", "By the green wood!", "By the towers!", "By the ash!"};
    for (int race = 0; race < 8; ++race)
        text.Record(static_cast<uint16_t>(201 + race), Line(oaths[race]));
}

void AddRumorTexts(fixtures::TextRscWriter& text)
{
    const std::pair<uint16_t, const char*> records[] = {
        // What the region update tells of alliances, enmities and wars.
        {1400, "%fx1 and %fx2 have sworn an alliance.|They say %fx1 now stands with %fx2."},
        {1401, "%fx1 and %fx2 are at odds these days.|There is bad blood between %fx1 and %fx2."},
        {1402, "The alliance of %fx1 and %fx2 is no more."},
        {1403, "%fx1 and %fx2 have buried their quarrel."},
        {1407, "%fx1 and %fx2 are at war, and neither side gives way."},
        {1408, "%fx1 has won a great battle against %fx2."},
        {1410, "Thieves are bold this season. Keep a hand on your purse."},
        // The general news, one of each every update.
        {1450, "The roads north are washed out after the rains."},
        {1451, "The fishing boats came home full this week."},
        {1452, "A travelling troupe plays in the square at dusk."},
        {1453, "The price of salt has gone up again."},
        {1454, "Wolves were heard near the old mill."},
        {1455, "The harvest looks to be a good one."},
        {1456, "A tinker from the coast mends pots for a copper."},
        // Notices and rumours of one province.
        {1475, "NOTICE: The coven in the hills is to be driven out by order of %fx1."},
        {1476, "NOTICE: By order of %fx1 the temple's gatherings are forbidden."},
        {1477, "NOTICE: Grain is short. %fx1 rations the granaries."},
        {1478, "NOTICE: Sickness in the land. %fx1 asks all to stay indoors after dark."},
        {1479, "NOTICE: %fx1 calls every able hand to fight %fx2."},
        {1480, "%ol1 is dead, and %fl1 now rules %fx1.|They say %fl1 has taken the seat of %ol1."},
        {1481, "%fx1 has made friends with %fx2, they say."},
        {1482, "NOTICE: Dealings with %fx2 are forbidden by order of %fx1."},
        {1483, "NOTICE: %fl1 of %fx1 thanks the people for their loyalty."},
    };
    for (const auto& [id, body] : records)
        text.Record(id, Line(body));
}

static DemoStepRegistration registration{"talk pictures", 16, &BuildTalkWindow};

} // namespace km::demo
