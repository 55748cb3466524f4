#include "GameSceneFixture.h"

#include "engine/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/Button.h"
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

#include <gtest/gtest.h>

namespace km {
namespace {

using Methods = StartGameBehaviour::StartMethods;
using Stages = StartNewGameWizard::WizardStages;

// The game as `korvanmere` starts it without --start: at the title menu.
class StartWiringTest : public fixtures::GameSceneFixture
{
protected:
    StartWiringTest() { CommandLine::Current().startMethod.clear(); }
    ~StartWiringTest() override { CreationRandom::Reset(); }

    UserInterfaceManager& Manager() { return KorvanmereUI::Instance()->UserInterfaceManager(); }
    IUserInterfaceWindow* Top() { return Manager().TopWindow(); }
    template <typename Window>
    Window* TopAs()
    {
        return dynamic_cast<Window*>(Top());
    }
    static StartGameBehaviour* Start() { return SceneObject::FindObjectOfType<StartGameBehaviour>(); }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Engine::RunFrame(FrameTime);
    }

    // Runs frames until the top window is of the class (at most five seconds).
    template <typename Window>
    Window* WaitFor()
    {
        for (int i = 0; i < 300 && !TopAs<Window>(); ++i)
            Engine::RunFrame(FrameTime);
        Frames(2);
        return TopAs<Window>();
    }

    // The title menu, after the intro movie.
    KorvanmereStartWindow* AtTheTitle()
    {
        if (!StartGame(1))
            return nullptr;
        return WaitFor<KorvanmereStartWindow>();
    }

    // A left click at a native point of the top window.
    void ClickNative(float x, float y)
    {
        auto* window = dynamic_cast<KorvanmereBaseWindow*>(Top());
        const Rect screen = window ? window->NativePanel()->Rectangle() : Rect();
        const float scale = screen.height / 200.0f;
        Input::ReportMousePosition(Vector2(screen.x + x * scale, Screen::height() - (screen.y + y * scale)));
        Input::ReportMouseButton(0, true);
        Engine::RunFrame(0.05f);
        Input::ReportMouseButton(0, false);
        Engine::RunFrame(0.05f);
        Engine::RunFrame(0.4f);
    }

    void Click(Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->TriggerMouseClick();
        Frames(3);
    }

    void ClickBoxButton(size_t index)
    {
        // Held while its click closes it.
        const std::shared_ptr<KorvanmereMessageBox> box =
            std::dynamic_pointer_cast<KorvanmereMessageBox>(Manager().TopWindowPtr());
        ASSERT_NE(box, nullptr);
        ASSERT_GT(box->Buttons().size(), index);
        const std::shared_ptr<Button> button = box->Buttons()[index];
        Click(button.get());
    }
};

TEST_F(StartWiringTest, TheGameOpensAtTheTitleAfterTheIntroMovie)
{
    ASSERT_TRUE(StartGame(1));
    EXPECT_EQ(Start()->LastStartMethod(), Methods::TitleMenu);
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
    auto* saves = TopAs<KorvanmereCoreSaveGameWindow>();
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(saves->Mode(), KorvanmereCoreSaveGameWindow::Modes::LoadGame);
    auto classic = UIWindowFactory::GetInstance(UIWindowType::LoadClassicGame, &Manager());
    Manager().PushWindow(classic);
    auto* window = WaitFor<KorvanmereLoadClassicGameWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsSetup());
    EXPECT_EQ(window->SelectedSaveGame(), 0);
    ASSERT_NE(window->PictureButton(0), nullptr);
    EXPECT_NE(window->PictureButton(0)->BackgroundTexture(), nullptr);
    Click(window->LoadButton());
    Frames(2);
    EXPECT_EQ(Start()->LastStartMethod(), Methods::LoadClassicSave);
    EXPECT_EQ(PlayerEntity::Current()->Name(), "Aldric Vane");
    EXPECT_EQ(Manager().WindowCount(), 0) << "the start returns to the HUD";
}

