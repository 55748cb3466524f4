/*
 * Runs the book reader window against books and pictures written into the fixture's asset folder.
 * A test writes NAME-LOC.txt and opens it as NAME.TXT; opening alone builds the labels, so tests
 * of parsing, pictures and errors don't push the window, while paging tests also call Show. Sounds
 * are read back from a shared event log, and the sound source is a global hook that the fixture
 * swaps in and later puts back.
 */
#include "CreationFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/render/Image.h"
#include "fixtures/LogCapture.h"
#include "rules/items/ItemBuilder.h"
#include "sound/SoundClips.h"
#include "sound/SoundServices.h"
#include "sound/SoundSourceFixture.h"
#include "ui/elements/ImageLabel.h"
#include "ui/fonts/KorvanmereFont.h"
#include "windows/services/reading/KorvanmereBookReaderWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

// The book screen of our own, books written beside the game's own books,
// and the interface sounds under their names.
class BookReaderWindowTest : public fixtures::CreationFixture
{
protected:
    BookReaderWindowTest()
    {
        WritePicture("BOOK00I0.IMG", 320, 200, 95);
        // Each clip gets its own short name, because a played sound is identified in the event log
        // by name alone.
        for (const auto& [clip, name] : {std::pair{SoundClips::ButtonClick, "click"},
                                         std::pair{SoundClips::PageTurn, "page"},
                                         std::pair{SoundClips::OpenBook, "book"}})
            clips.clips[static_cast<int32_t>(clip)] = AudioClip::Create(name, std::vector<float>(64, 0.25f), 1, 11025);
        previousClips = SoundServices::ClipSource;
        // The lambda captures this fixture, so the destructor has to put the saved source back;
        // otherwise the global hook would point at a destroyed object.
        SoundServices::ClipSource = [this](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
        reader = std::make_shared<KorvanmereBookReaderWindow>(&ui->UserInterfaceManager());
    }
    ~BookReaderWindowTest() override { SoundServices::ClipSource = previousClips; }

    std::filesystem::path BooksFolder() const { return Assets() / "Text" / "Books"; }
    // Takes the bare name: "LONG" becomes LONG-LOC.txt, with the title line and the "Content:"
    // marker that come before the text itself.
    void WriteBook(const std::string& name, const std::string& content) const
    {
        WriteFile(BooksFolder() / (name + "-LOC.txt"), "Title: " + name + "\nContent:\n" + content);
    }
    void WritePng(const std::string& name, int width, int height) const
    {
        // The cast comes before the multiplication, so the pixel count is computed as size_t and
        // not as int.
        const std::vector<Color32> pixels(static_cast<size_t>(width) * height, Color32(200, 40, 40, 255));
        fixtures::WriteFile(BooksFolder() / "BookImages" / name, Image::EncodePng(width, height, pixels));
    }
    void Show()
    {
        ui->UserInterfaceManager().PushWindow(reader);
        Frame();
    }
    // Collects the names of all one-shot sounds in the log, whichever clip they came from. The log
    // is static, so a test clears it before it counts.
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        for (const auto& shot : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
            heard.push_back(shot.name);
        return heard;
    }
    // A book of `lines` lines of text, each one label high.
    void WriteLines(const std::string& name, int lines) const
    {
        std::string content;
        for (int i = 0; i < lines; ++i)
            content += "line " + std::to_string(i) + "\n";
        WriteBook(name, content);
    }

    fixtures::FakeClips clips;
    decltype(SoundServices::ClipSource) previousClips;
    std::shared_ptr<KorvanmereBookReaderWindow> reader;
};

// Alignment and colour carry over to the next line until an empty line resets them along with the
// scale. The font survives the reset: "plain again" is back at scale 1 but keeps the second font,
// since the tag for font 9 is refused.
TEST_F(BookReaderWindowTest, MarkupSetsTheLabelsAndAnEmptyLineResetsAllButTheFont)
{
    WriteBook("MARKUP", "[/center][/color=ff0000]Red title\n"
                        "still red\n"
                        "\n"
                        "[/font=2][/scale=2]large\n"
                        "\n"
                        "[/font=9]plain again\n");
    fixtures::LogCapture log;
    reader->OpenBook(std::string("MARKUP.TXT"));
    ASSERT_TRUE(reader->IsBookOpen());
    const auto& labels = reader->BookLabels();
    // Has to stop the test on a mismatch, because the loop below indexes the expected table by the
    // number of labels.
    ASSERT_EQ(labels.size(), 6u);
    using Align = TextLabel::HorizontalTextAlignmentSetting;
    const Color red(1, 0, 0, 1);
    const Color yellow = KorvanmereUI::KorvanmereDefaultTextColor;
    const std::shared_ptr<KorvanmereFont> second = ui->GetFont(KorvanmereFont::FontName::FONT0001);
    struct Expect
    {
        const char* text;
        Align align;
        Color colour;
        float scale;
        bool secondFont;
    };
    const Expect expected[] = {
        {"Red title", Align::Center, red, 1, false}, {"still red", Align::Center, red, 1, false},
        {"", Align::Left, yellow, 1, false},         {"large", Align::Left, yellow, 2, true},
        {"", Align::Left, yellow, 1, false},         {"plain again", Align::Left, yellow, 1, true},
    };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_EQ(labels[i]->Text(), expected[i].text) << i;
        EXPECT_EQ(labels[i]->HorizontalTextAlignment(), expected[i].align) << i;
        EXPECT_EQ(labels[i]->TextColor(), expected[i].colour) << i;
        EXPECT_FLOAT_EQ(labels[i]->TextScale(), expected[i].scale) << i;
        EXPECT_EQ(labels[i]->Font() == second, expected[i].secondFont) << i;
    }
    EXPECT_TRUE(log.Contains("no font 9")) << "a font outside 1-5 keeps the font and says so";
}

