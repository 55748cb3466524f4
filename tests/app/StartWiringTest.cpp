/*
 * Follows the ways out of the title menu: a classic save loaded or refused, and a character made
 * in the wizard and set into the running game. The tests click through windows and then read the
 * window stack, the wizard's document and the start component. StartMethod holds a start that has
 * been asked for and LastStartMethod the one that was carried out, with frames of the game loop
 * between them. Steps that take the top window work only at their own stage, so a walk has to keep
 * the order of the stages.
 */
#include "CreationWalkFixture.h"

#include "engine/CommandLine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "fixtures/FileDamage.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharGenderSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharRaceSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/CreateCharSummary.h"
#include "windows/character/creation/CreationRandom.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/ReflexPicker.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/start/KorvanmereLoadClassicGameWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/character/start/StartNewGameWizard.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "utility/KMCLayerMasks.h"

#include "ui/movies/KorvanmereVidPlayerWindow.h"

#include <gtest/gtest.h>

#include <limits>

namespace km {
namespace {

using Methods = StartGameBehaviour::StartMethods;

// The game as `korvanmere` starts it without --start: at the title menu.
class StartWiringTest : public fixtures::CreationWalkFixture
{
protected:
    // Looked up on each call rather than kept, because one test destroys the component's object
    // while it runs.
    static StartGameBehaviour* Start() { return SceneObject::FindObjectOfType<StartGameBehaviour>(); }
};

TEST_F(StartWiringTest, TheGameOpensAtTheTitleAfterTheIntroMovie)
{
    ASSERT_TRUE(StartGame(1));
    EXPECT_EQ(Start()->LastStartMethod(), Methods::TitleMenu);
    // The intro movie lies over the menu at first, so the title has to be waited for and can't be
    // taken from the top at once.
    KorvanmereStartWindow* title = WaitFor<KorvanmereStartWindow>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsSetup());
    EXPECT_TRUE(log.Contains("ANIM0001.VID")) << "the intro movie plays over the menu first";
    for (const UIWindowType type : {UIWindowType::Start, UIWindowType::StartNewGameWizard, UIWindowType::LoadClassicGame})
        EXPECT_TRUE(UIWindowFactory::IsRegistered(type)) << UIWindowTypeName(type);
    EXPECT_FALSE(log.Contains("Could not load native texture"));
}

TEST_F(StartWiringTest, LoadOpensTheSaveWindowWhoseClassicSlotZeroStandsAldricInHarrowgate)
{
    KorvanmereStartWindow* title = AtTheTitle();
    ASSERT_NE(title, nullptr);
    Click(title->LoadGameButton());
    auto saves = TopAs<KorvanmereCoreSaveGameWindow>();
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(saves->Mode(), KorvanmereCoreSaveGameWindow::Modes::LoadGame);
    // The classic window is built by its type and pushed over the save window directly, without a
    // click on a button there.
    auto classic = UIWindowFactory::GetInstance(UIWindowType::LoadClassicGame, &Windows());
    Windows().PushWindow(classic);
    auto* window = WaitFor<KorvanmereLoadClassicGameWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsSetup());
    // Slot 0 is selected on opening, so the load button can be clicked without choosing a save.
    EXPECT_EQ(window->SelectedSaveGame(), 0);
    ASSERT_NE(window->PictureButton(0), nullptr);
    EXPECT_NE(window->PictureButton(0)->BackgroundTexture(), nullptr);
    Click(window->LoadButton());
    Frames(2);
    EXPECT_EQ(Start()->LastStartMethod(), Methods::LoadClassicSave);
    EXPECT_EQ(PlayerEntity::Current()->Name(), "Aldric Vane");
    EXPECT_EQ(Windows().WindowCount(), 0) << "the start returns to the HUD";
}

