#pragma once

#include "classic_data/tables/KMCareer.h"
#include "rules/entity/KorvanmereStats.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>

namespace km {

class Button;
class KorvanmereFont;
class StatsRollout;
class TextLabel;
class Texture2D;

// The bonus attributes stage ("CHAR02I0.IMG"): the class's attributes
// rolled in a stats rollout, seven secondary values worked out from the
// working attributes, one saved roll that Load roll brings back, and an OK
// that closes only when every bonus point is spent (else TEXT.RSC 14).
// Set up once (also by Reroll, so it can be rolled before it is shown); its
// roll, pool and saved roll stay across visits.
class CreateCharAddBonusStats : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHAR02I0.IMG";
    static constexpr int32_t strYouMustDistributeYourBonusPoints = 14;

    explicit CreateCharAddBonusStats(IUserInterfaceManager* uiManager);
    ~CreateCharAddBonusStats() override;

    const KMCareer& KMClass() const { return kmClass; }
    void SetKMClass(const KMCareer& value) { kmClass = value; }
    // The rollout's sets (defaults before the first Setup).
    const KorvanmereStats& StartingStats() const;
    const KorvanmereStats& WorkingStats() const;
    // Setup, a new roll of KMClass, the secondary values.
    void Reroll();

    // --- parts (nullptr before Setup) ---
    km::StatsRollout* StatsRollout() const { return statsRollout.get(); }
    // In order: damage, encumbrance, spell points, magic resistance, to-hit,
    // hit points, healing rate.
    TextLabel* SecondaryLabel(int32_t index) const;
    Button* RerollButton() const { return rerollButton.get(); }
    Button* SaveRollButton() const { return saveRollButton.get(); }
    Button* LoadRollButton() const { return loadRollButton.get(); }
    Button* OKButton() const { return okButton.get(); }
    bool RollSaved() const { return rollSaved; }

    // The buttons' actions.
    void SaveRoll();
    void LoadRoll();
    void TryClose();

    // "+0;-0;0": a sign before non-zero numbers, bare 0.
    static std::string SignedNumber(int32_t value);

protected:
    void Setup() override;

private:
    void UpdateSecondaryStatLabels();

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<KorvanmereFont> font;
    std::shared_ptr<TextLabel> damageModifierLabel;
    std::shared_ptr<TextLabel> maxEncumbranceLabel;
    std::shared_ptr<TextLabel> spellPointsLabel;
    std::shared_ptr<TextLabel> magicResistLabel;
    std::shared_ptr<TextLabel> toHitModifierLabel;
    std::shared_ptr<TextLabel> hitPointsModifierLabel;
    std::shared_ptr<TextLabel> healingRateModifierLabel;
    std::shared_ptr<km::StatsRollout> statsRollout;
    std::shared_ptr<Button> rerollButton;
    std::shared_ptr<Button> saveRollButton;
    std::shared_ptr<Button> loadRollButton;
    std::shared_ptr<Button> okButton;
    KMCareer kmClass;
    bool rollSaved = false;
    KorvanmereStats savedRolledStats;
    KorvanmereStats savedWorkingStats;
    int32_t savedBonusPool = 0;
    KorvanmereStats defaultStats;
};

} // namespace km