TEST_F(BookReaderWindowTest, ColoursAndScalesFallBackOnBadValues)
{
    struct ColourCase
    {
        const char* text;
        Color colour;
    };
    const Color yellow = KorvanmereUI::KorvanmereDefaultTextColor;
    // Only exactly six hex digits count as a colour: four digits, seven digits and a non-hex
    // letter all give the default text colour.
    const ColourCase colours[] = {{"ff0000", Color(1, 0, 0, 1)},
                                  {"0000ff", Color(0, 0, 1, 1)},
                                  {"ff00", yellow},
                                  {"ff00000", yellow},
                                  {"gg0000", yellow}};
    for (const ColourCase& c : colours)
        EXPECT_EQ(KorvanmereBookReaderWindow::TryParseColor(c.text), c.colour) << c.text;
    const std::pair<const char*, float> scales[] = {{"1.5", 1.5f}, {"2", 2.0f}, {"big", 1.0f}, {"", 1.0f}};
    for (const auto& [text, scale] : scales)
        EXPECT_FLOAT_EQ(KorvanmereBookReaderWindow::TryParseScale(text), scale) << text;
}

TEST_F(BookReaderWindowTest, PagesMoveBy24WithinTheBookAndTurnWithASound)
{
    WriteLines("LONG", 60);
    reader->OpenBook(std::string("LONG.TXT"));
    Show();
    const float maxHeight = reader->MaxHeight();
    ASSERT_GT(maxHeight, 2 * 159.0f);
    // Drops whatever opening and showing the book logged, so that the counts below cover page
    // moves alone.
    AudioEventLog::Clear();
    reader->PreviousPage();
    EXPECT_EQ(reader->ScrollPosition(), 0.0f) << "nothing before the first line";
    EXPECT_TRUE(Heard().empty());

    int moves = 0;
    // Scroll is zero or negative here, so starting at 1 lets the loop begin. It ends after a call
    // that changed nothing, and that refused call is counted too, hence moves - 1 below.
    for (float last = 1.0f; last != reader->ScrollPosition(); ++moves)
    {
        last = reader->ScrollPosition();
        reader->NextPage();
    }
    const float end = reader->ScrollPosition();
    // The last step was allowed and one more is refused (scroll - 159 + 24 < -height).
    EXPECT_GE(end + 24.0f - 159.0f + 24.0f, -maxHeight);
    // With a height of 600, for example, the step from -456 is allowed (-591 >= -600) and ends at
    // -480; the next is refused, as -615 < -600. That makes 20 steps of 24.
    EXPECT_LT(end - 159.0f + 24.0f, -maxHeight);
    EXPECT_EQ(moves - 1, static_cast<int>(-end) / 24);
    EXPECT_EQ(static_cast<int>(-end) % 24, 0);
    // The cast cuts towards zero, so a page counts as reached once scrolling is half a page past
    // it: -480 / 159 + 0.5 is about -2.52 and gives page -2, with two sounds.
    const int pages = static_cast<int>(end / 159.0f + 0.5f);
    EXPECT_EQ(reader->CurrentPage(), pages);
    EXPECT_EQ(static_cast<int>(Heard().size()), -pages) << "one page sound for each page reached";
    for (const auto& label : reader->BookLabels())
    {
        const float top = label->Position().y;
        // A label is on while any part of it lies inside the 159 high page. One that merely
        // touches an edge is off: at height 7, a top of -7 is off and -6 is on.
        EXPECT_EQ(label->Enabled(), top < 159.0f && top + label->Size().y > 0.0f) << label->Text();
    }

    // A push starts the book again at its first line.
    ui->UserInterfaceManager().PopWindow();
    Show();
    EXPECT_EQ(reader->ScrollPosition(), 0.0f);
    EXPECT_EQ(reader->BookLabels().front()->Position().y, 0.0f);
}

