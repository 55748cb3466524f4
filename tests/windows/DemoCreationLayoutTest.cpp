// The creation screens on the demo's own pictures and fonts: no word the
// demo paints on a screen's picture shares its place with a control the
// window lays over that picture, nor with another of its words, unless one
// holds the other (a button and its own word). A spinner that moves is
// checked at every place it stands.
#include "DemoScreenFixture.h"

#include "rules/player/CharacterDocument.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace km {
namespace {

// Opens the character creation windows one after another and has the fixture check the words
// painted on their pictures against the controls laid over them. A test lists its screens in a
// table: the picture, its size, a function that opens the window and the moves to try on it. The
// opener must run before the moves, since the moves use pointers that it fills in. One new
// character document supplies the career and skills that the rollout and summary screens show.
class DemoCreationLayoutTest : public fixtures::DemoScreenFixture
{
protected:
    void SetUp() override
    {
        DemoScreenFixture::SetUp();
        document = CharacterDocument::NewCharacter();
        document.name = "Ryn";
    }

    // Makes a window and pushes it at once, for screens that need nothing set beforehand. The
    // openers hand on a raw pointer and drop this shared one, so they count on the interface to
    // keep the pushed window alive.
    template <typename Window, typename... Args>
    std::shared_ptr<Window> Open(Args&&... args)
    {
        auto window = std::make_shared<Window>(&ui->UserInterfaceManager(), std::forward<Args>(args)...);
        Push(window);
        return window;
    }

    CharacterDocument document;
};

TEST_F(DemoCreationLayoutTest, TheChoiceScreensLeaveEveryWordClear)
{
    // The empty braces at the end of a row mean no moves: these screens are checked only as they
    // first stand.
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
    // The openers below hold this by reference, so it must last until the loop has run them.
    const RaceTemplate race = CharacterDocument::GetRaceTemplate(Races::Vardan);
    const Screen screens[] = {
        {"CHAR00I0.IMG", 320, 200,
         [&] {
             // Built by hand instead of through Open, because race and gender are set before the
             // push.
             auto name = std::make_shared<CreateCharNameSelect>(&ui->UserInterfaceManager());
             name->SetRaceTemplate(race);
             name->SetGender(Genders::Female);
             Push(name);
             // A long name makes the text wide, so a box that leaves too little room for it would
             // run into a painted word. The frame after it lets the window take the name in.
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
    // Both are null until an opener points them at its own window's rollouts. The moves capture
    // them by reference, so the same moves serve several screens and act on the window opened
    // last.
    StatsRollout* stats = nullptr;
    SkillsRollout* skills = nullptr;
    std::vector<std::function<void()>> statMoves, skillMoves;
    // The index is captured by value; by reference, the moves would all read a loop variable that
    // is gone by the time they run.
    for (int32_t s = 0; s < 8; ++s)
        statMoves.push_back([&stats, s] { stats->SelectStat(s); });
    for (const SkillsRollout::Group group :
         {SkillsRollout::Group::Primary, SkillsRollout::Group::Major, SkillsRollout::Group::Minor})
        for (int32_t row = 0; row < SkillsRollout::RowCount(group); ++row)
            skillMoves.push_back([&skills, group, row] { skills->SelectRow(group, row); });
    // The summary shows both rollouts, so it goes through the eight attribute moves and then the
    // skill rows of all three groups.
    std::vector<std::function<void()>> summaryMoves = statMoves;
    summaryMoves.insert(summaryMoves.end(), skillMoves.begin(), skillMoves.end());

    const Screen screens[] = {
        {"CHAR02I0.IMG", 320, 200,
         [&] {
             auto window = std::make_shared<CreateCharAddBonusStats>(&ui->UserInterfaceManager());
             window->SetKMClass(document.career);
             // The class must be set before the roll, and both come before the push, so the window
             // is checked with rolled values in place.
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
             // The summary returns its rollouts by reference, hence the address; the other windows
             // here give pointers.
             stats = &window->StatsRollout();
             skills = &window->SkillsRollout();
             return window.get();
         },
         summaryMoves},
        {"CUST00I0.IMG", 320, 200,
         [&] {
             // The designer has an attribute rollout of the same type, so the attribute moves work
             // on it unchanged.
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
    // Gives the window on top when it is called. The openers below use it because the sub-window,
    // not the designer under it, is what must be checked.
    const auto top = [this] { return dynamic_cast<KorvanmereBaseWindow*>(Top()); };
    const Screen screens[] = {
        {"CUST01I0.IMG", 165, 200,
         [&] {
             Open<CreateCharCustomClass>()->OpenSpecialAdvantages();
             // The frame comes before top(), so that the opened sub-window is the one found there.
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
