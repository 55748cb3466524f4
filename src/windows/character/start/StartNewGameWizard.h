#pragma once

#include "engine/Connection.h"
#include "engine/scene/Handle.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class CreateCharAddBonusSkills;
class CreateCharAddBonusStats;
class CreateCharBiography;
class CreateCharChooseBio;
class CreateCharChooseClassGen;
class CreateCharClassQuestions;
class CreateCharClassSelect;
class CreateCharCustomClass;
class CreateCharFaceSelect;
class CreateCharGenderSelect;
class CreateCharNameSelect;
class CreateCharRaceSelect;
class CreateCharReflexSelect;
class CreateCharSummary;
class KMCareer;
class KorvanmereMessageBox;
class KorvanmerePopupWindow;
class StartGameBehaviour;
struct CharacterDocument;

// The classic character creation as a chain of stage windows over one
// character document, from the race to the summary; an accepted summary
// hands the document to the scene's start-game component, plays the three
// new-game movies (with videos on) and asks for the NewCharacter start.
// The wizard draws nothing: it stays under its stage windows and closes
// itself whenever it is the top window again, that is when a stage closed
// without opening another (a back-out of the race map). It makes its stage
// windows itself: the race, gender, class list, name, face, bonus, reflex
// and summary windows once, the choice windows, the questionnaires and the
// class designer on every visit. What each close leads to is one table
// (WizardStages.cpp). Main thread only.
class StartNewGameWizard : public KorvanmereBaseWindow
{
public:
    enum class WizardStages : int32_t
    {
        SelectRace = 0,
        SelectGender = 1,
        SelectClassMethod = 2,
        GenerateClass = 3,
        SelectClassFromList = 4,
        CustomClassBuilder = 5,
        SelectBiographyMethod = 6,
        BiographyQuestions = 7,
        SelectName = 8,
        SelectFace = 9,
        AddBonusStats = 10,
        AddBonusSkills = 11,
        SelectReflexes = 12,
        Summary = 13,
    };

    static constexpr const char* newGameCinematic1 = "ANIM0000.VID";
    static constexpr const char* newGameCinematic2 = "ANIM0011.VID";
    static constexpr const char* newGameCinematic3 = "KOR2.VID";
    static constexpr const char* noStartGameBehaviour = "Could not find StartGameBehaviour in scene.";

    explicit StartNewGameWizard(IUserInterfaceManager* uiManager);
    ~StartNewGameWizard() override;

    WizardStages WizardStage() const { return wizardStage; }
    CharacterDocument& Document() const { return *characterDocument; }
    bool SkillsNeedReroll() const { return skillsNeedReroll; }

    // Hands the document to the start-game component, then the movies or the start.
    void StartNewGame();
    // The NewCharacter start.
    void TriggerGame();

    // The stage windows made so far (nullptr before their first visit).
    CreateCharRaceSelect* RaceWindow() const { return raceWindow.get(); }
    CreateCharAddBonusStats* BonusStatsWindow() const { return bonusStatsWindow.get(); }
    CreateCharAddBonusSkills* BonusSkillsWindow() const { return bonusSkillsWindow.get(); }
    CreateCharSummary* SummaryWindow() const { return summaryWindow.get(); }
    CreateCharClassSelect* ClassListWindow() const { return classListWindow.get(); }

    // The class file "CLASSnn.CFG" of a questionnaire's class in the classic
    // data folder (any case); nullopt, with "Could not load class file: "
    // and the name logged, when none reads.
    static std::optional<KMCareer> LoadClassFile(int32_t classIndex);
    // The numbers n of the biography folder's "BIOGccTn.TXT" files for class cc.
    static std::vector<int32_t> BiographyVariants(int32_t classIndex);

    void Update() override;

protected:
    void Setup() override;

private:
    // One row of the close table: what a back-out and an acceptance lead to.
    struct Transition
    {
        WizardStages stage;
        void (StartNewGameWizard::*backedOut)();
        void (StartNewGameWizard::*accepted)();
    };
    static const Transition& TransitionOf(WizardStages stage);

    void Open(WizardStages stage);
    // A stage window made with the arguments and subscribed to.
    template <typename Window, typename... Args>
    std::shared_ptr<Window> Make(WizardStages stage, Args&&... args);
    void Subscribe(KorvanmerePopupWindow& window, WizardStages stage);
    void Push(std::shared_ptr<IUserInterfaceWindow> window, WizardStages stage);
    // The race window, drawn under the small stage windows.
    std::shared_ptr<IUserInterfaceWindow> Previous() const;
    void Closed(WizardStages stage, const KorvanmerePopupWindow& window);

    // The table's steps (WizardStages.cpp).
    void OpenRace();
    void OpenGender();
    void OpenClassMethod();
    void OpenClassQuestions();
    void OpenClassList();
    void OpenCustomClass();
    void OpenBiographyMethod();
    void OpenBiographyQuestions();
    void OpenName();
    void OpenFace();
    void OpenBonusStats();
    void OpenBonusSkills();
    void OpenReflexes();
    void OpenSummary();
    void Nothing() {}
    void RaceBackedOut();
    void RaceAccepted();
    void GenderAccepted();
    void ClassMethodClosed();
    void ClassQuestionsClosed();
    void ClassListAccepted();
    void CustomClassAccepted();
    void BiographyMethodAccepted();
    void BiographyQuestionsAccepted();
    void NameAccepted();
    void FaceAccepted();
    void BonusStatsAccepted();
    void BonusSkillsBackedOut();
    void BonusSkillsAccepted();
    void ReflexesAccepted();
    void SummaryBackedOut();
    void SummaryAccepted();
    // The biography answered at random, or the default backstory without a file.
    void AnswerBiographyAtRandom();

    std::shared_ptr<CharacterDocument> characterDocument;
    Handle<StartGameBehaviour> startGameBehaviour;
    WizardStages wizardStage = WizardStages::SelectRace;
    bool skillsNeedReroll = false;

    std::shared_ptr<CreateCharRaceSelect> raceWindow;
    std::shared_ptr<CreateCharGenderSelect> genderWindow;
    std::shared_ptr<CreateCharChooseClassGen> classMethodWindow;
    std::shared_ptr<CreateCharClassQuestions> classQuestionsWindow;
    std::shared_ptr<CreateCharClassSelect> classListWindow;
    std::shared_ptr<CreateCharCustomClass> customClassWindow;
    std::shared_ptr<CreateCharChooseBio> biographyMethodWindow;
    std::shared_ptr<CreateCharBiography> biographyWindow;
    std::shared_ptr<CreateCharNameSelect> nameWindow;
    std::shared_ptr<CreateCharFaceSelect> faceWindow;
    std::shared_ptr<CreateCharAddBonusStats> bonusStatsWindow;
    std::shared_ptr<CreateCharAddBonusSkills> bonusSkillsWindow;
    std::shared_ptr<CreateCharReflexSelect> reflexWindow;
    std::shared_ptr<CreateCharSummary> summaryWindow;
    std::shared_ptr<KorvanmereMessageBox> quickBiographyBox;
    bool bonusStatsRolled = false;
    // Declared after the windows, so the handlers go before the windows do.
    std::vector<Connection> connections;
};

} // namespace km
