#pragma once

#include "GameSceneFixture.h"

#include "engine/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/CreateCharSummary.h"
#include "windows/character/creation/CreationRandom.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/ReflexPicker.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/character/start/StartNewGameWizard.h"

#include <algorithm>
#include <memory>

namespace km::fixtures {

// The game as `korvanmere` starts it without --start: at the title menu,
// with the title's New and each step of the character's creation taken as
// a player takes it (a Vardan woman, a listed class, a biography answered
// at random, "Ryn", bonus points spent, the top reflexes).
class CreationWalkFixture : public GameSceneFixture
{
protected:
    using Stages = StartNewGameWizard::WizardStages;

    CreationWalkFixture() { CommandLine::Current().startMethod.clear(); }
    ~CreationWalkFixture() override { CreationRandom::Reset(); }

    // Runs frames until the top window is of the class (at most five seconds).
    template <typename Window>
    Window* WaitFor()
    {
        for (int i = 0; i < 300 && !TopAs<Window>(); ++i)
            Engine::RunFrame(FrameTime);
        Frames(2);
        return TopAs<Window>().get();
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
            std::dynamic_pointer_cast<KorvanmereMessageBox>(Windows().TopWindowPtr());
        ASSERT_NE(box, nullptr);
        ASSERT_GT(box->Buttons().size(), index);
        const std::shared_ptr<Button> button = box->Buttons()[index];
        Click(button.get());
    }

    void Cancel()
    {
        const std::shared_ptr<KorvanmerePopupWindow> popup =
            std::dynamic_pointer_cast<KorvanmerePopupWindow>(Windows().TopWindowPtr());
        ASSERT_NE(popup, nullptr);
        popup->CancelWindow();
        Frames(3);
    }

    // The title, then New: the wizard under its race map, draws scripted, videos off.
    std::shared_ptr<StartNewGameWizard> OpenWizard()
    {
        KorvanmereStartWindow* title = AtTheTitle();
        if (!title)
            return nullptr;
        KorvanmereUI::Instance()->enableVideos = false;
        // Each creation draw answers its lowest value + 3, never past its bound.
        CreationRandom::SetSource([](int32_t min, int32_t max) { return std::min(min + 3, std::max(min, max - 1)); });
        title->NewGameButton()->TriggerMouseClick();
        auto wizard = std::dynamic_pointer_cast<StartNewGameWizard>(Windows().TopWindowPtr());
        Frames(3);
        return wizard;
    }

    // One step forward on each stage, as a player takes it.
    void PickVardan()
    {
        ClickNative(50.0f, 70.0f);
        ClickBoxButton(0); // Yes
    }
    void PickFemale() { ClickBoxButton(1); }
    void ChooseTheList() { Click(TopAs<CreateCharChooseClassGen>()->ChooseClassButton()); }
    void PickClass(int32_t index)
    {
        auto list = TopAs<CreateCharClassSelect>();
        ASSERT_NE(list, nullptr);
        list->OnItemPicked().Raise(index, list->ListBox().GetItem(index).textLabel->Text());
        Frames(2);
        if (index < static_cast<int32_t>(list->ClassList().size()))
            ClickBoxButton(0); // Yes
    }
    void AnswerAtRandom()
    {
        Click(TopAs<CreateCharChooseBio>()->ChooseGenerateButton());
        ClickNative(160.0f, 100.0f);
    }
    void NameRyn()
    {
        TopAs<CreateCharNameSelect>()->SetCharacterName("Ryn");
        Click(TopAs<CreateCharNameSelect>()->OKButton());
    }
    void AcceptFace() { Click(TopAs<CreateCharFaceSelect>()->OKButton()); }
    void SpendTheStats()
    {
        auto stats = TopAs<CreateCharAddBonusStats>();
        ASSERT_NE(stats, nullptr);
        stats->StatsRollout()->SelectStat(0);
        while (stats->StatsRollout()->BonusPool() > 0)
            stats->StatsRollout()->RaiseSelected();
        Click(stats->OKButton());
    }
    void SpendTheSkills()
    {
        auto skills = TopAs<CreateCharAddBonusSkills>();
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
    }
    void TopReflex()
    {
        auto reflexes = TopAs<CreateCharReflexSelect>();
        ASSERT_NE(reflexes, nullptr);
        Click(reflexes->ReflexPicker()->SelectButton(0));
        Click(reflexes->OKButton());
    }

    // The main road's steps up to the face: race, gender, a listed class, a
    // biography at random and the name.
    void WalkToTheFace()
    {
        PickVardan();
        PickFemale();
        ChooseTheList();
        PickClass(2);
        AnswerAtRandom();
        NameRyn();
    }

    // The scripted creation of the main road, up to the summary.
    CreateCharSummary* WalkToTheSummary(StartNewGameWizard& wizard)
    {
        WalkToTheFace();
        FacePicker& face = TopAs<CreateCharFaceSelect>()->FacePicker();
        face.NextFace();
        face.NextFace();
        AcceptFace();
        SpendTheStats();
        SpendTheSkills();
        TopReflex();
        return wizard.WizardStage() == Stages::Summary ? TopAs<CreateCharSummary>().get() : nullptr;
    }

    // The game's own start of a new character: the settings' start pixel of
    // the defaults, out on Borvaine's plain, the game's placement and its
    // start quests (the first day's and the quest lists').
    void StartAsTheGameDoes()
    {
        KorvanmereCore::Settings().SetStartCellX(500);
        KorvanmereCore::Settings().SetStartCellY(250);
        UseTheGamesPlacement();
        StartTheTutorial();
        StartTheListsQuests();
        StreamingWorldServices::WallClockMilliseconds = [] { return 0; };
    }

    // Title, New, the creation's steps and OK, then frames until the first
    // day's quest has brought the character to Harrowgate and the world
    // there stands (its tiles are built by workers: waited for by the
    // clock); false when any step fails.
    bool ArriveInHarrowgateByTheTitlesNew()
    {
        const std::shared_ptr<StartNewGameWizard> wizard = OpenWizard();
        CreateCharSummary* summary = wizard ? WalkToTheSummary(*wizard) : nullptr;
        if (!summary || !summary->TryAccept())
            return false;
        const auto inHarrowgate = [this] {
            GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
            const PlayerGPS* gps = manager ? manager->PlayerGPS() : nullptr;
            const StreamingWorld* world = manager ? manager->StreamingWorld() : nullptr;
            return gps && world && !world->IsInit() && gps->CurrentMapPixel() == KMPosition{180, 150} &&
                   log.Contains("Player stands on ");
        };
        return RunFramesUntil(inHarrowgate);
    }
};

} // namespace km::fixtures
