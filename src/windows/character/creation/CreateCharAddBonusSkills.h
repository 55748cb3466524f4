#pragma once

#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/character/creation/SkillsRollout.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace km {

class Button;
class Texture2D;
struct CharacterDocument;

// The bonus skills stage ("CHAR03I0.IMG"): the class's skills in a skills
// rollout with the biography's adjustments shown, and an OK that closes
// only when all three pools are spent (else TEXT.RSC 14). Set up once; its
// values and pools stay between visits unless a document asks for a roll.
class CreateCharAddBonusSkills : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHAR03I0.IMG";
    static constexpr int32_t strYouMustDistributeYourBonusPoints = 14;

    explicit CreateCharAddBonusSkills(IUserInterfaceManager* uiManager);
    ~CreateCharAddBonusSkills() override;

    // Setup; a restore takes the document's skills and keeps the pools,
    // otherwise the document's class is rolled afresh; then the biography's
    // skill adjustments.
    void SetCharacterDocument(const CharacterDocument& document, bool isRestored);
    void SetBonusSkillPoints(int32_t primary, int32_t major, int32_t minor);

    // The rollout's sets and bonuses (Setup runs first when needed).
    const KorvanmereSkills& StartingSkills();
    const KorvanmereSkills& WorkingSkills();
    const std::optional<km::SkillsRollout::SkillBonusArray>& SkillBonuses();
    void SetSkillBonuses(const std::optional<km::SkillsRollout::SkillBonusArray>& value);

    // nullptr before Setup.
    km::SkillsRollout* SkillsRollout() const { return skillsRollout.get(); }
    Button* OKButton() const { return okButton.get(); }
    // The OK button's action.
    void TryClose();

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<km::SkillsRollout> skillsRollout;
    std::shared_ptr<Button> okButton;
};

} // namespace km
