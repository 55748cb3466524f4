/*
 * Gives each window type its name and lists the types in the factory's table order. The two tables
 * are arranged differently: one is indexed by the enumerator's value, the other is a sequence to
 * walk from front to back. A new type therefore needs an entry in both and a higher
 * UIWindowTypeCount.
 */
#include "ui/root/UIWindowType.h"

#include <string>

namespace km {

namespace {

// Entry n must name the enumerator with value n. A surplus entry does not compile, but a missing
// one does and leaves an empty name at the end.
constexpr std::array<std::string_view, UIWindowTypeCount> names = {
    "Automap",          "Banking",          "BankPurchasePopup",
    "BookReader",       "CharacterSheet",   "Controls",
    "Court",            "VoraiSummoned",    "EffectSettingsEditor",
    "ExteriorAutomap",  "GuildServicePopup", "Inventory",
    "ItemMaker",        "JoystickControls", "LoadClassicGame",
    "MerchantRepairPopup", "MerchantServicePopup", "PauseOptions",
    "PlayerHistory",    "PotionMaker",      "QuestJournal",
    "QuestOffer",       "Rest",             "SpellBook",
    "SpellMaker",       "StartNewGameWizard", "Start",
    "Talk",             "Tavern",           "TeleportPopUp",
    "Trade",            "Transport",        "TravelMap",
    "TravelPopUp",      "CoreMouseControls", "CoreSaveGame",
    "UseMagicItem",     "VidPlayer",        "WitchesCovenPopup",
    "GuildServiceCureDisease", "GuildServiceDonation", "GuildServiceTraining",
    "SpellIconPicker",
};

} // namespace

std::string_view UIWindowTypeName(UIWindowType type)
{
    const auto index = static_cast<int32_t>(type);
    if (index >= 0 && index < UIWindowTypeCount)
        return names[static_cast<size_t>(index)];
    // The returned view points into this string, so the next out-of-range call on the same thread
    // overwrites it; copy the text to keep it.
    thread_local std::string other;
    other = "UIWindowType(" + std::to_string(index) + ")";
    return other;
}

const std::array<UIWindowType, UIWindowTypeCount>& UIWindowTypeTableOrder()
{
    using T = UIWindowType;
    // Not in value order: GuildServiceCureDisease has value 39 but stands at position 11, ahead of
    // Inventory, whose value is 11.
    static const std::array<UIWindowType, UIWindowTypeCount> order = {
        T::Automap,          T::Banking,           T::BankPurchasePopup,       T::BookReader,
        T::CharacterSheet,   T::Controls,          T::Court,                   T::VoraiSummoned,
        T::EffectSettingsEditor, T::ExteriorAutomap, T::GuildServicePopup,     T::GuildServiceCureDisease,
        T::GuildServiceDonation, T::GuildServiceTraining, T::Inventory,        T::ItemMaker,
        T::JoystickControls, T::LoadClassicGame,   T::MerchantRepairPopup,     T::MerchantServicePopup,
        T::PauseOptions,     T::PlayerHistory,     T::PotionMaker,             T::QuestJournal,
        T::QuestOffer,       T::Rest,              T::SpellBook,               T::SpellIconPicker,
        T::SpellMaker,       T::StartNewGameWizard, T::Start,                  T::Talk,
        T::Tavern,           T::TeleportPopUp,     T::Trade,                   T::Transport,
        T::TravelMap,        T::TravelPopUp,       T::CoreMouseControls,       T::CoreSaveGame,
        T::UseMagicItem,     T::VidPlayer,         T::WitchesCovenPopup,
    };
    return order;
}

} // namespace km
