#pragma once

#include "rules/races/RaceTemplate.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace km {

class KMBitmap;
class KorvanmereMessageBox;
class Texture2D;
class TextLabel;

// The first creation stage: the map of the provinces ("TMAP00I0.IMG"). A
// click is looked up in the hidden picker "VESSARA2.IMG", whose pixel value
// is the race ID of the province there (1 to 8; any other value is inert);
// the race's description then asks Yes or No. Yes closes the window (the
// box is popped, the window stays below the next stage); No, or the back
// control on the box, clears the choice. The back control pressed on the
// map cancels at once. Main thread only.
class CreateCharRaceSelect : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "TMAP00I0.IMG";
    static constexpr const char* racePickerImgName = "VESSARA2.IMG";

    explicit CreateCharRaceSelect(IUserInterfaceManager* uiManager);
    ~CreateCharRaceSelect() override;

    // No race chosen and the prompt shown again.
    void Reset();
    // The confirmed race (or the one being confirmed); none before.
    const std::optional<RaceTemplate>& SelectedRace() const { return selectedRace; }
    TextLabel* PromptLabel() const { return promptLabel.get(); }

    void Update() override;

protected:
    void Setup() override;

private:
    void ClickHandler(Vector2 position);
    void ConfirmCancelled();

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<TextLabel> promptLabel;
    std::shared_ptr<KMBitmap> racePickerBitmap;
    std::optional<RaceTemplate> selectedRace;
    std::map<int32_t, RaceTemplate> raceDict;
};

} // namespace km
