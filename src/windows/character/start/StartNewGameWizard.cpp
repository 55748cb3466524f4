/*
 * Opens character creation and, once a character is finished, starts the game with it. Setup finds
 * the scene's start component and opens the race stage; Update closes the wizard as soon as no
 * window covers it. The character document made in the constructor is shared, and StartNewGame
 * hands that same object to the start component before either the movies or the direct start. Two
 * static lookups search the data folders by file name, giving one class's career and the numbers
 * of its biography files. Failures are logged or end in an empty result, and a movie that cannot
 * be made leads straight to the start.
 */
#include "windows/character/start/StartNewGameWizard.h"

#include "classic_data/tables/ClassFile.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "rules/player/CharacterDocument.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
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
#include "windows/character/creation/CreationSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace km {

namespace {

std::string Upper(std::string text)
{
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

StartNewGameWizard::StartNewGameWizard(IUserInterfaceManager* manager)
    : KorvanmereBaseWindow(manager, 320, 200), characterDocument(std::make_shared<CharacterDocument>())
{
}

StartNewGameWizard::~StartNewGameWizard() = default;

void StartNewGameWizard::Setup()
{
    if (IsSetup())
        return;
    // Set before the lookup that can fail, because Update closes the wizard only when this is
    // true. The early return below relies on it to get back to the title.
    SetIsSetup(true);
    startGameBehaviour = SceneObject::FindObjectOfType<StartGameBehaviour>();
    if (!startGameBehaviour)
    {
        // Without a start there is nothing to create a character for: back to the title.
        Log::Error(noStartGameBehaviour);
        return;
    }
    OpenRace();
}

void StartNewGameWizard::Update()
{
    KorvanmereBaseWindow::Update();
    // The setup check keeps the wizard from closing itself before its first stage has been pushed
    // over it.
    if (IsSetup() && uiManager && uiManager->TopWindow() == this)
        CloseWindow();
}

std::optional<KMCareer> StartNewGameWizard::LoadClassFile(int32_t classIndex)
{
    namespace fs = std::filesystem;
    // The number is padded to two digits, so class 7 looks for "CLASS07.CFG".
    const std::string wanted = fmt::format("CLASS{0:02}.CFG", classIndex);
    const std::string folder = CreationSupport::DataFolder();
    std::error_code error;
    std::vector<fs::path> matches;
    // The error-code forms end the loop on an unreadable folder instead of throwing; names matched
    // before the error still count.
    for (fs::directory_iterator it(folder, error), end; !folder.empty() && !error && it != end; it.increment(error))
        if (Upper(it->path().filename().string()) == wanted)
            matches.push_back(it->path());
    // Where file names are case-sensitive, several can match. Sorting makes the choice independent
    // of the order in which the folder is listed.
    std::sort(matches.begin(), matches.end());
    if (!matches.empty())
    {
        try
        {
            ClassFile file;
            // Only the first match is tried. A false result and an exception both end at the
            // shared error line and nullopt below.
            if (file.Load(matches.front().string(), FileUsage::UseMemory, true))
                return file.Career();
        }
        catch (const std::exception& failure)
        {
            Log::Error(fmt::format("{0}: {1}", wanted, failure.what()));
        }
    }
    Log::Error("Could not load class file: " + wanted);
    return std::nullopt;
}

std::vector<int32_t> StartNewGameWizard::BiographyVariants(int32_t classIndex)
{
    namespace fs = std::filesystem;
    // For class 5, "BIOG05T12.TXT" matches and captures 12.
    const std::regex pattern(fmt::format("BIOG{0:02}T([0-9]+)\\.TXT", classIndex));
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(BiogFile::BIOGSourceFolder(), error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // The length test comes first because size() - 4 would wrap around for a shorter name.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".TXT") == 0)
            names.push_back(name);
    }
    // A steady order, so that one draw picks one file on every system.
    std::sort(names.begin(), names.end());
    // The names are in text order, not number order: files T1, T2 and T10 give 1, 10, 2.
    std::vector<int32_t> variants;
    for (const std::string& name : names)
    {
        std::smatch match;
        // At most eight digits pass, so the largest value is 99999999 and stoi cannot overflow.
        if (std::regex_match(name, match, pattern) && match[1].length() < 9)
            variants.push_back(std::stoi(match[1].str()));
    }
    return variants;
}

void StartNewGameWizard::StartNewGame()
{
    StartGameBehaviour* start = startGameBehaviour.Get();
    if (!start)
    {
        Log::Error(noStartGameBehaviour);
        return;
    }
    // Done before any of the paths below, so TriggerGame has only the start method left to set.
    start->SetCharacterDocument(characterDocument);
    const KorvanmereUI* root = KorvanmereUI::Current();
    if (!root || !root->enableVideos)
    {
        TriggerGame();
        return;
    }
    const char* names[] = {newGameCinematic1, newGameCinematic2, newGameCinematic3};
    std::shared_ptr<IUserInterfaceWindow> movies[3];
    try
    {
        // All three are made before one is pushed. If one throws, its slot stays empty and the
        // test below starts the game with no movie on the stack.
        for (int i = 0; i < 3; ++i)
            movies[i] = UIWindowFactory::GetInstanceWithArgs(
                UIWindowType::VidPlayer, {std::any(uiManager), std::any(std::string(names[i]))});
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("The new-game movies cannot play: {0}", error.what()));
    }
    // The cast gives null both for an empty slot and for another window type, so one test covers
    // the two.
    auto* last = dynamic_cast<KorvanmereVidPlayerWindow*>(movies[2].get());
    if (!last || !movies[0] || !movies[1])
    {
        TriggerGame();
        return;
    }
    // Only the last movie starts the game, and it is subscribed to before it is pushed.
    connections.push_back(last->OnVideoFinished().Add([this] { TriggerGame(); }));
    // Pushed last to first, so that they play in order.
    for (int i = 2; i >= 0; --i)
        uiManager->PushWindow(movies[i]);
}

void StartNewGameWizard::TriggerGame()
{
    if (StartGameBehaviour* start = startGameBehaviour.Get())
        start->StartMethod = StartGameBehaviour::StartMethods::NewCharacter;
}

} // namespace km
