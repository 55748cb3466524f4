#pragma once

#include "classic_data/tables/KMCareer.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/character/creation/CreateCharSpecialAdvantageWindow.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace km {

class Button;
class CreateCharReputationWindow;
class KorvanmereFont;
class KorvanmereListPickerWindow;
class Panel;
class StatsRollout;
class TextBox;
class TextLabel;
class Texture2D;

// The custom class designer ("CUST00I0.IMG"): a class name, twelve distinct
// skills picked from a list, the attributes traded in a free-edit stats
// rollout, hit points per level from 4 to 30, and five reputations. Each
// change of difficulty moves a dagger ("CUST08I0.IMG") along the scale
// beside the window, leaves a fading copy behind (a routine of the UI root,
// since a window runs no routines), and fixes the class's advancement
// multiplier. The special advantages and disadvantages and the reputations
// are set in windows over the designer, which owns what they set. The exit refuses, in this order: no name (TEXT.RSC 301), an
// empty skill (300), an unspent or overspent attribute pool (302), a
// difficulty outside -12..40 (306), reputations that do not add up to zero
// (303). Made fresh for each visit. Main thread only.
class CreateCharCustomClass : public KorvanmerePopupWindow,
                              public std::enable_shared_from_this<CreateCharCustomClass>
{
public:
    static constexpr const char* nativeImgName = "CUST00I0.IMG";
    static constexpr const char* nativeDaggerImgName = "CUST08I0.IMG";
    static constexpr int32_t maxHpPerLevel = 30;
    static constexpr int32_t minHpPerLevel = 4;
    static constexpr int32_t defaultHpPerLevel = 8;
    static constexpr int32_t minDifficultyPoints = -12;
    static constexpr int32_t maxDifficultyPoints = 40;
    static constexpr float daggerTrailLingerTime = 1.0f;
    static constexpr int32_t strSetSkills = 300;
    static constexpr int32_t strNameYourClass = 301;
    static constexpr int32_t strDistributeStats = 302;
    static constexpr int32_t strReputationsMustBalance = 303;
    static constexpr int32_t strAdvancingDaggerInRed = 306;
    static constexpr int32_t skillButtonCount = 12;
    static constexpr float daggerX = 220.0f;
    // The help topics in their order: Internal text key and classic record.
    static constexpr std::pair<const char*, int32_t> helpTopics[8] = {
        {"helpAttributes", 2402},        {"helpClassName", 2401},     {"helpGeneral", 2400},
        {"helpReputations", 2406},       {"helpSkillAdvancement", 2407}, {"helpSkills", 2403},
        {"helpSpecialAdvantages", 2404}, {"helpSpecialDisadvantages", 2405}};

    explicit CreateCharCustomClass(IUserInterfaceManager* uiManager);
    ~CreateCharCustomClass() override;

    // --- what the wizard takes ---
    const KMCareer& CreatedClass() const { return createdClass; }
    KMCareer& CreatedClass() { return createdClass; }
    std::string ClassName() const;
    // nullptr before Setup.
    StatsRollout* Stats() const { return statsRollout.get(); }

    // --- reputations (-10 to 10 each) ---
    int16_t MerchantsRep() const { return merchantsRep; }
    int16_t PeasantsRep() const { return peasantsRep; }
    int16_t ScholarsRep() const { return scholarsRep; }
    int16_t NobilityRep() const { return nobilityRep; }
    int16_t UnderworldRep() const { return underworldRep; }
    void SetMerchantsRep(int16_t value) { merchantsRep = value; }
    void SetPeasantsRep(int16_t value) { peasantsRep = value; }
    void SetScholarsRep(int16_t value) { scholarsRep = value; }
    void SetNobilityRep(int16_t value) { nobilityRep = value; }
    void SetUnderworldRep(int16_t value) { underworldRep = value; }
    // The sum of the five reputations.
    int32_t ReputationBalance() const;

    // --- difficulty ---
    int32_t AdvantageAdjust() const { return advantageAdjust; }
    int32_t DisadvantageAdjust() const { return disadvantageAdjust; }
    void SetAdvantageAdjust(int32_t value);
    void SetDisadvantageAdjust(int32_t value);
    int32_t DifficultyPoints() const { return difficultyPoints; }
    // Works the difficulty out again, sets the advancement multiplier,
    // moves the dagger and starts one trail.
    void UpdateDifficulty();
    // Each hit point below 8 counts twice.
    static int32_t HitPointAdjustment(int32_t hpPerLevel);
    // ((d + 12) * 2.7) / 52 + 0.3 in single precision.
    static float AdvancementMultiplier(int32_t difficulty);
    // The dagger's native y: 115 at 0, up to 46 for harder classes, down to
    // 186 for easier ones.
    static int32_t DaggerY(int32_t difficulty);

    // --- parts and actions (nullptr before Setup) ---
    Panel* DaggerPanel() const { return daggerPanel.get(); }
    TextBox* NameTextBox() const { return nameTextBox.get(); }
    TextLabel* HpLabel() const { return hpLabel.get(); }
    TextLabel* SkillLabel(int32_t button) const;
    Button* SkillButton(int32_t button) const;
    // The names still free to pick, sorted.
    const std::vector<std::string>& SkillsList() const { return skillsList; }
    // The picker opened last (nullptr until one is).
    KorvanmereListPickerWindow* SkillPicker() const { return skillPicker.get(); }
    void OpenSkillPicker(int32_t button);
    // The help topics' texts in their order, and their records.
    const std::vector<std::pair<std::string, int32_t>>& HelpDict() const { return helpDict; }
    KorvanmereListPickerWindow* HelpPicker() const { return helpPicker.get(); }
    void OpenHelpPicker();
    // Shows the named topic's record over the designer; an unknown text is ignored.
    void ShowHelp(const std::string& topic);
    // Gives button `lastSkillButtonId` the named skill; an unknown name is ignored.
    void PickSkill(const std::string& name);
    // Pushes a new reputation window over the designer and keeps it.
    void OpenReputations();
    CreateCharReputationWindow* ReputationWindow() const { return createCharReputationWindow.get(); }
    // Push a new advantage or disadvantage window over the designer and
    // keep it; the lists stay here across visits.
    void OpenSpecialAdvantages();
    void OpenSpecialDisadvantages();
    CreateCharSpecialAdvantageWindow* AdvantageWindow() const { return createCharSpecialAdvantageWindow.get(); }
    CreateCharSpecialAdvantageWindow* DisadvantageWindow() const { return createCharSpecialDisadvantageWindow.get(); }
    const CreateCharSpecialAdvantageWindow::List& Advantages() const { return advantages; }
    const CreateCharSpecialAdvantageWindow::List& Disadvantages() const { return disadvantages; }
    void RaiseHitPoints();
    void LowerHitPoints();
    // The exit checks; when all pass, the last advantage and disadvantage
    // windows write their entries into the class and the window closes.
    void TryExit();

    // Composition on while the class name may be typed; the mode found is
    // put back when the designer leaves the stack.
    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    void ShowRecord(int32_t record);
    // Leaves a fading copy of the dagger where it is now.
    void StartDaggerTrail();

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Texture2D> nativeDaggerTexture;
    std::shared_ptr<KorvanmereFont> font;
    std::shared_ptr<StatsRollout> statsRollout;
    std::shared_ptr<TextBox> nameTextBox;
    KMCareer createdClass;
    int32_t lastSkillButtonId = 0;
    std::map<std::string, KMCareer::Skills> skillsDict;
    std::vector<std::string> skillsList;
    std::vector<std::pair<std::string, int32_t>> helpDict;
    int32_t difficultyPoints = 0;
    int32_t advantageAdjust = 0;
    int32_t disadvantageAdjust = 0;
    int16_t merchantsRep = 0;
    int16_t peasantsRep = 0;
    int16_t scholarsRep = 0;
    int16_t nobilityRep = 0;
    int16_t underworldRep = 0;
    CreateCharSpecialAdvantageWindow::List advantages;
    CreateCharSpecialAdvantageWindow::List disadvantages;
    IMECompositionMode prevIME = IMECompositionMode::Auto;
    std::shared_ptr<KorvanmereListPickerWindow> skillPicker;
    std::shared_ptr<KorvanmereListPickerWindow> helpPicker;
    std::shared_ptr<CreateCharReputationWindow> createCharReputationWindow;
    std::shared_ptr<CreateCharSpecialAdvantageWindow> createCharSpecialAdvantageWindow;
    std::shared_ptr<CreateCharSpecialAdvantageWindow> createCharSpecialDisadvantageWindow;
    std::shared_ptr<Panel> daggerPanel;
    std::array<std::shared_ptr<Button>, skillButtonCount> skillButtons;
    std::array<std::shared_ptr<TextLabel>, skillButtonCount> skillLabels;
    std::shared_ptr<Button> hitPointsUpButton;
    std::shared_ptr<Button> hitPointsDownButton;
    std::shared_ptr<Button> helpButton;
    std::shared_ptr<Button> specialAdvantageButton;
    std::shared_ptr<Button> specialDisadvantageButton;
    std::shared_ptr<Button> reputationButton;
    std::shared_ptr<Button> exitButton;
    std::shared_ptr<TextLabel> hpLabel;
};

} // namespace km
