#pragma once

#include "player/HotkeySequence.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Every shortcut button in enumeration order (None 0 to ExtAutomapMaxZoom2 239).
#define KM_SHORTCUT_BUTTONS(X) \
    X(None) \
    X(Accept) \
    X(Reject) \
    X(Cancel) \
    X(Yes) \
    X(No) \
    X(OK) \
    X(Male) \
    X(Female) \
    X(Add) \
    X(Delete) \
    X(Edit) \
    X(Copy) \
    X(Guilty) \
    X(NotGuilty) \
    X(Debate) \
    X(Lie) \
    X(Anchor) \
    X(Teleport) \
    X(GameSetupPlay) \
    X(GameSetupAdvancedSettings) \
    X(GameSetupMods) \
    X(GameSetupClose) \
    X(GameSetupBackToOptions) \
    X(GameSetupRestart) \
    X(GameSetupRefresh) \
    X(GameSetupSaveAndClose) \
    X(GameSetupExit) \
    X(MainMenuLoad) \
    X(MainMenuStart) \
    X(MainMenuExit) \
    X(OptionsExit) \
    X(OptionsContinue) \
    X(OptionsSave) \
    X(OptionsLoad) \
    X(OptionsControls) \
    X(OptionsFullScreen) \
    X(OptionsHeadBobbing) \
    X(OptionsDropdown) \
    X(Pause) \
    X(LargeHUDToggle) \
    X(HUDToggle) \
    X(ToggleRetroPP) \
    X(DebuggerToggle) \
    X(DebuggerPrevQuest) \
    X(DebuggerNextQuest) \
    X(DebuggerPrevMarker) \
    X(DebuggerNextMarker) \
    X(RestForAWhile) \
    X(RestUntilHealed) \
    X(RestLoiter) \
    X(RestStop) \
    X(TransportFoot) \
    X(TransportHorse) \
    X(TransportCart) \
    X(TransportShip) \
    X(TransportExit) \
    X(TravelMapFind) \
    X(TravelMapList) \
    X(TalkTellMeAbout) \
    X(TalkWhereIs) \
    X(TalkCategoryLocation) \
    X(TalkCategoryPeople) \
    X(TalkCategoryThings) \
    X(TalkCategoryWork) \
    X(TalkAsk) \
    X(TalkExit) \
    X(TalkCopy) \
    X(TalkTonePolite) \
    X(TalkToneNormal) \
    X(TalkToneBlunt) \
    X(SpellbookDelete) \
    X(SpellbookUp) \
    X(SpellbookSort) \
    X(SpellbookDown) \
    X(SpellbookBuy) \
    X(SpellbookExit) \
    X(TravelBegin) \
    X(TravelExit) \
    X(TravelSpeedToggle) \
    X(TravelTransportModeToggle) \
    X(TravelInnCampOutToggle) \
    X(CharacterSheetName) \
    X(CharacterSheetLevel) \
    X(CharacterSheetGold) \
    X(CharacterSheetHealth) \
    X(CharacterSheetAffiliations) \
    X(CharacterSheetPrimarySkills) \
    X(CharacterSheetMajorSkills) \
    X(CharacterSheetMinorSkills) \
    X(CharacterSheetMiscSkills) \
    X(CharacterSheetInventory) \
    X(CharacterSheetSpellbook) \
    X(CharacterSheetLogbook) \
    X(CharacterSheetHistory) \
    X(CharacterSheetExit) \
    X(HistoryNextPage) \
    X(HistoryPreviousPage) \
    X(HistoryExit) \
    X(JournalNextCategory) \
    X(JournalNextPage) \
    X(JournalPreviousPage) \
    X(JournalExit) \
    X(InventoryWeapons) \
    X(InventoryMagic) \
    X(InventoryClothing) \
    X(InventoryIngredients) \
    X(InventoryWagon) \
    X(InventoryInfo) \
    X(InventoryEquip) \
    X(InventoryRemove) \
    X(InventoryUse) \
    X(InventoryGold) \
    X(InventoryExit) \
    X(MerchantRepair) \
    X(MerchantTalk) \
    X(MerchantSell) \
    X(MerchantExit) \
    X(TradeWagon) \
    X(TradeInfo) \
    X(TradeSelect) \
    X(TradeSteal) \
    X(TradeBuy) \
    X(TradeIdentify) \
    X(TradeRepair) \
    X(TradeSell) \
    X(TradeClear) \
    X(TradeExit) \
    X(TavernRoom) \
    X(TavernTalk) \
    X(TavernFood) \
    X(TavernExit) \
    X(GuildsJoin) \
    X(GuildsTalk) \
    X(GuildsExit) \
    X(GuildsTraining) \
    X(GuildsGetQuest) \
    X(GuildsRepair) \
    X(GuildsIdentify) \
    X(GuildsDonate) \
    X(GuildsCure) \
    X(GuildsBuyPotions) \
    X(GuildsMakePotions) \
    X(GuildsBuySpells) \
    X(GuildsMakeSpells) \
    X(GuildsBuyMagicItems) \
    X(GuildsMakeMagicItems) \
    X(GuildsSellMagicItems) \
    X(GuildsTeleport) \
    X(GuildsVoraiSummon) \
    X(GuildsSpymaster) \
    X(GuildsBuySoulgems) \
    X(GuildsReceiveArmor) \
    X(GuildsReceiveHouse) \
    X(WitchesTalk) \
    X(WitchesVoraiSummon) \
    X(WitchesQuest) \
    X(WitchesExit) \
    X(SpellMakerAddEffect) \
    X(SpellMakerBuySpell) \
    X(SpellMakerNewSpell) \
    X(SpellMakerExit) \
    X(SpellMakerNameSpell) \
    X(SpellMakerTargetCaster) \
    X(SpellMakerTargetTouch) \
    X(SpellMakerTargetSingleAtRange) \
    X(SpellMakerTargetAroundCaster) \
    X(SpellMakerTargetAreaAtRange) \
    X(SpellMakerElementFire) \
    X(SpellMakerElementCold) \
    X(SpellMakerElementPoison) \
    X(SpellMakerElementShock) \
    X(SpellMakerElementMagic) \
    X(SpellMakerNextIcon) \
    X(SpellMakerPrevIcon) \
    X(SpellMakerSelectIcon) \
    X(AutomapSwitchAutomapGridMode) \
    X(AutomapResetView) \
    X(AutomapResetRotationPivotAxisView) \
    X(AutomapSwitchFocusToNextBeaconObject) \
    X(AutomapSwitchToNextAutomapRenderMode) \
    X(AutomapSwitchToAutomapRenderModeCutout) \
    X(AutomapSwitchToAutomapRenderModeWireframe) \
    X(AutomapSwitchToAutomapRenderModeTransparent) \
    X(AutomapSwitchToAutomapBackgroundOriginal) \
    X(AutomapSwitchToAutomapBackgroundAlternative1) \
    X(AutomapSwitchToAutomapBackgroundAlternative2) \
    X(AutomapSwitchToAutomapBackgroundAlternative3) \
    X(AutomapMoveLeft) \
    X(AutomapMoveRight) \
    X(AutomapMoveForward) \
    X(AutomapMoveBackward) \
    X(AutomapMoveRotationPivotAxisLeft) \
    X(AutomapMoveRotationPivotAxisRight) \
    X(AutomapMoveRotationPivotAxisForward) \
    X(AutomapMoveRotationPivotAxisBackward) \
    X(AutomapRotateLeft) \
    X(AutomapRotateRight) \
    X(AutomapRotateCameraLeft) \
    X(AutomapRotateCameraRight) \
    X(AutomapRotateCameraOnCameraYZplaneAroundObjectUp) \
    X(AutomapRotateCameraOnCameraYZplaneAroundObjectDown) \
    X(AutomapUpstairs) \
    X(AutomapDownstairs) \
    X(AutomapIncreaseSliceLevel) \
    X(AutomapDecreaseSliceLevel) \
    X(AutomapZoomIn) \
    X(AutomapZoomOut) \
    X(AutomapIncreaseCameraFieldOfFiew) \
    X(AutomapDecreaseCameraFieldOfFiew) \
    X(ExtAutomapFocusPlayerPosition) \
    X(ExtAutomapResetView) \
    X(ExtAutomapSwitchToNextExteriorAutomapViewMode) \
    X(ExtAutomapSwitchToExteriorAutomapViewModeOriginal) \
    X(ExtAutomapSwitchToExteriorAutomapViewModeExtra) \
    X(ExtAutomapSwitchToExteriorAutomapViewModeAll) \
    X(ExtAutomapSwitchToExteriorAutomapBackgroundOriginal) \
    X(ExtAutomapSwitchToExteriorAutomapBackgroundAlternative1) \
    X(ExtAutomapSwitchToExteriorAutomapBackgroundAlternative2) \
    X(ExtAutomapSwitchToExteriorAutomapBackgroundAlternative3) \
    X(ExtAutomapMoveLeft) \
    X(ExtAutomapMoveRight) \
    X(ExtAutomapMoveForward) \
    X(ExtAutomapMoveBackward) \
    X(ExtAutomapMoveToWestLocationBorder) \
    X(ExtAutomapMoveToEastLocationBorder) \
    X(ExtAutomapMoveToNorthLocationBorder) \
    X(ExtAutomapMoveToSouthLocationBorder) \
    X(ExtAutomapRotateLeft) \
    X(ExtAutomapRotateRight) \
    X(ExtAutomapRotateAroundPlayerPosLeft) \
    X(ExtAutomapRotateAroundPlayerPosRight) \
    X(ExtAutomapUpstairs) \
    X(ExtAutomapDownstairs) \
    X(ExtAutomapZoomIn) \
    X(ExtAutomapZoomOut) \
    X(ExtAutomapMaxZoom1) \
    X(ExtAutomapMinZoom1) \
    X(ExtAutomapMinZoom2) \
    X(ExtAutomapMaxZoom2)

