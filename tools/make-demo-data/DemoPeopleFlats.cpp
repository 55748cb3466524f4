// The demo's standing people: a table of who each record of the people's
// flat archives shows, drawn with DemoFigure.
#include "DemoPeopleFlats.h"

#include "DemoData.h"
#include "DemoPalette.h"
#include "classic_data/images/TextureFile.h"

#include <array>
#include <stdexcept>
#include <string>

namespace km::demo {

namespace {

using fixtures::TextureRecordLayout;
using Clothes = DemoFigure::Clothes;
using Headgear = DemoFigure::Headgear;
using Held = DemoFigure::Held;

// What a figure is dressed as, not who they are: several people share one calling, and sex is kept
// apart from it. A new value needs its own case in Dress, since that switch has no default.
// Without one the figure would keep the plain gown or tunic, gold trim and picked coat set before
// the switch.
enum class Calling
{
    // Also the fallback in FigureOf for each record that kPeople does not list.
    Commoner,
    Innkeeper,
    Shopkeeper,
    Priest,
    Elder,
    Gravewarden,
    Oracle,
    Acolyte,
    Lord,
    Lady,
    King,
    Queen,
    Prince,
    Princess,
    Knight,
    Thief,
    Brother, // of the silent brotherhood
    Merchant,
    Mage,
    Scholar, // of the mages guild, with a book
    WatchClerk,
    ClanElder,
    GraveKing,
    Child,
};

// One row of kPeople, found by the pair of archive and record. Sex has its own field because
// callings such as Mage, Merchant and Brother appear with both.
struct Person
{
    // The record has to be below DemoPeopleFlats::RecordCount: Records draws 0 to 39 and would
    // never ask for a higher one.
    int archive, record;
    Calling calling;
    bool female;
};

// The records that someone names: the blocks and FLATS.CFG (182/0-3,
// 175/3, the guild hall's 182/13-15 and 17), the quest people (182/6-12)
// and the factions' flats. The rest of
// each archive shows townsfolk.
constexpr Person kPeople[] = {
    {175, 1, Calling::Oracle, true},       {175, 2, Calling::Acolyte, false},
    {175, 3, Calling::Gravewarden, false}, {175, 4, Calling::GraveKing, false},
    {175, 7, Calling::Brother, true},      // the night mother
    {182, 0, Calling::Innkeeper, false},   {182, 1, Calling::Shopkeeper, true},
    {182, 2, Calling::Priest, false},      {182, 3, Calling::Elder, true},
    {182, 4, Calling::Lord, false},        {182, 6, Calling::Child, false},
    {182, 7, Calling::Merchant, false},    {182, 8, Calling::Merchant, true},
    {182, 9, Calling::Mage, false},        {182, 10, Calling::Mage, true},
    {182, 11, Calling::WatchClerk, false}, {182, 12, Calling::ClanElder, false},
    {182, 13, Calling::Mage, false},       {182, 14, Calling::Scholar, false},
    {182, 15, Calling::Mage, true},        {182, 17, Calling::Scholar, true},
    {182, 16, Calling::Lord, false},       {182, 20, Calling::Lord, false},
    {182, 24, Calling::Lord, false},       {182, 28, Calling::Knight, false},
    {182, 32, Calling::Princess, true},    {182, 36, Calling::Lady, true},
    {183, 0, Calling::Knight, false},      {183, 1, Calling::Lady, true},
    {183, 2, Calling::Mage, true},         {183, 3, Calling::Thief, false},
    {183, 4, Calling::Lord, false},        {183, 5, Calling::Lady, true},
    {183, 6, Calling::Lady, true},         {183, 8, Calling::Lord, false},
    {183, 9, Calling::Lady, true},         {183, 10, Calling::King, false},
    {183, 12, Calling::Lady, true},        {183, 13, Calling::Commoner, false},
    {183, 14, Calling::Lord, false},       {183, 17, Calling::Commoner, false},
    {183, 21, Calling::Queen, true},       {183, 23, Calling::Lady, true},
    {183, 25, Calling::Commoner, false},   {183, 27, Calling::Queen, true},
    {183, 29, Calling::Lord, false},       {183, 31, Calling::Prince, false},
    {183, 33, Calling::Prince, false},     {183, 35, Calling::Lady, true},
    {183, 37, Calling::Lord, false},       {184, 2, Calling::Lord, false},
    {184, 3, Calling::Brother, false},     {184, 6, Calling::Lord, false},
    {184, 10, Calling::Lord, false},       {184, 14, Calling::Thief, false},
    {184, 18, Calling::Lady, true},        {184, 22, Calling::Prince, false},
    {184, 26, Calling::Lord, false},       {184, 30, Calling::King, false},
    {184, 34, Calling::Princess, true},    {184, 38, Calling::Lord, false},
    {185, 3, Calling::Commoner, false},    {185, 7, Calling::King, false},
    {185, 11, Calling::Mage, false},       {185, 15, Calling::Commoner, false},
    {185, 19, Calling::Commoner, false},   {185, 23, Calling::Prince, false},
    {185, 27, Calling::Lord, false},       {185, 31, Calling::Queen, true},
    {185, 35, Calling::Lord, false},       {185, 39, Calling::Commoner, true},
};

// The garments' colours, picked by the record so that neighbours differ.
uint8_t Pick(const std::array<uint8_t, 4>& colours, int archive, int record)
{
    // Records next to each other take adjacent entries, and records four apart take the same one.
    // 182/5 gives 187 % 4 = 3, the last colour. A list may hold a colour twice, as long as the two
    // are not adjacent, counting the last and first as adjacent too.
    return colours[static_cast<size_t>(archive + record) % colours.size()];
}

// Builds the figure in two passes: first a face, coat, trim, hose and clothes that suit anyone,
// then the calling's case overrides what sets it apart. Fields that neither pass sets keep the
// values DemoFigure starts with. The result depends on the four arguments alone, which lets
// CheckPeopleFlats draw the same people again and compare.
DemoFigure Dress(Calling calling, bool female, int archive, int record)
{
    const uint8_t black = DemoColour(20, 20, 20), white = DemoColour(240, 240, 230);
    const uint8_t gold = DemoColour(255, 195, 0), brown = DemoColour(120, 80, 40), hose = DemoColour(127, 42, 0);
    const uint8_t red = DemoColour(170, 20, 30), purple = DemoColour(110, 50, 150), blue = DemoColour(40, 70, 160);
    const uint8_t green = DemoColour(60, 130, 60), russet = DemoColour(170, 70, 40);
    const uint8_t steel = DemoColour(0, 110, 191); // helmets, unlike every skin
    // Humans and elves of every kind, by the record.
    DemoFigure f;
    // The race is 0 to 5. Three times the archive shifts the same record by three races from one
    // archive to the next: 182/4 gives 550 % 6 = 4, while 183/4 gives 553 % 6 = 1. The last
    // argument varies with the record as well, so people of one race need not share a face.
    f.face = DemoFace::OfRace((archive * 3 + record) % 6, female, archive + record);
    f.coat = Pick({brown, green, russet, blue}, archive, record);
    f.trim = gold;
    f.hose = hose;
    f.clothes = female ? Clothes::Gown : Clothes::Tunic;
    switch (calling)
    {
    case Calling::Commoner:
        f.trim = brown;
        // FigureOf makes unlisted even records men and odd ones women, so among them the men wear
        // the cap and the women go bareheaded. The cap's colour is not set here and stays
        // DemoFigure's own.
        f.headgear = record % 2 == 0 ? Headgear::Cap : Headgear::Bare;
        break;
    case Calling::Innkeeper:
        f.clothes = Clothes::Apron;
        f.coat = brown;
        f.trim = white;
        break;
    case Calling::Shopkeeper:
        f.clothes = Clothes::Apron;
        f.coat = green;
        f.trim = white;
        break;
    case Calling::Priest:
        f.clothes = Clothes::Robe;
        f.coat = white;
        f.trim = gold;
        f.held = Held::Book;
        break;
    case Calling::Acolyte:
        f.clothes = Clothes::Robe;
        f.coat = brown;
        f.trim = white;
        f.held = Held::Book;
        break;
    case Calling::Elder:
        f.clothes = female ? Clothes::Gown : Clothes::Robe;
        f.coat = green;
        f.trim = brown;
        // Changes the hair alone; the race and the rest of the face stay as picked above.
        f.face.hairColour = white;
        f.held = Held::Staff;
        break;
    case Calling::Gravewarden:
        f.coat = brown;
        f.trim = black;
        f.headgear = Headgear::Hood;
        f.hat = black;
        f.held = Held::Lantern;
        break;
    case Calling::Oracle:
        f.clothes = Clothes::Robe;
        f.coat = white;
        f.trim = purple;
        f.headgear = Headgear::Circlet;
        f.held = Held::Staff;
        break;
    case Calling::Lord:
        // Coat and cloak use the same index, so the two lists are matched entry by entry and no
        // lord wears a cloak of his coat's colour. 182/4 gives 186 % 4 = 2: a purple coat under a
        // blue cloak. Keep the pairs different when changing either list.
        f.coat = Pick({red, blue, purple, green}, archive, record);
        f.cloak = Pick({purple, red, blue, red}, archive, record);
        f.chain = true;
        break;
    case Calling::Lady:
        f.coat = Pick({purple, blue, red, green}, archive, record);
        f.chain = true;
        f.headgear = Headgear::Circlet;
        break;
    case Calling::King:
    case Calling::Queen:
        f.clothes = female ? Clothes::Gown : Clothes::Robe;
        // The colours go by calling but the clothes by sex, so a row in kPeople must pair King
        // with false and Queen with true for the two to agree.
        f.coat = calling == Calling::King ? red : purple;
        f.cloak = calling == Calling::King ? purple : red;
        f.headgear = Headgear::Crown;
        f.chain = true;
        break;
    case Calling::Prince:
    case Calling::Princess:
        // The princes and princesses listed in kPeople all have an even sum of archive and record,
        // so they come out blue: 184/22 gives 206 % 4 = 2.
        f.coat = Pick({blue, green, blue, purple}, archive, record);
        f.headgear = Headgear::Circlet;
        f.sash = true;
        break;
    case Calling::Knight:
        f.clothes = Clothes::Armour;
        f.coat = Pick({red, blue, green, purple}, archive, record);
        f.headgear = Headgear::Helmet;
        f.hat = steel;
        break;
    case Calling::Thief:
        f.coat = black;
        f.hose = black;
        f.trim = brown;
        f.headgear = Headgear::Hood;
        f.cloak = brown;
        break;
    case Calling::Brother:
        f.clothes = Clothes::Robe;
        f.coat = black;
        f.trim = red;
        f.headgear = Headgear::Hood;
        break;
    case Calling::Merchant:
        f.coat = female ? russet : brown;
        f.headgear = female ? Headgear::Bare : Headgear::Cap;
        f.hat = russet;
        f.chain = female;
        break;
    case Calling::Mage:
        f.clothes = Clothes::Robe;
        f.coat = purple;
        f.trim = female ? white : gold;
        f.headgear = Headgear::Hood;
        f.held = Held::Staff;
        break;
    case Calling::Scholar:
        f.clothes = Clothes::Robe;
        f.coat = blue;
        f.trim = gold;
        f.headgear = female ? Headgear::Circlet : Headgear::Bare;
        f.held = Held::Book;
        break;
    case Calling::WatchClerk:
        f.clothes = Clothes::Armour;
        f.coat = blue;
        f.headgear = Headgear::Helmet;
        f.hat = steel;
        f.held = Held::Book;
        break;
    case Calling::ClanElder:
        // Replaces the whole face, so the race picked before the switch no longer counts. For
        // 182/12 the vampire's race is 12 % 3 = 0.
        f.face = DemoFace::Vampire(record % 3, female);
        f.clothes = Clothes::Robe;
        f.coat = black;
        f.trim = red;
        f.cloak = red;
        f.headgear = Headgear::Hood;
        break;
    case Calling::GraveKing:
        f.face = DemoFace::Vampire(0, female);
        f.clothes = Clothes::Robe;
        f.coat = black;
        f.trim = purple;
        f.headgear = Headgear::Crown;
        break;
    case Calling::Child:
        f.face = DemoFace::Child(female, record);
        // Set along with the child's face above: face and figure are told separately that this is
        // a child.
        f.child = true;
        f.coat = green;
        f.trim = white;
        break;
    }
    return f;
}

// Takes the frames by value so that a caller can move them in, as the innkeeper's are. Width and
// height are fixed to DemoFigure's, so each frame must be a figure's full pixel buffer.
TextureRecordLayout Layout(std::vector<std::vector<uint8_t>> frames)
{
    TextureRecordLayout layout;
    layout.form = TextureRecordLayout::Form::SparseFrames;
    layout.compression = 0;
    layout.width = DemoFigure::Width;
    layout.height = DemoFigure::Height;
    layout.frames = std::move(frames);
    return layout;
}

// The people read back as the game reads them: as drawn, the innkeeper
// with its frames.
void CheckPeopleFlats(const std::filesystem::path& dataFolder)
{
    // The same five archives that IsPeopleFlatArchive accepts; an archive added there needs adding
    // here to be checked.
    for (const int archive : {175, 182, 183, 184, 185})
    {
        TextureFile file((dataFolder / TextureFile::IndexToFileName(archive)).string(), FileUsage::UseMemory, true);
        const std::vector<TextureRecordLayout> records = DemoPeopleFlats::Records(archive);
        // Equal counts are settled first, so the loop below can index the drawn records with the
        // file's record numbers.
        if (file.RecordCount() != static_cast<int>(records.size()))
            throw std::runtime_error("the people archive " + std::to_string(archive) + " lacks records");
        // The frame count is compared for each record, the pixels for frame 0 only. For the
        // innkeeper that is the frame with the hand at rest.
        for (int r = 0; r < file.RecordCount(); ++r)
            if (file.GetFrameCount(r) != static_cast<int>(records[static_cast<size_t>(r)].frames.size()) ||
                file.GetKMBitmap(r, 0)->Data != records[static_cast<size_t>(r)].frames[0])
                throw std::runtime_error("the person " + std::to_string(archive) + "/" + std::to_string(r) +
                                         " is not as drawn");
    }
}

const DemoStepRegistration check{"check the people's flats", 100098, &CheckPeopleFlats};

} // namespace

bool DemoPeopleFlats::IsPeopleFlatArchive(int archive)
{
    return archive == 175 || (archive >= 182 && archive <= 185);
}

// Searches kPeople from the top, and the first row that matches wins, so a second row for the same
// record would have no effect.
DemoFigure DemoPeopleFlats::FigureOf(int archive, int record)
{
    for (const Person& person : kPeople)
        if (person.archive == archive && person.record == record)
            return Dress(person.calling, person.female, archive, record);
    // For example 182/5 has no row: 5 is odd, so it shows a townswoman in a gown, with a blue coat
    // colour and a brown trim.
    return Dress(Calling::Commoner, record % 2 == 1, archive, record);
}

// The position in the returned list is the record number, so each pass must add exactly one
// layout, in order.
std::vector<TextureRecordLayout> DemoPeopleFlats::Records(int archive)
{
    std::vector<TextureRecordLayout> records;
    for (int r = 0; r < RecordCount; ++r)
    {
        DemoFigure figure = FigureOf(archive, r);
        // Both tests are needed: record 0 of the other archives is an ordinary person with one
        // frame.
        if (archive != InnkeeperArchive || r != 0)
        {
            records.push_back(Layout({figure.Draw().pixels}));
            continue;
        }
        // The innkeeper's right hand sweeps the counter and back.
        static constexpr int reach[InnkeeperFrames] = {0, 2, 4, 6, 4, 2};
        std::vector<std::vector<uint8_t>> frames;
        for (const int out : reach)
        {
            // Only the reach changes between frames. The figure is otherwise the same, so the rest
            // of the innkeeper stays still. The list ends on 2 and starts on 0, so the hand moves
            // by two at each step, also when the frames repeat.
            figure.reach = out;
            frames.push_back(figure.Draw().pixels);
        }
        records.push_back(Layout(std::move(frames)));
    }
    return records;
}

} // namespace km::demo
