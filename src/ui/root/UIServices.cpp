/*
 * Defines the static hooks through which the interface asks the rest of the game for answers and
 * actions, and the functions that handle them as a set. Each hook starts as an empty std::function
 * and is filled by plain assignment; UIRegistration::RegisterWithGame does so for the three fade
 * hooks. Calling an empty hook throws std::bad_function_call, so callers test it first, as
 * IsFadeInProgress does. A new hook needs its definition here and a line in both Reset and
 * ListHooks, or it would survive a reset or be missing from the ledger.
 */
#include "ui/root/UIServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool()> UIServices::FadeInProgress;
std::function<void()> UIServices::ClearFade;
// The hook that UIRegistration assigns accepts null and then gives the fade a null target.
std::function<void(Panel*)> UIServices::SetFadeTarget;
std::function<void(float)> UIServices::SetClickDelay;
std::function<void(const std::string&)> UIServices::AddNotebookMessage;
// Unlike the other window makers here, this one also takes the window it opens over and the button
// whose colour it edits.
std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>,
                                                    Button&)>
    UIServices::CreateColorPicker;
std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager*)> UIServices::CreateGameEffectsConfigWindow;
std::function<void(IUserInterfaceWindow&, bool)> UIServices::SetJournalDisplayMode;
std::function<bool()> UIServices::PlayerTakesSunlightDamage;
// An empty hook here stands for true, so a caller needs a test of the form "empty or true" and
// cannot copy the one in IsFadeInProgress, which reads an empty hook as false.
std::function<bool()> UIServices::RacialOverrideAllowsFastTravel;
std::function<bool()> UIServices::RacialOverrideAllowsRest;
std::function<std::vector<std::vector<TextFile::Token>>()> UIServices::ContractedDiseaseMessages;
std::function<bool()> UIServices::HasActivePoison;
std::function<bool()> UIServices::PlayerHasSpellbook;
std::function<std::shared_ptr<ISpellIconCollection>()> UIServices::CreateSpellIconCollection;
std::function<int32_t()> UIServices::UpdateUsableMagicItems;
std::function<void(bool)> UIServices::SetEnemyAlert;
std::function<bool()> UIServices::GivePendingOffer;
// Stands for true while empty, like the two racial override hooks.
std::function<bool()> UIServices::StartRestGroundedCheck;
std::function<bool()> UIServices::PlayerIsSwimming;
std::function<bool()> UIServices::IsPlayingCastAnimation;
// The bool says whether a replacement was found, and the second string is where its path is
// returned, so the path means something only after true.
std::function<bool(const std::string&, std::string&)> UIServices::TryImportMovie;
std::function<bool(const std::string&, std::vector<uint8_t>&)> UIServices::TryImportFont;
std::function<bool(Button&, const std::string&)> UIServices::TryCustomizeButton;
std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager*)> UIServices::CreateSetupGameWizard;
std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager*)> UIServices::CreateDemoClassQuestions;
std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager*)> UIServices::CreateModListWindow;
// An empty optional means there is no mod manager, while an optional holding an empty list means
// there is one with no enabled mods.
std::function<std::optional<std::vector<UIServices::ModVersionCheck>>()> UIServices::ModGameVersionChecks;

// The && stops at an empty hook, so it is never called and the answer is false.
bool UIServices::IsFadeInProgress() { return FadeInProgress && FadeInProgress(); }

// Assigning nullptr empties a hook and destroys its callable along with anything it captured.
// Afterwards every hook is as it was at program start, and the fade hooks come back only when they
// are registered again.
void UIServices::Reset()
{
    FadeInProgress = nullptr;
    ClearFade = nullptr;
    SetFadeTarget = nullptr;
    SetClickDelay = nullptr;
    AddNotebookMessage = nullptr;
    CreateColorPicker = nullptr;
    CreateGameEffectsConfigWindow = nullptr;
    PlayerTakesSunlightDamage = nullptr;
    RacialOverrideAllowsFastTravel = nullptr;
    RacialOverrideAllowsRest = nullptr;
    ContractedDiseaseMessages = nullptr;
    HasActivePoison = nullptr;
    PlayerHasSpellbook = nullptr;
    CreateSpellIconCollection = nullptr;
    UpdateUsableMagicItems = nullptr;
    SetEnemyAlert = nullptr;
    GivePendingOffer = nullptr;
    StartRestGroundedCheck = nullptr;
    PlayerIsSwimming = nullptr;
    IsPlayingCastAnimation = nullptr;
    TryImportMovie = nullptr;
    TryImportFont = nullptr;
    TryCustomizeButton = nullptr;
    CreateSetupGameWizard = nullptr;
    CreateDemoClassQuestions = nullptr;
    CreateModListWindow = nullptr;
    ModGameVersionChecks = nullptr;
    SetJournalDisplayMode = nullptr;
}

// Names and hooks are paired by hand, so renaming a hook means changing its string as well. Empty
// hooks are listed too, since nothing is tested here.
void UIServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("FadeInProgress", FadeInProgress);
    ledger.Add("ClearFade", ClearFade);
    ledger.Add("SetFadeTarget", SetFadeTarget);
    ledger.Add("SetClickDelay", SetClickDelay);
    ledger.Add("AddNotebookMessage", AddNotebookMessage);
    ledger.Add("CreateColorPicker", CreateColorPicker);
    ledger.Add("CreateGameEffectsConfigWindow", CreateGameEffectsConfigWindow);
    ledger.Add("PlayerTakesSunlightDamage", PlayerTakesSunlightDamage);
    ledger.Add("RacialOverrideAllowsFastTravel", RacialOverrideAllowsFastTravel);
    ledger.Add("RacialOverrideAllowsRest", RacialOverrideAllowsRest);
    ledger.Add("ContractedDiseaseMessages", ContractedDiseaseMessages);
    ledger.Add("HasActivePoison", HasActivePoison);
    ledger.Add("PlayerHasSpellbook", PlayerHasSpellbook);
    ledger.Add("CreateSpellIconCollection", CreateSpellIconCollection);
    ledger.Add("UpdateUsableMagicItems", UpdateUsableMagicItems);
    ledger.Add("SetEnemyAlert", SetEnemyAlert);
    ledger.Add("GivePendingOffer", GivePendingOffer);
    ledger.Add("StartRestGroundedCheck", StartRestGroundedCheck);
    ledger.Add("PlayerIsSwimming", PlayerIsSwimming);
    ledger.Add("IsPlayingCastAnimation", IsPlayingCastAnimation);
    ledger.Add("TryImportMovie", TryImportMovie);
    ledger.Add("TryImportFont", TryImportFont);
    ledger.Add("TryCustomizeButton", TryCustomizeButton);
    ledger.Add("CreateSetupGameWizard", CreateSetupGameWizard);
    ledger.Add("CreateDemoClassQuestions", CreateDemoClassQuestions);
    ledger.Add("CreateModListWindow", CreateModListWindow);
    ledger.Add("ModGameVersionChecks", ModGameVersionChecks);
    ledger.Add("SetJournalDisplayMode", SetJournalDisplayMode);
}

} // namespace km
