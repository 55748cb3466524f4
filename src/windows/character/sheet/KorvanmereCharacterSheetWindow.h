#pragma once

#include "classic_data/tables/KMCareer.h"
#include "classic_data/text/TextFile.h"
#include "engine/math/Rect.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class IGuild;
class Panel;
class PaperDoll;
class PlayerEntity;
class StatsRollout;
class TextLabel;
class Texture2D;

// The classic character sheet: name, race, class, level, gold, fatigue,
// health and encumbrance, the eight attributes beside the paper doll, and
// buttons for the skill lists, affiliations, attribute texts, level
// progress, bank and health status, the specials and history, and the
// inventory, spellbook and journal. A due level-up is carried out here: the
// sheet raises the level and keeps itself open until the bonus points are
// spent. The UI root keeps one instance (type CharacterSheet) and pushes it
// on "kmuiOpenCharacterSheetWindow". Main thread only.
class KorvanmereCharacterSheetWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "INFO00I0.IMG";
    static constexpr int32_t noAffiliationsMsgId = 19;
    static constexpr int32_t ordhelBonusPool = 30;
    static constexpr Vector2 paperDollPosition{200.0f, 8.0f};

    explicit KorvanmereCharacterSheetWindow(IUserInterfaceManager* uiManager,
                                            std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereCharacterSheetWindow() override;

    PlayerEntity* GetPlayerEntity();

    void Update() override;
    void OnPush() override;
    void OnReturn() override;
    void CancelWindow() override;
    virtual void ShowSkillsDialog(const std::vector<KMCareer::Skills>& skills, bool twoColumn = false);
    virtual void ShowAffiliationsDialog();
    // "Affiliation  Rank", then per membership its name and "title (reputation)".
    static std::vector<TextFile::Token> AffiliationTokens(const std::vector<std::shared_ptr<IGuild>>& memberships,
                                                          PlayerEntity& player);

    // Re-reads every value once set up (nothing before).
    void Refresh();
    void UpdatePlayerValues();
    // True when the sheet may close: no level-up, or its points are spent
    // (or every attribute is at the maximum).
    bool CheckIfDoneLeveling();
    void UpdateSecondaryStatLabels();
    // The class and race specials of the player.
    std::vector<std::string> GetClassSpecials();

    // --- the buttons' actions ---
    void NameButton_OnClick();
    void LevelButton_OnClick();
    // The bank's overview of the accounts and loans.
    void GoldButton_OnClick();
    void HistoryButton_OnClick();
    void AttributeButton_OnClick(int32_t stat);

    // --- state and elements, for tests ---
    bool Leveling() const { return leveling; }
    StatsRollout* Rollout() const { return statsRollout.get(); }
    TextLabel* NameLabel() const { return nameLabel.get(); }
    TextLabel* RaceLabel() const { return raceLabel.get(); }
    TextLabel* ClassLabel() const { return classLabel.get(); }
    TextLabel* LevelLabel() const { return levelLabel.get(); }
    TextLabel* GoldLabel() const { return goldLabel.get(); }
    TextLabel* FatigueLabel() const { return fatigueLabel.get(); }
    TextLabel* HealthLabel() const { return healthLabel.get(); }
    TextLabel* EncumbranceLabel() const { return encumbranceLabel.get(); }
    TextLabel* StatLabel(int32_t i) const { return statLabels.at(static_cast<size_t>(i)).get(); }
    PaperDoll* CharacterPortrait() const { return characterPortrait.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<Button> AddButton(const Rect& rect, KorvanmereShortcut::Buttons shortcut,
                                      std::function<void()> onClick);
    // A mouse click runs the action; a key going down arms it and its
    // release runs it.
    void AddDeferredKey(Button& button, bool& armed, std::function<void()> action);
    void AddAttributePopupButton(int32_t stat, const Rect& rect);
    void Post(const char* message);
    void PlayClick();

    std::shared_ptr<StatsRollout> statsRollout;
    bool isCloseWindowDeferred = false;
    bool isInventoryWindowDeferred = false;
    bool isSpellbookWindowDeferred = false;
    bool isLogbookWindowDeferred = false;
    bool isHistoryWindowDeferred = false;
    bool leveling = false;
    int32_t toggleClosedBinding = 0;
    // The close key or back control went down while the sheet was open:
    // only then does its release close the sheet.
    bool togglePressSeen = false;
    bool backPressSeen = false;
    PlayerEntity* playerEntity = nullptr;
    std::shared_ptr<TextLabel> nameLabel, raceLabel, classLabel, levelLabel, goldLabel, fatigueLabel, healthLabel,
        encumbranceLabel;
    std::array<std::shared_ptr<Panel>, 8> statPanels;
    std::array<std::shared_ptr<TextLabel>, 8> statLabels;
    std::shared_ptr<PaperDoll> characterPortrait;
    std::shared_ptr<Texture2D> nativeTexture;
};

} // namespace km
