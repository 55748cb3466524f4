// What the close of each creation stage leads to, and the steps that open
// each stage: the whole route of the new-character wizard in one place.
#include "windows/character/start/StartNewGameWizard.h"

#include "engine/Log.h"
#include "text/macros/MacroHelper.h"
#include "rules/player/CharacterDocument.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/WindowsServices.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreateCharAddBonusSkills.h"
#include "windows/character/creation/CreateCharAddBonusStats.h"
#include "windows/character/creation/CreateCharBiography.h"
#include "windows/character/creation/CreateCharChooseBio.h"
#include "windows/character/creation/CreateCharChooseClassGen.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
#include "windows/character/creation/CreateCharClassSelect.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreateCharFaceSelect.h"
#include "windows/character/creation/CreateCharGenderSelect.h"
#include "windows/character/creation/CreateCharNameSelect.h"
#include "windows/character/creation/CreateCharRaceSelect.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/CreateCharSummary.h"
#include "windows/character/creation/CreationRandom.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/QuickBiography.h"
#include "windows/character/creation/StatsRollout.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <tuple>

namespace km {

using S = StartNewGameWizard::WizardStages;
using W = StartNewGameWizard;

namespace {

// What a roll of the attributes depends on: the name, attributes and skills.
bool SameCareer(const KMCareer& a, const KMCareer& b)
{
    // Compares the values slot by slot, so the same skills in another order count as a different
    // class. Fields left out of the tuple can change without causing a new roll.
    const auto key = [](const KMCareer& c) {
        return std::make_tuple(c.Name, c.Strength, c.Intelligence, c.Willpower, c.Agility, c.Endurance,
                               c.Personality, c.Speed, c.Luck, c.PrimarySkill1, c.PrimarySkill2, c.PrimarySkill3,
                               c.MajorSkill1, c.MajorSkill2, c.MajorSkill3, c.MinorSkill1, c.MinorSkill2,
                               c.MinorSkill3, c.MinorSkill4, c.MinorSkill5, c.MinorSkill6);
    };
    return key(a) == key(b);
}

// The class's default backstory record laid out as lines, for a class without
// a biography file (its macros expanded without one).
std::vector<std::string> DefaultBackstory(int32_t classIndex)
{
    // Records are laid out by class index: class 3 reads the record at defaultBackstoriesStart +
    // 3.
    CreationSupport::Tokens tokens = CreationSupport::RscTokens(BiogFile::defaultBackstoriesStart + classIndex);
    MacroHelper::ExpandMacros(tokens, nullptr);
    std::vector<std::string> lines;
    // Tokens with any other formatting are dropped, so each text token becomes exactly one line.
    for (const TextFile::Token& token : tokens)
        if (token.formatting == TextFile::Formatting::Text)
            lines.push_back(token.text);
    return lines;
}

} // namespace

// Making and subscribing in one step means a stage window cannot be pushed with its close leading
// nowhere. The template is defined in this source file because the steps that use it are here too.
template <typename Window, typename... Args>
std::shared_ptr<Window> W::Make(WizardStages stage, Args&&... args)
{
    auto window = std::make_shared<Window>(std::forward<Args>(args)...);
    Subscribe(*window, stage);
    return window;
}

void W::Subscribe(KorvanmerePopupWindow& window, WizardStages stage)
{
    // The handler gets a plain pointer, not a shared one: a window whose own event held a shared
    // pointer to it would keep itself alive. The pointer is used only while that window raises its
    // close.
    KorvanmerePopupWindow* raw = &window;
    connections.push_back(window.OnClose().Add([this, stage, raw] { Closed(stage, *raw); }));
}

void W::Push(std::shared_ptr<IUserInterfaceWindow> window, WizardStages stage)
{
    // The stage changes before the push, so code that runs during the push already sees the new
    // one.
    wizardStage = stage;
    uiManager->PushWindow(std::move(window));
}

std::shared_ptr<IUserInterfaceWindow> W::Previous() const { return raceWindow; }

void W::Closed(WizardStages stage, const KorvanmerePopupWindow& window)
{
    // The next step runs inside the close event of the window before it. A face window closed as
    // cancelled runs OpenName; closed otherwise it runs FaceAccepted, which stores the face and
    // opens the bonus stats.
    const Transition& transition = TransitionOf(stage);
    (this->*(window.Cancelled() ? transition.backedOut : transition.accepted))();
}

const W::Transition& W::TransitionOf(WizardStages stage)
{
    // Window closed, then what a back-out and what an acceptance do. The
    // class method and the questionnaire read only their result: a back-out
    // leaves it unchosen.
    static const std::array<Transition, 14> table = {{
        {S::SelectRace, &W::RaceBackedOut, &W::RaceAccepted},
        {S::SelectGender, &W::OpenRace, &W::GenderAccepted},
        {S::SelectClassMethod, &W::ClassMethodClosed, &W::ClassMethodClosed},
        {S::GenerateClass, &W::ClassQuestionsClosed, &W::ClassQuestionsClosed},
        {S::SelectClassFromList, &W::OpenRace, &W::ClassListAccepted},
        {S::CustomClassBuilder, &W::OpenClassList, &W::CustomClassAccepted},
        {S::SelectBiographyMethod, &W::OpenClassList, &W::BiographyMethodAccepted},
        {S::BiographyQuestions, &W::OpenBiographyMethod, &W::BiographyQuestionsAccepted},
        {S::SelectName, &W::OpenBiographyMethod, &W::NameAccepted},
        {S::SelectFace, &W::OpenName, &W::FaceAccepted},
        {S::AddBonusStats, &W::OpenFace, &W::BonusStatsAccepted},
        {S::AddBonusSkills, &W::BonusSkillsBackedOut, &W::BonusSkillsAccepted},
        {S::SelectReflexes, &W::OpenBonusSkills, &W::ReflexesAccepted},
        {S::Summary, &W::SummaryBackedOut, &W::SummaryAccepted},
    }};
    // The row is picked by the enum's value, and its stage field is not checked, so the rows must
    // stay in enum order: SelectName is 8 and takes the ninth row. A value past the table throws
    // out_of_range.
    return table.at(static_cast<size_t>(stage));
}

// ------------------------------------------------------------- opening

void W::OpenRace()
{
    // Set here because this step does not go through Push: the race window may already be on top
    // and must not be pushed a second time.
    wizardStage = S::SelectRace;
    const bool made = !raceWindow;
    if (made)
    {
        raceWindow = std::make_shared<CreateCharRaceSelect>(uiManager);
        Subscribe(*raceWindow, S::SelectRace);
    }
    raceWindow->Reset();
    // Coming back to the race forgets the earlier one, so the document holds a blank template
    // until a race is accepted.
    characterDocument->raceTemplate = RaceTemplate();
    if (uiManager->TopWindow() != raceWindow.get())
        uiManager->PushWindow(raceWindow);
}

void W::OpenGender()
{
    // Made once and then reused, which also keeps it to a single close subscription; a second one
    // would run the next step twice for one close.
    if (!genderWindow)
        genderWindow = Make<CreateCharGenderSelect>(S::SelectGender, uiManager, Previous());
    Push(genderWindow, S::SelectGender);
}

void W::OpenClassMethod()
{
    // A new window on each visit, because ClassMethodClosed reads only the choice and not whether
    // the window was cancelled. A reused one could bring an earlier choice back on a back-out.
    classMethodWindow = Make<CreateCharChooseClassGen>(S::SelectClassMethod, uiManager, Previous());
    Push(classMethodWindow, S::SelectClassMethod);
}

void W::OpenClassQuestions()
{
    // New for the same reason: the class index of an earlier run must not be taken for the result
    // of this one.
    classQuestionsWindow = Make<CreateCharClassQuestions>(S::GenerateClass, uiManager);
    Push(classQuestionsWindow, S::GenerateClass);
}

void W::OpenClassList()
{
    // Kept after the first visit; CustomClassAccepted later reads the list of classes from it.
    if (!classListWindow)
        classListWindow = Make<CreateCharClassSelect>(S::SelectClassFromList, uiManager, Previous());
    Push(classListWindow, S::SelectClassFromList);
}

void W::OpenCustomClass()
{
    // Replaces the designer of an earlier visit, so its design is gone once the player has backed
    // out to the list.
    customClassWindow = Make<CreateCharCustomClass>(S::CustomClassBuilder, uiManager);
    Push(customClassWindow, S::CustomClassBuilder);
}

void W::OpenBiographyMethod()
{
    // The questionnaire, the class list and the designer all lead here once a class is settled, so
    // the next visit to the bonus skills starts from a new roll. Backing out of the name or the
    // biography questions passes here too and has the same effect.
    skillsNeedReroll = true;
    biographyMethodWindow = Make<CreateCharChooseBio>(S::SelectBiographyMethod, uiManager, Previous());
    Push(biographyMethodWindow, S::SelectBiographyMethod);
}

void W::OpenBiographyQuestions()
{
    biographyWindow = Make<CreateCharBiography>(S::BiographyQuestions, uiManager, *characterDocument);
    // The document already holds the file number drawn in BiographyMethodAccepted; together with
    // the class index it names one biography file.
    biographyWindow->SetClassIndex(characterDocument->classIndex);
    Push(biographyWindow, S::BiographyQuestions);
}

void W::OpenName()
{
    if (!nameWindow)
        nameWindow = Make<CreateCharNameSelect>(S::SelectName, uiManager);
    // The window is reused, while the player may have gone back and changed race or gender since,
    // so both are passed on every visit.
    nameWindow->SetRaceTemplate(characterDocument->raceTemplate);
    nameWindow->SetGender(characterDocument->gender);
    Push(nameWindow, S::SelectName);
}

void W::OpenFace()
{
    if (!faceWindow)
        faceWindow = Make<CreateCharFaceSelect>(S::SelectFace, uiManager);
    // Refreshed on each visit for the same reason: the faces depend on race and gender.
    faceWindow->SetFaceTextures(characterDocument->raceTemplate, characterDocument->gender);
    Push(faceWindow, S::SelectFace);
}

void W::OpenBonusStats()
{
    if (!bonusStatsWindow)
        bonusStatsWindow = Make<CreateCharAddBonusStats>(S::AddBonusStats, uiManager);
    // A player back from the bonus skills finds the same roll, unless the class changed.
    if (!bonusStatsRolled || !SameCareer(bonusStatsWindow->KMClass(), characterDocument->career))
    {
        // The class goes in before the roll that depends on it, and is what the next visit
        // compares with. When the class is unchanged this block is skipped, so the values
        // BonusSkillsBackedOut has put back stay in place.
        bonusStatsWindow->SetKMClass(characterDocument->career);
        bonusStatsWindow->Reroll();
        // Marks that a roll exists. Comparing classes alone would not do on the first visit, when
        // the window has not yet been given one.
        bonusStatsRolled = true;
    }
    Push(bonusStatsWindow, S::AddBonusStats);
}

void W::OpenBonusSkills()
{
    if (!bonusSkillsWindow)
        bonusSkillsWindow = Make<CreateCharAddBonusSkills>(S::AddBonusSkills, uiManager);
    // The second argument is true only if skills have been accepted since the class was last
    // settled. After a class choice it is false; after an acceptance and a return from the
    // reflexes it is true, and the accepted skills are kept.
    bonusSkillsWindow->SetCharacterDocument(*characterDocument, !skillsNeedReroll);
    Push(bonusSkillsWindow, S::AddBonusSkills);
}

void W::OpenReflexes()
{
    if (!reflexWindow)
        reflexWindow = Make<CreateCharReflexSelect>(S::SelectReflexes, uiManager);
    Push(reflexWindow, S::SelectReflexes);
}

void W::OpenSummary()
{
    if (!summaryWindow)
    {
        summaryWindow = Make<CreateCharSummary>(S::Summary, uiManager);
        // Restart is an event of its own beside the close. It is subscribed to only when the
        // window is made, so one restart opens the race once however often the summary was
        // visited.
        connections.push_back(summaryWindow->OnRestart().Add([this] { OpenRace(); }));
    }
    // Passed on every visit, since the stages before it may have changed the document.
    summaryWindow->SetCharacterDocument(*characterDocument);
    Push(summaryWindow, S::Summary);
}

// ------------------------------------------------------------- closing

void W::RaceBackedOut() { characterDocument->raceTemplate = RaceTemplate(); }

void W::RaceAccepted()
{
    // Without a selected race the document keeps the blank template set by OpenRace, and creation
    // still goes on to the gender.
    if (raceWindow->SelectedRace())
        characterDocument->raceTemplate = *raceWindow->SelectedRace();
    OpenGender();
}

void W::GenderAccepted()
{
    characterDocument->gender = genderWindow->SelectedGender();
    OpenClassMethod();
}

void W::ClassMethodClosed()
{
    // A back-out comes here as well. With nothing chosen it goes on to the class list, not back to
    // the gender.
    if (classMethodWindow->ChoseGenerate())
        OpenClassQuestions();
    else
        OpenClassList();
}

void W::ClassQuestionsClosed()
{
    const uint8_t classIndex = classQuestionsWindow->ClassIndex();
    // This value means that the questions gave no class, as after a back-out; the player then
    // picks from the list.
    if (classIndex == CreateCharClassQuestions::noClassIndex)
    {
        OpenClassList();
        return;
    }
    // Without its class file creation goes on at the class list.
    const std::optional<KMCareer> career = LoadClassFile(classIndex);
    if (!career)
    {
        OpenClassList();
        return;
    }
    // The document is written only after the file has been read, so a failed load leaves its
    // earlier class untouched.
    characterDocument->career = *career;
    characterDocument->classIndex = classIndex;
    // An earlier visit to the designer may have left this set.
    characterDocument->isCustom = false;
    OpenBiographyMethod();
}

void W::ClassListAccepted()
{
    // An accepted list without a selected class is the request for a custom one. The flag is set
    // before the designer opens, and backing out of the designer returns to this list.
    if (!classListWindow->SelectedClass())
    {
        characterDocument->isCustom = true;
        OpenCustomClass();
        return;
    }
    characterDocument->career = *classListWindow->SelectedClass();
    characterDocument->classIndex = classListWindow->SelectedClassIndex();
    // A listed class after a visit to the designer is no custom class.
    characterDocument->isCustom = false;
    OpenBiographyMethod();
}

void W::CustomClassAccepted()
{
    CreateCharCustomClass& designer = *customClassWindow;
    // Works on a copy that is stored at the end, once the name and the attributes are in it.
    KMCareer career = designer.CreatedClass();
    career.Name = designer.ClassName();
    // A custom class has no file number of its own, so it takes the index of a listed class close
    // to it. That index later finds the biography files and the default backstory. Without a list
    // window the comparison gets an empty list.
    const std::vector<KMCareer> classes = classListWindow ? classListWindow->ClassList() : std::vector<KMCareer>();
    characterDocument->classIndex = BiogFile::GetClassAffinityIndex(career, classes);
    CharacterDocument& document = *characterDocument;
    document.reputationMerchants = designer.MerchantsRep();
    document.reputationCommoners = designer.PeasantsRep();
    document.reputationScholars = designer.ScholarsRep();
    document.reputationNobility = designer.NobilityRep();
    document.reputationUnderworld = designer.UnderworldRep();
    // The attributes as they stand in the designer's rollout replace those of the created class.
    // Without a rollout the created ones stay.
    if (const StatsRollout* stats = designer.Stats())
    {
        const KorvanmereStats& live = stats->WorkingStats();
        career.Strength = live.LiveStrength();
        career.Intelligence = live.LiveIntelligence();
        career.Willpower = live.LiveWillpower();
        career.Agility = live.LiveAgility();
        career.Endurance = live.LiveEndurance();
        career.Personality = live.LivePersonality();
        career.Speed = live.LiveSpeed();
        career.Luck = live.LiveLuck();
    }
    // OpenBonusStats compares this career with the one it last rolled for, so a changed name,
    // attribute or skill leads to a new roll.
    document.career = career;
    OpenBiographyMethod();
}

void W::BiographyMethodAccepted()
{
    const std::vector<int32_t> variants = BiographyVariants(characterDocument->classIndex);
    if (variants.empty())
    {
        // No questionnaire for the class: its default backstory, no effects.
        const std::string name = BiogFile::FileName(characterDocument->classIndex, 0);
        Log::Error(fmt::format("No biography file of class {0} ({1}); the class's default backstory is taken.",
                               characterDocument->classIndex, name));
        // Cleared because an earlier pass through another class's biography may have left effects
        // in the document.
        characterDocument->biographyEffects.clear();
        characterDocument->backStory = DefaultBackstory(characterDocument->classIndex);
        OpenName();
        return;
    }
    // The draw is used as an index, so the upper bound has to be exclusive: three variants need 0,
    // 1 or 2. With the variants 1, 10, 2 a draw of 1 takes file number 10. It is made before the
    // branch, so answered questions and random answers use the same file.
    characterDocument->biographyIndex =
        variants[static_cast<size_t>(CreationRandom::Range(0, static_cast<int32_t>(variants.size())))];
    if (biographyMethodWindow->ChoseQuestions())
        OpenBiographyQuestions();
    else
        AnswerBiographyAtRandom();
}

void W::AnswerBiographyAtRandom()
{
    try
    {
        // The box is kept in a member so that it outlives this call. The biography stage has
        // already closed, so the box's own close has to carry creation on.
        quickBiographyBox = QuickBiography::Run(*characterDocument, WindowsServices::CurrentLocalMilliseconds(),
                                                uiManager, biographyMethodWindow);
    }
    catch (const std::exception& error)
    {
        // With no box there is no close to wait for, so the name stage opens at once and creation
        // does not stop here.
        Log::Error(error.what());
        OpenName();
        return;
    }
    // The box is no stage of the table, so it is subscribed to directly. However it is closed, the
    // name comes next.
    connections.push_back(quickBiographyBox->OnClose().Add([this] { OpenName(); }));
}

void W::BiographyQuestionsAccepted()
{
    // Read only on acceptance; a back-out returns to the choice of method and leaves the
    // document's backstory and effects as they were.
    characterDocument->backStory = biographyWindow->BackStory();
    characterDocument->biographyEffects = biographyWindow->PlayerEffects();
    OpenName();
}

void W::NameAccepted()
{
    characterDocument->name = nameWindow->CharacterName();
    OpenFace();
}

void W::FaceAccepted()
{
    characterDocument->faceIndex = faceWindow->FaceIndex();
    OpenBonusStats();
}

void W::BonusStatsAccepted()
{
    // Both sets are saved because BonusSkillsBackedOut copies them back into the stats window.
    characterDocument->startingStats = bonusStatsWindow->StartingStats();
    characterDocument->workingStats = bonusStatsWindow->WorkingStats();
    OpenBonusSkills();
}

void W::BonusSkillsBackedOut()
{
    // The document can be newer than the stats window, since SummaryBackedOut writes the summary's
    // stats into it. Copying them back first lets the stats stage show them; OpenBonusStats then
    // keeps them, as the class is the same.
    if (StatsRollout* stats = bonusStatsWindow->StatsRollout())
    {
        stats->SetStartingStats(characterDocument->startingStats);
        stats->SetWorkingStats(characterDocument->workingStats);
    }
    OpenBonusStats();
}

void W::BonusSkillsAccepted()
{
    characterDocument->startingSkills = bonusSkillsWindow->StartingSkills();
    characterDocument->workingSkills = bonusSkillsWindow->WorkingSkills();
    // Cleared only on acceptance. Backing out of the skills before that leaves the new roll
    // pending for the next visit.
    skillsNeedReroll = false;
    OpenReflexes();
}

void W::ReflexesAccepted()
{
    characterDocument->reflexes = reflexWindow->GetPlayerReflexes();
    OpenSummary();
}

void W::SummaryBackedOut()
{
    CreateCharSummary& summary = *summaryWindow;
    // Stats, skills and face can differ here from what the earlier stages stored, so a back-out
    // saves the summary's values instead of dropping them.
    characterDocument->startingSkills = summary.StartingSkills();
    characterDocument->workingSkills = summary.WorkingSkills();
    characterDocument->startingStats = summary.StartingStats();
    characterDocument->workingStats = summary.WorkingStats();
    const std::array<int32_t, 3> points = summary.BonusSkillPoints();
    // The skill points still unspent go to the skills window itself, so that a later step back to
    // it finds points that fit the skills just stored.
    if (bonusSkillsWindow)
        bonusSkillsWindow->SetBonusSkillPoints(points[0], points[1], points[2]);
    characterDocument->faceIndex = summary.FaceIndex();
    OpenReflexes();
}

void W::SummaryAccepted()
{
    summaryWindow->GetUpdatedCharacterDocument();
    // No stage follows. If the movies play they cover the wizard; otherwise it is the top window
    // again and Update closes it.
    StartNewGame();
}

} // namespace km