// The demo save copied cut to a third: its save tree ends inside a record,
// past which its items (and its wagon) are lost. Loading it from the title
// is refused with a box that names the save and what could not be read, so
// no character with a lighter pack starts (and none can be saved).
TEST_F(StartWiringTest, AClassicSaveCutShortIsRefusedWithABoxNamingTheSaveAndTheFile)
{
    // The same relative path reads the whole demo file and places the cut copy in the new folder.
    const std::filesystem::path tree = "SAVE0/SAVETREE.DAT";
    // Keeps one third of the bytes: 9000 would become 3000.
    const std::vector<uint8_t> cut = fixtures::CutToFraction(1, 3).AppliedTo(DemoFile(tree));
    // The path is set before AtTheTitle, so that the game comes up on the folder with the cut
    // file.
    KorvanmereCore::Settings().SetMyKorvanmerePath(DemoFolderWith(tree, cut).string());
    KorvanmereStartWindow* title = AtTheTitle();
    ASSERT_NE(title, nullptr);
    Click(title->LoadGameButton());
    Windows().PushWindow(UIWindowFactory::GetInstance(UIWindowType::LoadClassicGame, &Windows()));
    auto* window = WaitFor<KorvanmereLoadClassicGameWindow>();
    ASSERT_NE(window, nullptr);
    // The damaged save can still be selected; it is refused only when it is loaded.
    ASSERT_EQ(window->SelectedSaveGame(), 0);
    Click(window->LoadButton());

    // Back at the title (after its movie), a box says why.
    auto* box = WaitFor<KorvanmereMessageBox>();
    ASSERT_NE(box, nullptr) << "a box says why";
    EXPECT_EQ(Windows().WindowCount(), 2) << "the box over the title menu";
    std::string text;
    // The space after each label keeps the last word of one from running into the first of the
    // next.
    for (const auto& label : box->Label()->TextLabels())
        text += label->Text() + " ";
    EXPECT_NE(text.find("Could not open classic save index 0."), std::string::npos) << text;
    EXPECT_NE(text.find("SAVE0 'Aldric at Harrowgate' cannot be imported"), std::string::npos) << text;
    EXPECT_NE(text.find("SAVETREE.DAT ends inside a record"), std::string::npos) << text;
    EXPECT_NE(Start()->LastStartMethod(), Methods::LoadClassicSave);
    // A missing player counts as an empty name, which also differs from Aldric's, so the check
    // holds with or without an entity.
    EXPECT_NE(PlayerEntity::Current() ? PlayerEntity::Current()->Name() : "", "Aldric Vane");
    EXPECT_TRUE(log.Contains(LogType::Error, "SAVETREE.DAT ends inside a record"));
}

TEST_F(StartWiringTest, NewWalksTheWholeWizardIntoARunningGame)
{
    const std::shared_ptr<StartNewGameWizard> wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(Windows().WindowCount(), 3) << "the title, one wizard and its race map";
    ASSERT_NE(TopAs<CreateCharRaceSelect>(), nullptr);
    CreateCharSummary* summary = WalkToTheSummary(*wizard);
    ASSERT_NE(summary, nullptr);

    // Accepting leaves a request in StartMethod. The start itself runs in the frame further down,
    // so the document is read here as the wizard hands it over.
    ASSERT_TRUE(summary->TryAccept());
    EXPECT_EQ(Start()->StartMethod, Methods::NewCharacter) << "asked for in the frame of the OK";
    const CharacterDocument& document = wizard->Document();
    EXPECT_EQ(document.raceTemplate.ID, static_cast<int32_t>(Races::Vardan));
    EXPECT_EQ(document.gender, Genders::Female);
    EXPECT_EQ(document.classIndex, 2);
    EXPECT_FALSE(document.isCustom);
    EXPECT_EQ(document.faceIndex, 2);
    EXPECT_EQ(document.reflexes, PlayerReflexes::VeryHigh);
    EXPECT_EQ(document.name, "Ryn");
    EXPECT_EQ(document.career.Name, "Wayfarer") << "CLASS02's career under its localized name";
    // Exact numbers can be expected only while the walk's rolls and choices come out the same on
    // each run. A change to either in the fixture changes this list and the values below it.
    const KorvanmereStats& starting = document.startingStats;
    EXPECT_EQ(std::vector<int32_t>({starting.LiveStrength(), starting.LiveIntelligence(), starting.LiveWillpower(),
                                    starting.LiveAgility(), starting.LiveEndurance(), starting.LivePersonality(),
                                    starting.LiveSpeed(), starting.LiveLuck()}),
              std::vector<int32_t>({43, 68, 63, 53, 53, 53, 53, 53}));
    // The working strength is the starting 43 plus 9 points from the bonus step. Those points go
    // to the working stats and leave the starting stats as they were rolled.
    EXPECT_EQ(document.workingStats.LiveStrength(), 52);
    const KMCareer& career = document.career;
    // In each group the first skill ends 6 above the second: 37 and 31, 27 and 21, 22 and 16.
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.PrimarySkill1), 37);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MajorSkill1), 27);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MinorSkill1), 22);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.PrimarySkill2), 31);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MajorSkill2), 21);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MinorSkill2), 16);

    // This one frame turns the request into a start, after which LastStartMethod reports it.
    Frames(1);
    EXPECT_EQ(Start()->LastStartMethod(), Methods::NewCharacter);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "Ryn");
    EXPECT_EQ(Windows().WindowCount(), 0) << "the start returns to the HUD";
    // Searches the log anew on each call. The loop ends at the arrival or after 600 frames, and
    // the check behind it tells the two apart.
    const auto arrived = [this] { return log.Contains("Player stands on "); };
    for (int i = 0; i < 600 && !arrived(); ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(arrived());
}


