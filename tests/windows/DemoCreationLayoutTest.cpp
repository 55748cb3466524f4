// The creation screens on the demo's own pictures and fonts: no word the
// demo paints on a screen's picture shares its place with a control the
// window lays over that picture, nor with another of its words, unless one
// holds the other (a button and its own word). A spinner that moves is
// checked at every place it stands.
#include "CreationFixture.h"

#include "fixtures/ScreenParts.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoScreens.h"
#include "fixtures/demo/DemoLabelTable.h"
#include "engine/render/Texture.h"
#include "rules/player/CharacterDocument.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharRaceSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/CreateCharSummary.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/creation/StatsRollout.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::DemoLabel;
using fixtures::ScreenParts;
using Place = ScreenParts::Part;

// One creation screen: its picture, the picture's size, how to bring the
// window up (it returns the window to look at, on top), and the steps that
// move its spinners, each followed by another look.
struct Screen
{
    const char* picture;
    int width;
    int height;
    std::function<KorvanmereBaseWindow*()> open;
    std::vector<std::function<void()>> moves;
};

class DemoCreationLayoutTest : public fixtures::CreationFixture
{
protected:
    void SetUp() override
    {
        const fs::path shared = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
        ASSERT_FALSE(shared.empty()) << "the demo tool failed";
        // The demo's pictures, palettes and fonts over the fixture's own.
        fixtures::DemoScreens::CopyPictures(shared / "VESSA2", Classic());
        fixtures::DemoScreens::UseFonts(shared / "VESSA2", *ui, false);
        labels = fixtures::ReadDemoLabels(KM_MAKE_DEMO_DATA);
        ASSERT_FALSE(labels.empty());
        document = CharacterDocument::NewCharacter();
        document.name = "Ryn";
    }

    template <typename Window, typename... Args>
    std::shared_ptr<Window> Open(Args&&... args)
    {
        auto window = std::make_shared<Window>(&ui->UserInterfaceManager(), std::forward<Args>(args)...);
        Push(window);
        return window;
    }

    // The parts of the window as they stand now, and where its picture lies:
    // the first part whose background is a texture of the picture's size.
    static std::vector<Place> Look(KorvanmereBaseWindow& window, const Screen& screen, std::optional<Rect>& picture)
    {
        const ScreenParts shown(*window.NativePanel(), *window.NativePanel());
        if (const Place* showing = shown.ShowingPicture(screen.width, screen.height); showing && !picture)
            picture = showing->rect;
        return shown.All();
    }

    // Each painted word of the screen's picture against every part of the
    // window at every look and against the picture's other words.
    void ExpectEveryWordClear(const Screen& screen)
    {
        SCOPED_TRACE(screen.picture);
        KorvanmereBaseWindow* window = screen.open();
        ASSERT_NE(window, nullptr);
        std::optional<Rect> picture;
        std::vector<Place> parts = Look(*window, screen, picture);
        for (const auto& move : screen.moves)
        {
            move();
            Frame();
            for (Place& part : Look(*window, screen, picture))
                if (std::none_of(parts.begin(), parts.end(), [&part](const Place& p) { return p.what == part.what; }))
                    parts.push_back(std::move(part));
        }
        ASSERT_TRUE(picture.has_value()) << "no part shows the picture";

        const std::vector<Place> words = fixtures::DemoScreens::Words(labels, screen.picture, *picture);
        ASSERT_FALSE(words.empty());
        for (const std::string& fault : ScreenParts::WordFaults(parts, words))
            ADD_FAILURE() << fault;
    }

    std::vector<DemoLabel> labels;
    CharacterDocument document;
};

TEST_F(DemoCreationLayoutTest, TheChoiceScreensLeaveEveryWordClear)
{
    const Screen screens[] = {
        {"TMAP00I0.IMG", 320, 200, [this] { return Open<CreateCharRaceSelect>().get(); }, {}},
        {"BUTN01I0.IMG", 183, 142, [this] { return Open<CreateCharChooseClassGen>(nullptr).get(); }, {}},
        {"PICK00I0.IMG", 197, 127, [this] { return Open<CreateCharClassSelect>(nullptr).get(); }, {}},
        {"BUTN02I0.IMG", 183, 167, [this] { return Open<CreateCharChooseBio>(nullptr).get(); }, {}},
        {"CHAR05I0.IMG", 320, 200, [this] { return Open<CreateCharReflexSelect>().get(); }, {}},
    };
    for (const Screen& screen : screens)
        ExpectEveryWordClear(screen);
}

