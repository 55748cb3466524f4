/*
 * Checks that character creation works inside a started game on the demo's data. Each test starts
 * the game first, then goes in by a different way: the biography hook, a posted UI message,
 * windows pushed straight onto the window manager, or the demo's files. Windows get a few frames
 * after being pushed or opened before their state is read, since setup and input are handled as
 * frames run. The file test needs no window and compares the class, biography and question data
 * with each other.
 */
#include "GameSceneFixture.h"

#include "classic_data/character/CharacterDocumentValues.h"
#include "core/game/StartServices.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "fixtures/tables/ClassesDatWriter.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/ListBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/root/UIServices.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/CreateCharBiography.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreateCharReputationWindow.h"
#include "windows/character/creation/CreateCharSpecialAdvantageWindow.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharGenderSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharRaceSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/DemoClassQuestionsWindow.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/QuickBiography.h"
#include "windows/character/creation/ReflexPicker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace km {
namespace {

// Character creation as the game wires it: the start's biography hook, the
// demo scroll window, and every creation window on the demo data.
class CreationWiringTest : public fixtures::GameSceneFixture
{
protected:
    UserInterfaceManager& Manager() { return KorvanmereUI::Instance()->UserInterfaceManager(); }

    // Three frames pass after the push so that the window has set itself up by the time the caller
    // asks IsSetup.
    void Push(std::shared_ptr<IUserInterfaceWindow> window)
    {
        Manager().PushWindow(std::move(window));
        for (int i = 0; i < 3; ++i)
            Engine::RunFrame(FrameTime);
    }
};

TEST_F(CreationWiringTest, TheStartAppliesTheBiographyEffectsToThePlayer)
{
    ASSERT_TRUE(StartGame(1));
    // The hook is checked for being set before the call below uses it.
    ASSERT_TRUE(StartServices::ApplyBiographyEffects);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    // Gold and reputation are read first because the effects add to them; the hit modifier is
    // compared with a plain 3 instead.
    const int32_t gold = player->GoldPieces();
    const int16_t merchants = player->SGroupReputations()[1];
    CharacterDocumentValues document;
    // One effect of each kind: 50 gold, 5 points for the reputation group at index 1, and 3 for
    // the avoid-hit modifier.
    document.biographyEffects = {"GP +50", "r1 5", "TH 3"};
    StartServices::ApplyBiographyEffects(document);
    EXPECT_EQ(player->GoldPieces(), gold + 50);
    EXPECT_EQ(player->SGroupReputations()[1], merchants + 5);
    EXPECT_EQ(player->biographyAvoidHitMod, 3);
}

TEST_F(CreationWiringTest, TheDemoMessageOpensTheScrollThatRollsWhileHeld)
{
    ASSERT_TRUE(StartGame(1));
    ASSERT_TRUE(UIServices::CreateDemoClassQuestions);
    // Posting only leaves the message for the UI, so frames have to run before the window can be
    // expected on top.
    KorvanmereUI::PostMessage("kmuiOpenDemoClassQuestions");
    for (int i = 0; i < 4; ++i)
        Engine::RunFrame(FrameTime);
    auto* demo = dynamic_cast<DemoClassQuestionsWindow*>(Manager().TopWindow());
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->IsSetup());
    ASSERT_NE(demo->ScrollPanel()->BackgroundTexture(), nullptr);
    // Hold the mouse over the bottom strip of the scroll (native y 190).
    const Rect screen = demo->NativePanel()->Rectangle();
    const float scale = screen.height / 200.0f;
    // Native coordinates are 200 units high and count down from the top, while the mouse position
    // counts up from the bottom, hence the subtraction. With a 400-pixel panel at y 0 on a
    // 400-pixel screen the scale is 2, so native y 190 lies 380 down and is reported as 20.
    Input::ReportMousePosition(Vector2(screen.x + 160.0f * scale, Screen::height() - (screen.y + 190.0f * scale)));
    Input::ReportMouseButton(0, true);
    for (int i = 0; i < 20; ++i)
        Engine::RunFrame(FrameTime);
    Input::ReportMouseButton(0, false);
    Engine::RunFrame(FrameTime);
    // Twenty frames are held and 18 steps required, which leaves room for two frames in which the
    // scroll does not move.
    EXPECT_GE(demo->ScrollIndex(), 18);
    // The pictures repeat after 16, so a scroll index of 18 shows frame 2.
    EXPECT_EQ(demo->ShownFrame(), demo->ScrollIndex() % 16);
    // A full press and release of Escape, with frames after it, must leave the same window on top.
    Input::ReportKey(KeyCode::Escape, true);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::Escape, false);
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_EQ(Manager().TopWindow(), demo) << "the demo window cannot be left";
}