TEST_F(StartWiringTest, NewThroughOKStandsTheCharacterAtHarrowgatesGateWithinSightOfAStreetDoor)
{
    StartAsTheGameDoes();
    ASSERT_TRUE(ArriveInHarrowgateByTheTitlesNew()) << "the first day begins at Harrowgate";
    const PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    Frames(30);
    EXPECT_EQ(gps->CurrentLocation().Name, "Harrowgate");

    // A street door in sight: nothing stands between the eye and the door.
    const SceneObject* player = GameManager::Instance()->PlayerObject();
    // Sight is judged from the camera, not from the position of the player object.
    const Vector3 eye = Camera::main()->transform().position();
    // Starts at the largest float, so the first building door replaces it. With no such door it
    // stays there and the distance check at the end fails.
    float nearest = std::numeric_limits<float>::max();
    bool seen = false;
    for (const KorvanmereStaticDoors* doors : SceneObject::FindObjectsOfType<KorvanmereStaticDoors>())
        for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()); ++i)
        {
            // Other kinds of doors neither shorten the nearest distance nor count as seen.
            if (doors->Doors[i].doorType != DoorTypes::Building)
                continue;
            const Vector3 door = doors->GetDoorPosition(i);
            const Vector3 towards = door - eye;
            const float distance = towards.magnitude();
            nearest = std::min(nearest, distance);
            // The ray runs 1 unit past the door, so that it can still reach the surface the door
            // lies on. The mask leaves out the player, whose body could otherwise stop the ray at
            // its start, and triggers don't block it.
            const std::optional<RaycastHit> hit = Physics::RayHit(
                eye, towards, distance + 1.0f, KMCLayerMasks::CorporealMaskWithPlayerExcluded(), Triggers::Ignore);
            // A door is seen when the ray ends within 1 unit of it. For a door 20 away, a wall hit
            // at 12 leaves 8 to go and doesn't count, while a hit at 19.5 does. One seen door is
            // enough, and a ray without a hit counts for nothing.
            seen = seen || (hit && (hit->point - door).magnitude() < 1.0f);
        }
    EXPECT_TRUE(seen) << "from " << player->transform().position().x << ", " << player->transform().position().z;
    EXPECT_LT(nearest, 80.0f) << "a short walk";
}

