#pragma once

#include "engine/Event.h"
#include "engine/input/Input.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace km {

class Button;
class FacePicker;
class KorvanmereSkills;
class KorvanmereStats;
class ReflexPicker;
class SkillsRollout;
class StatsRollout;
class TextBox;
class Texture2D;
struct CharacterDocument;

// The last creation stage ("CHAR04I0.IMG"): the new character's name,
// attributes, skills, reflexes and face, still editable, with Restart and OK.
// The controls keep their own copies of the document's sets: nothing reaches
// the document before GetUpdatedCharacterDocument. OK is refused while a
// bonus point is left (TEXT.RSC 14) or the name is blank. Restart pops the
// window without its close event and raises OnRestart.
class CreateCharSummary : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHAR04I0.IMG";
    static constexpr int32_t strYouMustDistributeYourBonusPoints = 14;

    explicit CreateCharSummary(IUserInterfaceManager* uiManager);
    ~CreateCharSummary() override;

    // The document summarized; setting it fills every control (SetCharacterSheet).
    CharacterDocument* GetCharacterDocument() const { return characterDocument; }
    void SetCharacterDocument(CharacterDocument& document) { SetCharacterSheet(document); }
    void SetCharacterSheet(CharacterDocument& document);

    const KorvanmereSkills& StartingSkills() const;
    const KorvanmereSkills& WorkingSkills() const;
    const KorvanmereStats& StartingStats() const;
    const KorvanmereStats& WorkingStats() const;
    // The skills rollout's unspent primary, major and minor points.
    std::array<int32_t, 3> BonusSkillPoints() const;
    int32_t FaceIndex() const;

    // Writes the summary's values into the document and returns it.
    CharacterDocument& GetUpdatedCharacterDocument();

    Event<>& OnRestart() { return onRestart; }
    void RaiseOnRestartEvent();

    // OK: closes when every pool is spent and the name is not blank.
    bool TryAccept();
    // Restart: pops the window, then raises OnRestart.
    void Restart();

    km::StatsRollout& StatsRollout() const { return *statsRollout; }
    km::SkillsRollout& SkillsRollout() const { return *skillsRollout; }
    km::ReflexPicker& ReflexPicker() const { return *reflexPicker; }
    km::FacePicker& FacePicker() const { return *facePicker; }
    km::TextBox& TextBox() const { return *textBox; }
    Button* RestartButton() const { return restartButton.get(); }
    Button* OKButton() const { return okButton.get(); }

    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<km::TextBox> textBox;
    std::shared_ptr<km::StatsRollout> statsRollout;
    std::shared_ptr<km::SkillsRollout> skillsRollout;
    std::shared_ptr<km::ReflexPicker> reflexPicker;
    std::shared_ptr<km::FacePicker> facePicker;
    std::shared_ptr<Button> restartButton;
    std::shared_ptr<Button> okButton;
    CharacterDocument* characterDocument = nullptr;
    IMECompositionMode prevIME = IMECompositionMode::Auto;
    Event<> onRestart;
};

} // namespace km
