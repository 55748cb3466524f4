#pragma once

#include "classic_data/character/PlayerReflexes.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>

namespace km {

class Button;
class MultiFormatTextLabel;
class ReflexPicker;
class Texture2D;

// The reflexes stage ("CHAR05I0.IMG"): the explanation (TEXT.RSC 307) on a
// parchment sized to it, the reflex picker at (127, 148) and an OK area.
// Set up once, so the picker keeps its value between visits.
class CreateCharReflexSelect : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHAR05I0.IMG";
    static constexpr int32_t strPlayerReflexesDetermine = 307;

    explicit CreateCharReflexSelect(IUserInterfaceManager* uiManager);
    ~CreateCharReflexSelect() override;

    PlayerReflexes GetPlayerReflexes() const;
    km::ReflexPicker* ReflexPicker() const { return reflexPicker.get(); }
    Panel* ParchmentPanel() const { return parchmentPanel.get(); }
    Button* OKButton() const { return okButton.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Panel> parchmentPanel;
    std::shared_ptr<MultiFormatTextLabel> label;
    std::shared_ptr<km::ReflexPicker> reflexPicker;
    std::shared_ptr<Button> okButton;
};

} // namespace km