// One wizard goes through all the steps, so each check builds on the stage the last one left. The
// word behind each Cancel names the window being left, not the one it leads to.
TEST_F(StartWiringTest, EveryBackOutLeadsWhereTheRouteSays)
{
    const std::shared_ptr<StartNewGameWizard> wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    // Bound once, so each read shows the document's present state. The shared pointer above keeps
    // the wizard alive past its closing, after which the document is read a last time.
    CharacterDocument& document = wizard->Document();
    // Also checks that the wizard is still on the window stack, since a back-out inside it must
    // not close it. The text names the step in a failure, as the same stages come up many times.
    const auto expectStage = [&](Stages stage, const char* what) {
        EXPECT_EQ(wizard->WizardStage(), stage) << what;
        EXPECT_TRUE(Windows().ContainsWindow(wizard.get())) << what;
    };

    PickVardan();
    Cancel(); // gender
    expectStage(Stages::SelectRace, "gender");
    // The race is cleared on the map and in the document alike, with ID 0 for none, so it has to
    // be picked again to go on.
    EXPECT_FALSE(wizard->RaceWindow()->SelectedRace()) << "the map shows no race chosen";
    EXPECT_EQ(document.raceTemplate.ID, 0);
    PickVardan();
    PickFemale();
    Cancel(); // class method
    // Backing out of the class method leads on to the class list, not back to the gender.
    expectStage(Stages::SelectClassFromList, "class method");
    Cancel(); // class list
    // The class list skips the gender on its way back, so race and gender are both picked anew.
    expectStage(Stages::SelectRace, "class list");
    PickVardan();
    PickFemale();
    Click(TopAs<CreateCharChooseClassGen>()->ChooseGenerateButton());
    expectStage(Stages::GenerateClass, "generate");
    Cancel(); // the questionnaire ends without a class (255)
    expectStage(Stages::SelectClassFromList, "class questionnaire");

    // The row behind the last listed class is the custom one, so the list's size is its index: ten
    // classes fill rows 0 to 9 and row 10 is Custom.
    PickClass(static_cast<int32_t>(wizard->ClassListWindow()->ClassList().size())); // Custom
    expectStage(Stages::CustomClassBuilder, "custom");
    EXPECT_TRUE(document.isCustom);
    Cancel(); // designer
    expectStage(Stages::SelectClassFromList, "designer");
    EXPECT_TRUE(document.isCustom) << "kept on the back-out";
    PickClass(2);
    expectStage(Stages::SelectBiographyMethod, "listed class");
    EXPECT_FALSE(document.isCustom) << "a listed class after the designer is no custom class";
    // Picking a class marks the skills for a new roll. The mark is checked again further down,
    // where it must be gone once the skills are spent.
    EXPECT_TRUE(wizard->SkillsNeedReroll());
    Cancel(); // biography method
    expectStage(Stages::SelectClassFromList, "biography method");
    PickClass(2);
    Click(TopAs<CreateCharChooseBio>()->ChooseQuestionsButton());
    expectStage(Stages::BiographyQuestions, "questions");
    Cancel(); // biography questionnaire
    expectStage(Stages::SelectBiographyMethod, "biography questionnaire");
    Click(TopAs<CreateCharChooseBio>()->ChooseGenerateButton());
    ASSERT_NE(TopAs<KorvanmereMessageBox>(), nullptr) << "record 35 first";
    // The opening of the box doesn't change the stage; only the click that dismisses it moves the
    // wizard on to the name.
    expectStage(Stages::SelectBiographyMethod, "record 35");
    ClickNative(160.0f, 100.0f);
    expectStage(Stages::SelectName, "record 35 clicked");
    EXPECT_FALSE(document.backStory.empty());
    Cancel(); // name
    expectStage(Stages::SelectBiographyMethod, "name");
    // The name backs out to the biography method, so the biography has to be made again before the
    // name comes up.
    AnswerAtRandom();
    NameRyn();
    Cancel(); // face
    expectStage(Stages::SelectName, "face");
    NameRyn();
    AcceptFace();
    // A copy of the roll, kept to compare with the window after it has been left and entered
    // again.
    const KorvanmereStats roll = wizard->BonusStatsWindow()->StartingStats();
    Cancel(); // bonus attributes
    expectStage(Stages::SelectFace, "bonus attributes");
    AcceptFace();
    // Otherwise going back and forth would give a fresh roll each time.
    EXPECT_EQ(wizard->BonusStatsWindow()->StartingStats(), roll) << "the same class keeps its roll";
    SpendTheStats();
    const KorvanmereStats accepted = document.workingStats;
    // Puts the unspent roll into the attributes window while the skills are on top. Without this
    // the check after the Cancel couldn't tell values that were restored from values that were
    // simply left alone.
    wizard->BonusStatsWindow()->StatsRollout()->SetWorkingStats(roll);
    Cancel(); // bonus skills
    expectStage(Stages::AddBonusStats, "bonus skills");
    EXPECT_EQ(wizard->BonusStatsWindow()->WorkingStats(), accepted) << "back to the values last accepted";
    // OK is enough here: the restored values already have their points spent.
    Click(TopAs<CreateCharAddBonusStats>()->OKButton());
    SpendTheSkills();
    EXPECT_FALSE(wizard->SkillsNeedReroll());
    Cancel(); // reflexes
    expectStage(Stages::AddBonusSkills, "reflexes");
    SpendTheSkills();
    TopReflex();
    expectStage(Stages::Summary, "summary");
    Cancel(); // summary
    expectStage(Stages::SelectReflexes, "summary back-out");
    TopReflex();
    // A restart keeps the wizard open and goes to its first stage, unlike the Cancel at the race
    // below, which closes it.
    wizard->SummaryWindow()->Restart();
    Frames(3);
    expectStage(Stages::SelectRace, "restart");
    EXPECT_NE(TopAs<CreateCharRaceSelect>(), nullptr);
    EXPECT_EQ(Start()->StartMethod, Methods::DoNothing) << "a restart starts no game";

    Cancel(); // race: the wizard closes and the title shows again
    EXPECT_FALSE(Windows().ContainsWindow(wizard.get()));
    EXPECT_NE(TopAs<KorvanmereStartWindow>(), nullptr);
    EXPECT_EQ(document.raceTemplate.ID, 0);
}

