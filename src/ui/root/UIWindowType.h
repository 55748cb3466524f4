#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace km {

// The main windows of the game by kind, so that a window class can be
// swapped for another (a mod's) without its callers knowing (UIWindowFactory).
enum class UIWindowType : int32_t
{
    Automap = 0,
    Banking = 1,
    BankPurchasePopup = 2,
    BookReader = 3,
    CharacterSheet = 4,
    Controls = 5,
    Court = 6,
    VoraiSummoned = 7,
    EffectSettingsEditor = 8,
    ExteriorAutomap = 9,
    GuildServicePopup = 10,
    Inventory = 11,
    ItemMaker = 12,
    JoystickControls = 13,
    LoadClassicGame = 14,
    MerchantRepairPopup = 15,
    MerchantServicePopup = 16,
    PauseOptions = 17,
    PlayerHistory = 18,
    PotionMaker = 19,
    QuestJournal = 20,
    QuestOffer = 21,
    Rest = 22,
    SpellBook = 23,
    SpellMaker = 24,
    StartNewGameWizard = 25,
    Start = 26,
    Talk = 27,
    Tavern = 28,
    TeleportPopUp = 29,
    Trade = 30,
    Transport = 31,
    TravelMap = 32,
    TravelPopUp = 33,
    CoreMouseControls = 34,
    CoreSaveGame = 35,
    UseMagicItem = 36,
    VidPlayer = 37,
    WitchesCovenPopup = 38,
    GuildServiceCureDisease = 39,
    GuildServiceDonation = 40,
    GuildServiceTraining = 41,
    SpellIconPicker = 42,
};

constexpr int32_t UIWindowTypeCount = 43;

// The enumerator's name ("Inventory"); "UIWindowType(n)" for a value outside the list.
std::string_view UIWindowTypeName(UIWindowType type);

// Every type in the factory's table order (the order in which the classic
// windows were first listed), which decides UIWindowFactory::GetWindowType
// when one class is registered for several types.
const std::array<UIWindowType, UIWindowTypeCount>& UIWindowTypeTableOrder();

} // namespace km