TEST_F(BookReaderWindowTest, ABookOneLineOverAPageMovesOnOnce)
{
    // Labels of one height h: n lines are n * h high; more than a page by
    // less than 24 gives a single step (the rule 0 - 159 + 24 >= -height).
    WriteLines("ONE", 1);
    reader->OpenBook(std::string("ONE.TXT"));
    Show();
    const float h = reader->MaxHeight();
    ASSERT_GT(h, 0.0f);
    ui->UserInterfaceManager().PopWindow();
    // The smallest number of lines higher than a page: at h = 7, 159 / 7 cuts to 22, and 23 lines
    // make 161. The extra line also covers an h that divides 159 evenly.
    const int lines = static_cast<int>(159.0f / h) + 1;
    WriteLines("PAGE", lines);
    reader->OpenBook(std::string("PAGE.TXT"));
    Show();
    const float height = reader->MaxHeight();
    reader->NextPage();
    EXPECT_EQ(reader->ScrollPosition(), -159.0f + 24.0f >= -height ? -24.0f : 0.0f);
}

TEST_F(BookReaderWindowTest, BookImagesAreReadOnlyWhenBareAndModest)
{
    WritePng("lantern.png", 8, 8);
    // One pixel high, so the width alone must be enough to have it refused.
    WritePng("huge.png", 2049, 1);
    WriteFile(BooksFolder() / "BookImages" / "broken.png", std::string("not a picture"));
    struct Case
    {
        const char* name;
        bool shown;
    };
    const Case cases[] = {{"lantern.png", true}, {"huge.png", false},       {"broken.png", false},
                          {"missing.png", false}, {"../lantern.png", false}, {"BookImages/lantern.png", false}};
    for (const Case& c : cases)
    {
        // A new capture for each case, so that a warning from an earlier picture can't satisfy the
        // check for this one.
        fixtures::LogCapture log;
        WriteBook("PICTURE", std::string("[/image=") + c.name + "]\n");
        reader->OpenBook(std::string("PICTURE.TXT"));
        ASSERT_EQ(reader->BookLabels().size(), 1u) << c.name;
        // A refused picture still yields its image label, only without an image, so the book keeps
        // an element in that place.
        const auto* image = dynamic_cast<const ImageLabel*>(reader->BookLabels().front().get());
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->Image() != nullptr, c.shown) << c.name;
        EXPECT_EQ(log.Contains(LogType::Warning, "is not shown"), !c.shown) << c.name;
    }
}

TEST_F(BookReaderWindowTest, AFailedOpenLeavesTheReaderEmptyAndOnlyBooksOpen)
{
    // A good book is opened first, so the empty label list below shows that the failed open
    // cleared it.
    WriteLines("GOOD", 3);
    reader->OpenBook(std::string("GOOD.TXT"));
    ASSERT_TRUE(reader->IsBookOpen());
    fixtures::LogCapture log;
    reader->OpenBook(std::string("NOSUCH.TXT"));
    EXPECT_FALSE(reader->IsBookOpen());
    EXPECT_TRUE(reader->BookLabels().empty());
    EXPECT_TRUE(log.Contains("Failed to open LocalizedBook 'NOSUCH.TXT'"));

    const ItemPtr spellbook = ItemBuilder::CreateItem(ItemGroups::MiscItems, 132);
    // The cast gives both list elements one pointer type, which the range needs. A null item must
    // raise the same error as an item that is no book.
    for (const KorvanmereCoreItem* item : {spellbook.get(), static_cast<KorvanmereCoreItem*>(nullptr)})
    {
        // Caught by hand because the message text is checked as well as the type.
        try
        {
            reader->OpenBook(item);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Item is not a valid book for book reader UI.");
        }
    }
}

} // namespace
} // namespace km
