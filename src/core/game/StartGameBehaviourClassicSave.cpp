// The start from a classic save: the save's player placed, looking the way
// it looked, with its character, records, money, bank, weathers and curses;
// and the old class's vampire or werebeast specials restored.
#include "core/game/StartGameBehaviour.h"

#include "classic_data/files/BinaryReader.h"
#include "classic_data/files/MemoryStream.h"
#include "classic_data/saves/SaveGames.h"
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/tables/ClassFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/StartServices.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace km {

namespace {

void ShowMessageBox(const std::string& text)
{
    if (GameServices::MessageBox)
        GameServices::MessageBox(text);
    else
        Log::Message("Message box (no dialog to show it yet): " + text);
}

} // namespace

// Works on a copy; the saved bytes stay as they are. Example: 0x85 loses its high bit and becomes
// 5, then 6; 0x06 becomes 5; 0x83 becomes 3. The swap needs the else: with two separate tests a 5
// would turn into 6 and straight back into 5.
std::vector<uint8_t> StartGameBehaviour::ClassicClimateWeathers(std::span<const uint8_t> saved)
{
    std::vector<uint8_t> weathers(saved.begin(), saved.end());
    for (uint8_t& weather : weathers)
    {
        weather &= 0x7f;
        if (weather == 5)
            weather = 6;
        else if (weather == 6)
            weather = 5;
    }
    return weathers;
}

// Each failure leaves startCompleted false, either by an exception that Update catches or by the
// early return for a slot that does not open, and Update then asks for the title menu.
// NewGameCleanup has run by then, so a failed import does not bring the previous game back.
void StartGameBehaviour::StartFromClassicSave()
{
    NewGameCleanup();
    // Accepts 0 to 5; the initial -1 and 6 both throw.
    if (classicSaveIndex < 0 || classicSaveIndex >= ClassicSaveSlots)
        throw std::out_of_range("classicSaveIndex out of range.");

    const std::string path = StartServices::ClassicSavesPath ? StartServices::ClassicSavesPath() : std::string();
    SaveGames saves;
    try
    {
        saves.OpenSavesPath(path, true);
    }
    catch (const std::exception&)
    {
        // Reported below as a folder that does not open.
    }
    // A folder that holds no save at all opens all the same: the slot's
    // own problem is what the player needs to hear.
    std::error_code folderError;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing, so the player gets the message below.
    if (!saves.IsPathOpen() && !std::filesystem::is_directory(path, folderError))
        throw std::runtime_error(fmt::format("Could not open Korvanmere saves path {0}", path));
    if (!saves.TryOpenSave(classicSaveIndex))
    {
        // The log gets this short text; the message box and startFailure get the longer one with
        // the cause appended.
        const std::string text = fmt::format("Could not open classic save index {0}.", classicSaveIndex);
        // What is wrong with the save's files, else what the reader found.
        std::string told = text;
        if (const std::string problem = saves.DescribeProblem(classicSaveIndex); !problem.empty())
            told += " " + problem;
        else if (!saves.LastError().empty())
            told += " " + saves.LastError();
        ShowMessageBox(told);
        KorvanmereCore::LogMessage(text);
        // The title menu comes back next, closing every window (this box
        // too), and shows it again over the menu.
        startFailure = told;
        // A plain return, not an exception: startCompleted is still false, which is enough for
        // Update, and TakeStartFailure later hands the text over.
        return;
    }

    // Both pointers are dereferenced unchecked, which rests on TryOpenSave having succeeded above.
    const SaveTree& tree = *saves.SaveTree();
    const SaveVars& vars = *saves.SaveVars();
    const SaveTreeBaseRecord* position = tree.FindRecord(RecordTypes::CharacterPositionRecord);
    if (!position)
        throw std::runtime_error("SaveTree CharacterPositionRecord not found.");
    const RecordRoot& root = position->RecordRoot();

    if (NoWorld)
        StartServices::Call("DisableAllParents", StartServices::DisableAllParents);
    else
    {
        StartServices::Call("EnableExteriorParent", StartServices::EnableExteriorParent);
        StartServices::Call("TeleportToWorldCoordinates", StartServices::TeleportToWorldCoordinates,
                            root.Position.WorldX, root.Position.WorldZ);
    }
    // Pitch is scaled so that 256 units make 45 degrees, yaw so that 2048 units make a full turn:
    // a pitch of 128 gives 22.5 degrees and a yaw of 512 gives 90.
    StartServices::Call("SetLookAngles", StartServices::SetLookAngles, static_cast<float>(root.Pitch) * 45.0f / 256.0f,
                        static_cast<float>(root.Yaw) * 360.0f / 2048.0f);
    // Both flags are passed inverted: a weapon drawn in the left hand gives false and false.
    StartServices::Call("SetWeaponState", StartServices::SetWeaponState, !vars.WeaponDrawn(),
                        !vars.UsingLeftHandWeapon());
    StartServices::Call("SetClassicGameTime", StartServices::SetClassicGameTime, vars.GameTime());

    // No Character record and more than one are refused alike. The fallback below relies on this
    // when it dereferences the record without a test.
    if (tree.FindRecords(RecordTypes::Character).size() != 1)
        throw std::runtime_error("SaveTree CharacterRecord not found.");

    // Stays 0, meaning no lycanthropy, unless the import service reports 1 for a werewolf or 2 for
    // a wereboar.
    int32_t lycanthropyType = 0;
    if (StartServices::ImportClassicCharacter)
    {
        StartServices::ClassicImport imported = StartServices::ImportClassicCharacter(saves);
        lycanthropyType = imported.lycanthropyType;
        // Replaces the document held so far; if the import gives none, the pointer is null and the
        // fallback below builds one from the save.
        characterDocument = std::move(imported.document);
    }
    else
        StartServices::LogMissing("ImportClassicCharacter");
    if (!characterDocument)
    {
        // Without the rules the save's own document stands for the character.
        const auto* character = static_cast<const CharacterRecord*>(tree.FindRecord(RecordTypes::Character));
        characterDocument = std::make_shared<ClassicCharacterDocument>(
            character->ToCharacterDocument(static_cast<LycanthropyTypes>(lycanthropyType)));
    }
    StartServices::Call("ImportClassicBank", StartServices::ImportClassicBank, saves);
    StartServices::Call("SetClimateWeathers", StartServices::SetClimateWeathers,
                        ClassicClimateWeathers(vars.ClimateWeathers()));

    const Races transformed = characterDocument->classicTransformedRace;
    // Must come before SetPlayerCareer, because it writes the old tolerances into the very career
    // that is passed on there.
    RestoreOldClassSpecials(tree, transformed, lycanthropyType);
    StartServices::Call("SetPlayerCareer", StartServices::SetPlayerCareer, characterDocument->career);
    const bool vampire = transformed == Races::Vampire;
    if (vampire)
        Log::Message("Restoring vampirism to classic character.");
    if (lycanthropyType == 2)
        Log::Message("Restoring lycanthropy (wereboar) to classic character.");
    else if (lycanthropyType == 1)
        Log::Message("Restoring lycanthropy (werewolf) to classic character.");
    // The two curses come from different places, the race in the document and the type from the
    // import, so either alone is enough to call the service.
    if (vampire || lycanthropyType != 0)
        StartServices::Call("RestoreClassicCurses", StartServices::RestoreClassicCurses, vampire,
                            static_cast<int32_t>(characterDocument->vampireClan), lycanthropyType);

    StartServices::Call("PopToHUD", StartServices::PopToHUD);
    // Lifts the pause that Update set before the start; an exception further up skips this and
    // leaves the game paused for the title menu.
    GameManager::Instance()->PauseGame(false);
    StartServices::Call("FadeHUDFromBlack", StartServices::FadeHUDFromBlack, fadeInSeconds);
    Post(PostStartMessage, nullptr);
    lastStartMethod = StartMethods::LoadClassicSave;
    // Set before the launch quest and OnStartGame, so an exception from either is logged without
    // throwing the player out of the imported game.
    startCompleted = true;
    // A quest asked for at launch starts in an imported game as in a new one.
    StartLaunchQuest();
    OnStartGame().Raise(this);
}

// Reads the bytes of the OldClass record as a class file and copies single fields from it. A save
// without that record changes nothing, and a record that cannot be read costs only these
// tolerances: the error is caught here and the import goes on.
void StartGameBehaviour::RestoreOldClassSpecials(const SaveTree& saveTree, Races classicTransformedRace,
                                                 int32_t lycanthropyType)
{
    const SaveTreeBaseRecord* oldClass = saveTree.FindRecord(RecordTypes::OldClass);
    if (!oldClass)
        return;
    try
    {
        auto bytes = std::make_shared<std::vector<uint8_t>>(oldClass->RecordData());
        BinaryReader reader(std::make_shared<MemoryStream>(bytes, false));
        ClassFile classFile;
        classFile.Load(reader);
        const KMCareer& old = classFile.Career();
        if (!characterDocument)
            throw std::runtime_error("no character document");
        KMCareer& career = characterDocument->career;
        // The vampire case wins: with a lycanthropy type set as well, the four vampire fields are
        // copied, Disease among them. A lycanthrope alone takes over just Disease, and with
        // neither the career stays as it is.
        if (classicTransformedRace == Races::Vampire)
        {
            career.DamageFromSunlight = old.DamageFromSunlight;
            career.DamageFromHolyPlaces = old.DamageFromHolyPlaces;
            career.Paralysis = old.Paralysis;
            career.Disease = old.Disease;
        }
        else if (lycanthropyType != 0)
            career.Disease = old.Disease;
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Could not restore old class specials for vamp/were import. Error: '{0}'",
                               error.what()));
    }
}

} // namespace km