TEST_F(CreationWiringTest, EveryCreationWindowOpensOnTheDemoData)
{
    ASSERT_TRUE(StartGame(1));
    // Hides the fixture's own log of the same name and begins once the game has started, so the
    // search for failure texts below concerns these windows and not the startup.
    fixtures::LogCapture log;
    IUserInterfaceManager* manager = &Manager();
    CharacterDocument document = CharacterDocument::NewCharacter();
    // Class 16 with biography 1 selects BIOG16T1.TXT, the name checked at the end of the test.
    document.classIndex = 16;
    document.biographyIndex = 1;

    auto race = std::make_shared<CreateCharRaceSelect>(manager);
    auto gender = std::make_shared<CreateCharGenderSelect>(manager, race);
    auto method = std::make_shared<CreateCharChooseClassGen>(manager, race);
    auto list = std::make_shared<CreateCharClassSelect>(manager, race);
    auto questions = std::make_shared<CreateCharClassQuestions>(manager);
    auto bioChoice = std::make_shared<CreateCharChooseBio>(manager, race);
    auto biography = std::make_shared<CreateCharBiography>(manager, document);
    auto name = std::make_shared<CreateCharNameSelect>(manager);
    auto face = std::make_shared<CreateCharFaceSelect>(manager);
    auto reflexes = std::make_shared<CreateCharReflexSelect>(manager);
    auto bonusStats = std::make_shared<CreateCharAddBonusStats>(manager);
    // The bonus windows receive their class and document before they are pushed, so they already
    // have data when their setup runs.
    bonusStats->SetKMClass(document.career);
    bonusStats->Reroll();
    auto bonusSkills = std::make_shared<CreateCharAddBonusSkills>(manager);
    bonusSkills->SetCharacterDocument(document, false);
    auto designer = std::make_shared<CreateCharCustomClass>(manager);
    // The text beside each window only names it in a failure message.
    const std::vector<std::pair<std::shared_ptr<KorvanmereBaseWindow>, const char*>> windows = {
        {race, "race"},          {gender, "gender"},       {method, "class method"}, {list, "class list"},
        {questions, "questions"}, {bioChoice, "bio choice"}, {biography, "biography"}, {name, "name"},
        {face, "face"},          {reflexes, "reflexes"},   {bonusStats, "bonus stats"}, {bonusSkills, "bonus skills"},
        {designer, "class designer"},
    };
    // Nothing is popped between pushes, so the windows pile up. The designer comes last and is
    // therefore on top when its own child windows are opened below.
    for (const auto& [window, what] : windows)
    {
        Push(window);
        EXPECT_TRUE(window->IsSetup()) << what;
    }
    designer->OpenReputations();
    for (int i = 0; i < 2; ++i)
        Engine::RunFrame(FrameTime);
    ASSERT_NE(designer->ReputationWindow(), nullptr);
    EXPECT_TRUE(designer->ReputationWindow()->IsSetup()) << "reputations";
    // The designer still hands out this window after the cancel; its panel size is read again
    // further down.
    designer->ReputationWindow()->CancelWindow();
    Engine::RunFrame(FrameTime);
    designer->OpenSpecialAdvantages();
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    CreateCharSpecialAdvantageWindow* advantages = designer->AdvantageWindow();
    ASSERT_NE(advantages, nullptr);
    ASSERT_TRUE(advantages->IsSetup()) << "advantages";
    EXPECT_EQ(Manager().TopWindow(), advantages);
    EXPECT_EQ(advantages->AdvantagePanel()->Size(), Vector2(165, 200));
    EXPECT_EQ(advantages->OverlayPanel()->Size(), Vector2(160, 30));
    // The choices come with the game's own texts.
    advantages->OpenPrimaryPicker();
    for (int i = 0; i < 2; ++i)
        Engine::RunFrame(FrameTime);
    ASSERT_EQ(Manager().TopWindow(), advantages->PrimaryPicker());
    EXPECT_EQ(advantages->PrimaryPicker()->ListBox().GetItem(0).textLabel->Text(), "Acute Hearing");
    advantages->PrimaryPicker()->CancelWindow();
    Engine::RunFrame(FrameTime);
    // Immunity needs a second choice, so picking it brings up the secondary picker. That picker is
    // closed and the choice made directly by its key, "toMagic", which the label shows as "to
    // Magic".
    advantages->PickPrimary("immunity");
    ASSERT_EQ(Manager().TopWindow(), advantages->SecondaryPicker());
    advantages->SecondaryPicker()->CloseWindow();
    advantages->PickSecondary("toMagic");
    EXPECT_EQ(advantages->Label(1)->Text(), "to Magic");
    // Immunity to magic, the one advantage picked, brings the adjustment to 10.
    EXPECT_EQ(designer->AdvantageAdjust(), 10);
    advantages->CloseWindow();
    designer->OpenSpecialDisadvantages();
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    ASSERT_NE(designer->DisadvantageWindow(), nullptr);
    EXPECT_TRUE(designer->DisadvantageWindow()->IsSetup()) << "disadvantages";
    // Unlike the advantage window, whose overlay measured 160 by 30 above, the disadvantage window
    // has no overlay.
    EXPECT_EQ(designer->DisadvantageWindow()->OverlayPanel(), nullptr);
    // Searched after the designer's child windows have opened too, so their messages count as
    // well. The face textures set further down come after this check.
    for (const char* missing : {"missing", "Could not load", "could not set itself up", "has no record"})
        EXPECT_FALSE(log.Contains(missing)) << missing;
    // The designer's picture and dagger are the demo's own sizes; the
    // skills come with their names.
    EXPECT_EQ(designer->DaggerPanel()->Size(), Vector2(24, 9));
    EXPECT_EQ(designer->SkillsList().size(), 35u);
    EXPECT_EQ(designer->ReputationWindow()->RepPanel()->Size(), Vector2(170, 186));

    // The demo's classes: eighteen and Custom, each under its own name.
    ASSERT_EQ(list->ListBox().Count(), 19);
    EXPECT_EQ(list->ListBox().GetItem(0).textLabel->Text(), "Arcanist");
    EXPECT_EQ(list->ListBox().GetItem(18).textLabel->Text(), "Custom");
    // The province map's race, the faces and the reflex picture.
    ASSERT_NE(reflexes->ReflexPicker()->HighlightTexture(), nullptr);
    EXPECT_EQ(reflexes->ReflexPicker()->HighlightTexture()->width(), 66);
    EXPECT_EQ(reflexes->ReflexPicker()->HighlightTexture()->height(), 45);
    // No wizard has passed a race or gender to this window, so both are given here before a face
    // is asked for.
    face->SetFaceTextures(CharacterDocument::GetRaceTemplate(Races::Sauren), Genders::Female);
    EXPECT_NE(face->FacePicker().CurrentFaceTexture(), nullptr);
    EXPECT_EQ(biography->File()->FileName(), "BIOG16T1.TXT");
}

