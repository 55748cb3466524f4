#pragma once

#include "classic_data/images/ImgFile.h"
#include "engine/math/Color32.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Button;
class Texture2D;

// A test window for the questionnaire's scroll: the background
// "CHGN00I0.IMG" with the scroll of 320 x 80 at the bottom and no
// questions. While mouse button 0 is held over the top or bottom strip of
// the scroll, the scroll picture steps back or on by one per frame through
// its 16 frames (SCRL00I0 then SCRL01I0). The back control does not close it.
class DemoClassQuestionsWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHGN00I0.IMG";
    static constexpr int32_t scrollFrameCount = 16;

    explicit DemoClassQuestionsWindow(IUserInterfaceManager* uiManager);
    ~DemoClassQuestionsWindow() override;

    // The scroll picture shown, 0 to 15.
    int32_t ShownFrame() const;
    int32_t ScrollIndex() const { return scrollIndex; }
    Panel* ScrollPanel() const { return scrollPanel.get(); }

    void Update() override;

protected:
    void Setup() override;

private:
    void ShowFrame();

    ImgFile backgroundImg;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Panel> scrollPanel;
    std::shared_ptr<Button> scrollUpButton;
    std::shared_ptr<Button> scrollDownButton;
    std::array<std::vector<Color32>, scrollFrameCount> scrollColors;
    std::array<std::shared_ptr<Texture2D>, scrollFrameCount> scrollTextures;
    int32_t scrollIndex = 0;
};

} // namespace km
