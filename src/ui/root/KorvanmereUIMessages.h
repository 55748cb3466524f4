/*
 * Provides the text of UI messages as compile-time constants, grouped in two structs that hold no
 * state and need no instance. Each constant's value is spelled exactly like its identifier, so a
 * rename has to change both to keep that rule. The constants are plain character pointers:
 * comparing two of them with == compares addresses, so at least one side must be a string or
 * string view for the text to be compared.
 */
#pragma once

namespace km {

// The names of the UI messages that game code posts to open windows and
// ask for actions (compared whole and case-sensitively; a message carrying
// "?key=value" parameters matches none of them at the UI root).
struct KorvanmereUIMessages
{
    // This name is also the beginning of the next one, so a receiver that tested only the prefix
    // would take a start from death for an ordinary start.
    static constexpr const char* kmuiInitGame = "kmuiInitGame";
    static constexpr const char* kmuiInitGameFromDeath = "kmuiInitGameFromDeath";
    static constexpr const char* kmuiSetupGameWizard = "kmuiSetupGameWizard";
    static constexpr const char* kmuiOpenLoadSavedGameWindow = "kmuiOpenLoadSavedGameWindow";
    // Also the beginning of kmuiStartNewGameWizard, which is a separate message; only a comparison
    // of the whole text tells the two apart.
    static constexpr const char* kmuiStartNewGame = "kmuiStartNewGame";
    static constexpr const char* kmuiExitGame = "kmuiExitGame";
    static constexpr const char* kmuiSelectSaveGame = "kmuiSelectSaveGame";
    static constexpr const char* kmuiOpenSelectedSaveGame = "kmuiOpenSelectedSaveGame";
    static constexpr const char* kmuiOpenBookReaderWindow = "kmuiOpenBookReaderWindow";
    static constexpr const char* kmuiOpenVIDPlayerWindow = "kmuiOpenVIDPlayerWindow";
    static constexpr const char* kmuiStartNewGameWizard = "kmuiStartNewGameWizard";
    static constexpr const char* kmuiOpenPauseOptionsDialog = "kmuiOpenPauseOptionsDialog";
    static constexpr const char* kmuiOpenCharacterSheetWindow = "kmuiOpenCharacterSheetWindow";
    static constexpr const char* kmuiOpenInventoryWindow = "kmuiOpenInventoryWindow";
    static constexpr const char* kmuiOpenControlsWindow = "kmuiOpenControlsWindow";
    static constexpr const char* kmuiOpenJoystickControlsWindow = "kmuiOpenJoystickControlsWindow";
    static constexpr const char* kmuiOpenMouseControlsWindow = "kmuiOpenMouseControlsWindow";
    static constexpr const char* kmuiOpenTravelMapWindow = "kmuiOpenTravelMapWindow";
    static constexpr const char* kmuiOpenRestWindow = "kmuiOpenRestWindow";
    static constexpr const char* kmuiOpenTransportWindow = "kmuiOpenTransportWindow";
    // Has no "Window" ending, unlike its neighbours, so the name cannot be built from a common
    // pattern.
    static constexpr const char* kmuiOpenAutomap = "kmuiOpenAutomap";
    static constexpr const char* kmuiOpenQuestJournalWindow = "kmuiOpenQuestJournalWindow";
    static constexpr const char* kmuiOpenNotebookWindow = "kmuiOpenNotebookWindow";
    static constexpr const char* kmuiOpenPlayerHistoryWindow = "kmuiOpenPlayerHistoryWindow";
    static constexpr const char* kmuiOpenSpellBookWindow = "kmuiOpenSpellBookWindow";
    static constexpr const char* kmuiOpenSpellMakerWindow = "kmuiOpenSpellMakerWindow";
    static constexpr const char* kmuiOpenItemMakerWindow = "kmuiOpenItemMakerWindow";
    static constexpr const char* kmuiOpenPotionMakerWindow = "kmuiOpenPotionMakerWindow";
    static constexpr const char* kmuiOpenUseMagicItemWindow = "kmuiOpenUseMagicItemWindow";
    static constexpr const char* kmuiStatusInfo = "kmuiStatusInfo";
    static constexpr const char* kmuiOpenCourtWindow = "kmuiOpenCourtWindow";
    static constexpr const char* kmuiOpenDemoClassQuestions = "kmuiOpenDemoClassQuestions";
};

// The window-level message: closes the top window when at the head of the queue.
struct WindowMessages
{
    // The "wm" prefix keeps this name apart from the "kmui" names above, so the two sets cannot
    // collide in a shared queue.
    static constexpr const char* wmCloseWindow = "wmCloseWindow";
};

} // namespace km