namespace km {

// The keyboard shortcuts of the buttons of every classic screen and dialog
// (Yes, No, the inventory tabs, the automap's keys ...). Windows do not
// write them in: each asks GetBinding for the sequence of a named button
// and gives it to the button. The sequences come from the text table
// "DialogShortcuts" of the Text folder (users and translators may edit
// it): one row per member of Buttons but None, keyed by the member's name,
// the value a hotkey in its text form ("Ctrl-F7", "Alpha1", "None").
//
// The table is read once, at the first GetBinding; a member without a row
// gets the None sequence (which matches nothing) and one log line
// "DialogShortcuts: no <member> entry". Later edits or a change of locale
// apply at the next run. Two members may share a key: the button a
// window's hotkey processing meets first takes it. Main thread only.
class KorvanmereShortcut
{
public:
    enum class Buttons : int32_t
    {
#define X(name) name,
        KM_SHORTCUT_BUTTONS(X)
#undef X
    };
    static constexpr int32_t ButtonCount = static_cast<int32_t>(Buttons::ExtAutomapMaxZoom2) + 1;

    // The name of the text table.
    static constexpr const char* textDatabase = "DialogShortcuts";

    // The button's sequence; None for Buttons::None and for a button
    // without an entry. Reads the table at the first call.
    static HotkeySequence GetBinding(Buttons button);

    // The member's name ("Yes", "InventoryExit"); empty outside the enumeration.
    static std::string_view ButtonName(Buttons button);
    static std::optional<Buttons> ButtonFromName(std::string_view name);

    // Forgets the table, so that the next GetBinding reads it again (used between tests).
    static void Reset();
};

} // namespace km