TEST_F(StartWiringTest, ANewClassRollsTheAttributesAgainAndANewBiographyTheSkills)
{
    const std::shared_ptr<StartNewGameWizard> wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    WalkToTheFace();
    AcceptFace();
    SpendTheStats();
    SpendTheSkills();
    // Copied now, because the next class pick changes the career in the document.
    const std::string careerName = wizard->Document().career.Name;
    // Back to the class list, through the reflexes, skills, attributes, face, name and method.
    for (int i = 0; i < 5; ++i)
        Cancel();
    // Five steps back from the reflexes pass the skills, attributes, face and name and end at the
    // biography method. The next one reaches the class list.
    ASSERT_EQ(wizard->WizardStage(), Stages::SelectBiographyMethod);
    Cancel();
    ASSERT_EQ(wizard->WizardStage(), Stages::SelectClassFromList);
    PickClass(3);
    EXPECT_NE(wizard->Document().career.Name, careerName);
    AnswerAtRandom();
    NameRyn();
    AcceptFace();
    EXPECT_EQ(wizard->BonusStatsWindow()->KMClass().Name, wizard->Document().career.Name) << "rolled for the new class";
    // The points of the first roll were all spent, so a pool above 0 shows that the attributes
    // were rolled again.
    EXPECT_EQ(wizard->BonusStatsWindow()->StatsRollout()->BonusPool() > 0, true);
    SpendTheStats();
    auto bonusSkills = TopAs<CreateCharAddBonusSkills>();
    ASSERT_NE(bonusSkills, nullptr);
    // The first pass used these points up, so a full pool can only come from a new roll.
    EXPECT_EQ(bonusSkills->SkillsRollout()->PrimarySkillBonusPoints(), SkillsRollout::bonusPoolPerSkillGroup)
        << "a new biography method rolls the skills again";
}

