/*
 * Runs the popup in which bonus attribute points are spent, and keeps seven derived values on
 * screen in step with the attributes. Setup builds one StatsRollout and subscribes to its change
 * event, so spending a point leads to UpdateSecondaryStatLabels; Reroll and LoadRoll call that
 * method themselves after replacing the values. SaveRoll and LoadRoll move the two attribute sets
 * and the pool between the rollout and the window's own members. The class must be set before
 * Reroll, which passes it to the rollout.
 */
#include "windows/character/creation/CreateCharAddBonusStats.h"

#include "engine/render/Texture2D.h"
#include "rules/formulas/FormulaHelper.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/StatsRollout.h"

#include <string>

namespace km {

CreateCharAddBonusStats::CreateCharAddBonusStats(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200)
{
}

CreateCharAddBonusStats::~CreateCharAddBonusStats() = default;

const KorvanmereStats& CreateCharAddBonusStats::StartingStats() const
{
    // A reference taken before Setup stays on defaultStats and does not follow the rollout, so ask
    // again once Setup has run.
    return statsRollout ? statsRollout->StartingStats() : defaultStats;
}

const KorvanmereStats& CreateCharAddBonusStats::WorkingStats() const
{
    return statsRollout ? statsRollout->WorkingStats() : defaultStats;
}

TextLabel* CreateCharAddBonusStats::SecondaryLabel(int32_t index) const
{
    // Holds addresses of the members, so no shared_ptr is copied. The order is the one promised in
    // the header.
    const std::shared_ptr<TextLabel>* labels[] = {&damageModifierLabel, &maxEncumbranceLabel, &spellPointsLabel,
                                                  &magicResistLabel,    &toHitModifierLabel,  &hitPointsModifierLabel,
                                                  &healingRateModifierLabel};
    // The 7 must match the length of the array above; -1 and 7 both give nullptr.
    if (index < 0 || index >= 7)
        return nullptr;
    return labels[index]->get();
}

void CreateCharAddBonusStats::Setup()
{
    // Reroll also calls Setup, so a roll made before the window is shown would be lost here
    // without this check.
    if (IsSetup())
        return;
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharAddBonusStats");
    nativePanel->SetBackgroundTexture(nativeTexture);
    font = KorvanmereUI::DefaultFont();

    statsRollout = std::make_shared<km::StatsRollout>();
    statsRollout->SetPosition(Vector2(0.0f, 0.0f));
    // The handler writes to labels that are created further down, so no attribute may change
    // before Setup has made them.
    statsRollout->OnStatChanged.Add([this] { UpdateSecondaryStatLabels(); }).Release();
    nativePanel->Components().Add(statsRollout);

    damageModifierLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(83.0f, 22.0f), nativePanel.get());
    maxEncumbranceLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(103.0f, 32.0f), nativePanel.get());
    spellPointsLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(112.0f, 49.0f), nativePanel.get());
    magicResistLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(121.0f, 71.0f), nativePanel.get());
    toHitModifierLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(97.0f, 93.0f), nativePanel.get());
    hitPointsModifierLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(101.0f, 110.0f), nativePanel.get());
    healingRateModifierLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(122.0f, 120.0f), nativePanel.get());

    rerollButton = KorvanmereUI::AddButton(Rect(263.0f, 147.0f, 39.0f, 22.0f), nativePanel.get());
    rerollButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Reroll(); }).Release();
    saveRollButton = KorvanmereUI::AddButton(Rect(162.0f, 162.0f, 71.0f, 9.0f), nativePanel.get());
    saveRollButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SaveRoll(); }).Release();
    loadRollButton = KorvanmereUI::AddButton(Rect(162.0f, 171.0f, 71.0f, 9.0f), nativePanel.get());
    loadRollButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { LoadRoll(); }).Release();
    okButton = KorvanmereUI::AddButton(Rect(263.0f, 172.0f, 39.0f, 22.0f), nativePanel.get());
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { TryClose(); }).Release();

    SetIsSetup(true);
}

void CreateCharAddBonusStats::Reroll()
{
    // Setup comes first because the rollout and the labels do not exist until it has run.
    Setup();
    statsRollout->Reroll(kmClass);
    UpdateSecondaryStatLabels();
}

void CreateCharAddBonusStats::SaveRoll()
{
    if (!statsRollout)
        return;
    // Both sets go into the window's own members, so points spent later do not alter the saved
    // roll. A second save overwrites the first.
    savedRolledStats.Copy(statsRollout->StartingStats());
    savedWorkingStats.Copy(statsRollout->WorkingStats());
    // The pool belongs to the saved state: a roll saved with 3 points unspent has to come back
    // with those 3 points.
    savedBonusPool = statsRollout->BonusPool();
    rollSaved = true;
}

void CreateCharAddBonusStats::LoadRoll()
{
    // Without a saved roll, loading would put the default sets and an empty pool into the rollout.
    if (!rollSaved || !statsRollout)
        return;
    // rollSaved stays true, so the same roll can be loaded any number of times.
    statsRollout->SetStats(savedRolledStats, savedWorkingStats, savedBonusPool);
    UpdateSecondaryStatLabels();
}

void CreateCharAddBonusStats::TryClose()
{
    // With no rollout there is nothing to spend, so the window closes as it does for a pool of 0.
    if (!statsRollout || statsRollout->BonusPool() < 1)
    {
        CloseWindow();
        return;
    }
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CreationSupport::TopWindowPtr(uiManager), false, -1);
    box->SetTextTokens(CreationSupport::RscTokens(strYouMustDistributeYourBonusPoints));
    box->ClickAnywhereToClose = true;
    box->Show();
}

std::string CreateCharAddBonusStats::SignedNumber(int32_t value)
{
    // Only positive numbers need a sign added, since to_string already writes the minus: 5 gives
    // "+5", 0 gives "0" and -3 gives "-3".
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void CreateCharAddBonusStats::UpdateSecondaryStatLabels()
{
    if (!statsRollout)
        return;
    // The working set includes the points spent so far, which is why the labels move with each
    // change.
    const KorvanmereStats& stats = statsRollout->WorkingStats();
    damageModifierLabel->SetText(SignedNumber(FormulaHelper::DamageModifier(stats.LiveStrength())));
    maxEncumbranceLabel->SetText(std::to_string(FormulaHelper::MaxEncumbrance(stats.LiveStrength())));
    // This value depends on the class as well as on intelligence, so SetKMClass alone leaves the
    // label as it was until the next update.
    spellPointsLabel->SetText(
        std::to_string(FormulaHelper::SpellPoints(stats.LiveIntelligence(), kmClass.SpellPointMultiplierValue)));
    magicResistLabel->SetText(std::to_string(FormulaHelper::MagicResist(stats.LiveWillpower())));
    toHitModifierLabel->SetText(SignedNumber(FormulaHelper::ToHitModifier(stats.LiveAgility())));
    hitPointsModifierLabel->SetText(SignedNumber(FormulaHelper::HitPointsModifier(stats.LiveEndurance())));
    healingRateModifierLabel->SetText(SignedNumber(FormulaHelper::HealingRateModifier(stats.LiveEndurance())));
}

} // namespace km