TEST_F(StartWiringTest, NewWalksTheWholeWizardIntoARunningGame)
{
    KorvanmereStartWindow* title = AtTheTitle();
    ASSERT_NE(title, nullptr);
    KorvanmereUI::Instance()->enableVideos = false;
    // Each creation draw answers its lowest value + 3, never past its bound.
    CreationRandom::SetSource([](int32_t min, int32_t max) { return std::min(min + 3, std::max(min, max - 1)); });

    EXPECT_EQ(Manager().WindowCount(), 1);
    title->NewGameButton()->TriggerMouseClick();
    const std::shared_ptr<StartNewGameWizard> wizard =
        std::dynamic_pointer_cast<StartNewGameWizard>(Manager().TopWindowPtr());
    ASSERT_NE(wizard, nullptr);
    Frames(3);
    EXPECT_EQ(Manager().WindowCount(), 3) << "the title, one wizard and its race map";
    ASSERT_NE(WaitFor<CreateCharRaceSelect>(), nullptr);
    EXPECT_EQ(wizard->WizardStage(), Stages::SelectRace);
    ClickNative(50.0f, 70.0f); // Vardan
    ClickBoxButton(0);         // Yes
    ASSERT_NE(TopAs<CreateCharGenderSelect>(), nullptr);
    ClickBoxButton(1); // Female
    auto* method = WaitFor<CreateCharChooseClassGen>();
    ASSERT_NE(method, nullptr);
    Click(method->ChooseClassButton());
    auto* list = WaitFor<CreateCharClassSelect>();
    ASSERT_NE(list, nullptr);
    list->OnItemPicked().Raise(2, "third");
    Frames(2);
    ClickBoxButton(0); // Yes
    auto* biography = WaitFor<CreateCharChooseBio>();
    ASSERT_NE(biography, nullptr);
    Click(biography->ChooseGenerateButton());
    ASSERT_NE(TopAs<KorvanmereMessageBox>(), nullptr) << "the random answers' summary";
    ClickNative(160.0f, 100.0f);
    auto* name = WaitFor<CreateCharNameSelect>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(wizard->WizardStage(), Stages::SelectName);
    name->SetCharacterName("Ryn");
    Click(name->OKButton());
    auto* face = WaitFor<CreateCharFaceSelect>();
    ASSERT_NE(face, nullptr);
    face->FacePicker().NextFace();
    face->FacePicker().NextFace();
    Click(face->OKButton());
    auto* stats = WaitFor<CreateCharAddBonusStats>();
    ASSERT_NE(stats, nullptr);
    stats->StatsRollout()->SelectStat(0);
    while (stats->StatsRollout()->BonusPool() > 0)
        stats->StatsRollout()->RaiseSelected();
    Click(stats->OKButton());
    auto* skills = WaitFor<CreateCharAddBonusSkills>();
    ASSERT_NE(skills, nullptr);
    using Group = SkillsRollout::Group;
    for (const Group group : {Group::Primary, Group::Major, Group::Minor})
    {
        skills->SkillsRollout()->SelectRow(group, 0);
        for (int i = 0; i < SkillsRollout::bonusPoolPerSkillGroup; ++i)
            skills->SkillsRollout()->AddPoint(group);
    }
    skills->TryClose();
    Frames(3);
    auto* reflexes = WaitFor<CreateCharReflexSelect>();
    ASSERT_NE(reflexes, nullptr);
    Click(reflexes->ReflexPicker()->SelectButton(0));
    Click(reflexes->OKButton());
    auto* summary = WaitFor<CreateCharSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(wizard->WizardStage(), Stages::Summary);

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
    const KorvanmereStats& starting = document.startingStats;
    EXPECT_EQ(std::vector<int32_t>({starting.LiveStrength(), starting.LiveIntelligence(), starting.LiveWillpower(),
                                    starting.LiveAgility(), starting.LiveEndurance(), starting.LivePersonality(),
                                    starting.LiveSpeed(), starting.LiveLuck()}),
              std::vector<int32_t>({43, 68, 63, 53, 53, 53, 53, 53}));
    EXPECT_EQ(document.workingStats.LiveStrength(), 52);
    const KMCareer& career = document.career;
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.PrimarySkill1), 37);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MajorSkill1), 27);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MinorSkill1), 22);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.PrimarySkill2), 31);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MajorSkill2), 21);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(career.MinorSkill2), 16);

    Frames(1);
    EXPECT_EQ(Start()->LastStartMethod(), Methods::NewCharacter);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "Ryn");
    EXPECT_EQ(Manager().WindowCount(), 0) << "the start returns to the HUD";
    const auto arrived = [this] { return log.Contains("Player stands on "); };
    for (int i = 0; i < 600 && !arrived(); ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(arrived());
}

} // namespace
} // namespace km