TEST_F(StartWiringTest, WithVideosTheGameStartsAfterTheThirdNewGameMovie)
{
    const std::shared_ptr<StartNewGameWizard> wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    CreateCharSummary* summary = WalkToTheSummary(*wizard);
    ASSERT_NE(summary, nullptr);
    // Switched on just before the accept, so the walk itself runs without waiting for movies and
    // the list below holds those that follow the accept.
    KorvanmereUI::Instance()->enableVideos = true;
    ASSERT_TRUE(summary->TryAccept());
    std::vector<std::string> played;
    // Runs until the new game has started. After 900 frames it gives up, and the checks below then
    // fail.
    for (int i = 0; i < 900 && Start()->LastStartMethod() != Methods::NewCharacter; ++i)
    {
        // A movie stays on top for many frames, so its name is noted only when it differs from the
        // last one: frames showing A, A, B, B give A, B.
        if (auto movie = TopAs<KorvanmereVidPlayerWindow>(); movie && (played.empty() || played.back() != movie->PlayOnStart))
        {
            played.push_back(movie->PlayOnStart);
            // The request for the start must wait for the last movie, or the game would begin
            // beneath it.
            EXPECT_EQ(Start()->StartMethod, Methods::DoNothing) << "no start while " << movie->PlayOnStart << " plays";
        }
        Engine::RunFrame(FrameTime);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"ANIM0000.VID", "ANIM0011.VID", "KOR2.VID"}));
    EXPECT_EQ(Start()->LastStartMethod(), Methods::NewCharacter);
    EXPECT_EQ(PlayerEntity::Current()->Name(), "Ryn");
}

TEST_F(StartWiringTest, WithoutAStartComponentTheWizardSaysSoAndLeaves)
{
    KorvanmereStartWindow* title = AtTheTitle();
    ASSERT_NE(title, nullptr);
    // The frame after this lets the wizard open in a scene without the component. Start() must not
    // be dereferenced in this test from here on.
    SceneObject::Destroy(&Start()->sceneObject());
    Frames(1);
    title->NewGameButton()->TriggerMouseClick();
    Frames(3);
    EXPECT_TRUE(log.Contains("Could not find StartGameBehaviour in scene."));
    // Compared by pointer: it is the same title window, not a new one.
    EXPECT_EQ(TopAs<KorvanmereStartWindow>().get(), title) << "no stage opened, the title again";
}

TEST_F(StartWiringTest, AQuestionnaireClassWithoutItsFileIsLoggedAndTheListGoesOn)
{
    ASSERT_TRUE(StartGame(1));
    EXPECT_TRUE(StartNewGameWizard::LoadClassFile(2).has_value());
    // The index makes the file name, so 42 asks for CLASS42.CFG. A missing file gives an empty
    // optional and a log line, and the biographies of such a class an empty list.
    EXPECT_FALSE(StartNewGameWizard::LoadClassFile(42).has_value());
    EXPECT_TRUE(log.Contains("Could not load class file: CLASS42.CFG"));
    EXPECT_FALSE(StartNewGameWizard::BiographyVariants(2).empty());
    EXPECT_TRUE(StartNewGameWizard::BiographyVariants(42).empty());
}

TEST_F(StartWiringTest, AClassWithoutABiographyFileGoesOnToTheNameWithItsDefaultStory)
{
    const std::shared_ptr<StartNewGameWizard> wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    PickVardan();
    PickFemale();
    ChooseTheList();
    PickClass(2);
    ASSERT_EQ(wizard->WizardStage(), Stages::SelectBiographyMethod);
    // Changed by hand after the pick, so the career stays that of row 2 while the biography is
    // looked up for class 42.
    wizard->Document().classIndex = 2 + 40; // no BIOG42T*.TXT
    // Filled beforehand, so the empty list at the end shows that the effects were cleared and not
    // merely never set.
    wizard->Document().biographyEffects = {"GP +50"};
    Click(TopAs<CreateCharChooseBio>()->ChooseQuestionsButton());
    EXPECT_TRUE(log.Contains("No biography file of class 42"));
    EXPECT_EQ(wizard->WizardStage(), Stages::SelectName);
    EXPECT_NE(TopAs<CreateCharNameSelect>(), nullptr);
    EXPECT_TRUE(wizard->Document().biographyEffects.empty()) << "no effects";
}

} // namespace
} // namespace km