TEST_F(CreationWiringTest, TheDemoFilesAgree)
{
    ASSERT_TRUE(StartGame(1));
    // Every split of CLASSES.DAT names one of the demo's eighteen classes.
    std::ifstream in(DemoFolder() / "VESSA2" / "CLASSES.DAT", std::ios::binary);
    // Stream buffer iterators copy the raw bytes without skipping whitespace, and the braces keep
    // this from being read as a function declaration.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The splits come from the writer's records but are looked up in the bytes on disk, which ties
    // the two together.
    for (const auto& split : fixtures::ClassesDatWriter::Demo().records)
        EXPECT_LT(CreateCharClassQuestions::LookUpClass(bytes, split), 18);
    // Every class has a biography, each answered at random builds a story
    // from the records it names.
    for (int32_t c = 0; c < 18; ++c)
        for (int32_t variant : {0, 1})
        {
            // The second biography is tried only for classes 0 and 16, which makes 18 + 2 = 20
            // stories in all.
            if (variant == 1 && c != 0 && c != 16)
                continue;
            CharacterDocument document = CharacterDocument::NewCharacter();
            document.classIndex = c;
            document.biographyIndex = variant;
            BiogFile file(document);
            // The number depends on the class alone, for example 116 for class 16, so the test
            // passes the same input on each run.
            QuickBiography::AnswerAtRandom(file, 100 + c);
            const std::vector<std::string> story = file.GenerateBackstory();
            EXPECT_GE(story.size(), 3u) << BiogFile::FileName(c, variant);
            // No percent sign may be left in the finished text; a failure prints the biography's
            // file name and the line.
            for (const std::string& line : story)
                EXPECT_EQ(line.find('%'), std::string::npos) << BiogFile::FileName(c, variant) << ": " << line;
        }
    // The forty class questions each have their three answers.
    const std::map<int32_t, std::string> pool = CreateCharClassQuestions::BuildQuestionPool();
    // Asserted before the loop, since an empty pool would pass it without checking anything. The
    // map's keys are unique, so 40 entries mean 40 different question numbers.
    ASSERT_EQ(pool.size(), 40u);
    for (const auto& [number, text] : pool)
        for (const char* answer : {"a)", "b)", "c)"})
            EXPECT_NE(text.find(answer), std::string::npos) << number;
}

} // namespace
} // namespace km