TEST_F(DemoCreationLayoutTest, TheNameAndFaceScreensLeaveEveryWordClear)
{
    const RaceTemplate race = CharacterDocument::GetRaceTemplate(Races::Vardan);
    const Screen screens[] = {
        {"CHAR00I0.IMG", 320, 200,
         [&] {
             auto name = std::make_shared<CreateCharNameSelect>(&ui->UserInterfaceManager());
             name->SetRaceTemplate(race);
             name->SetGender(Genders::Female);
             Push(name);
             name->SetCharacterName("Ardanwyn of the Long Road");
             Frame();
             return name.get();
         },
         {}},
        {"CHAR01I0.IMG", 320, 200,
         [&] {
             auto face = Open<CreateCharFaceSelect>();
             face->SetFaceTextures(race, Genders::Female);
             Frame();
             return face.get();
         },
         {}},
    };
    for (const Screen& screen : screens)
        ExpectEveryWordClear(screen);
}

// The bonus points' spinner stands beside each attribute in turn, and the
// skill spinners beside each row of their groups.
TEST_F(DemoCreationLayoutTest, TheRolloutScreensLeaveEveryWordClearWhereverTheSpinnersStand)
{
    StatsRollout* stats = nullptr;
    SkillsRollout* skills = nullptr;
    std::vector<std::function<void()>> statMoves, skillMoves;
    for (int32_t s = 0; s < 8; ++s)
        statMoves.push_back([&stats, s] { stats->SelectStat(s); });
    for (const SkillsRollout::Group group :
         {SkillsRollout::Group::Primary, SkillsRollout::Group::Major, SkillsRollout::Group::Minor})
        for (int32_t row = 0; row < SkillsRollout::RowCount(group); ++row)
            skillMoves.push_back([&skills, group, row] { skills->SelectRow(group, row); });
    std::vector<std::function<void()>> summaryMoves = statMoves;
    summaryMoves.insert(summaryMoves.end(), skillMoves.begin(), skillMoves.end());

    const Screen screens[] = {
        {"CHAR02I0.IMG", 320, 200,
         [&] {
             auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
             window->SetKMClass(document.career);
             window->Reroll();
             Push(window);
             stats = window->StatsRollout();
             return window.get();
         },
         statMoves},
        {"CHAR03I0.IMG", 320, 200,
         [&] {
             auto window = std::make_shared<CreateCharAddBonusSkills>(&ui->UserInterfaceManager());
             window->SetCharacterDocument(document, false);
             Push(window);
             skills = window->SkillsRollout();
             return window.get();
         },
         skillMoves},
        {"CHAR04I0.IMG", 320, 200,
         [&] {
             auto window = std::make_shared<CreateCharSummary>(&ui->UserInterfaceManager());
             window->SetCharacterDocument(document);
             Push(window);
             stats = &window->StatsRollout();
             skills = &window->SkillsRollout();
             return window.get();
         },
         summaryMoves},
        {"CUST00I0.IMG", 320, 200,
         [&] {
             auto window = Open<CreateCharCustomClass>();
             stats = window->Stats();
             return window.get();
         },
         statMoves},
    };
    for (const Screen& screen : screens)
        ExpectEveryWordClear(screen);
}

TEST_F(DemoCreationLayoutTest, TheDesignersSubWindowsLeaveEveryWordClear)
{
    const auto top = [this] { return dynamic_cast<KorvanmereBaseWindow*>(Top()); };
    const Screen screens[] = {
        {"CUST01I0.IMG", 165, 200,
         [&] {
             Open<CreateCharCustomClass>()->OpenSpecialAdvantages();
             Frame();
             return top();
         },
         {}},
        {"CUST03I0.IMG", 170, 186,
         [&] {
             Open<CreateCharCustomClass>()->OpenReputations();
             Frame();
             return top();
         },
         {}},
    };
    for (const Screen& screen : screens)
        ExpectEveryWordClear(screen);
}

} // namespace
} // namespace km
