#pragma once

#include "engine/math/Rect.h"
#include "scene/towns/BuildingSummary.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class Camera;
class KorvanmereBankingWindow;
class ListBox;
class Panel;
class RenderTexture;
class SceneObject;
class Texture2D;
class VerticalScrollBar;

// The price list from which the player buys a house (the town's houses for
// sale) or, without a list, one of the two ships, with the selected model
// turning slowly on the right, drawn by a private camera into a texture. The
// model, camera and light sit under the scene's "BankPurchase" object on a
// layer of their own that the main camera never draws; all three go at pop.
// Buying closes the popup and hands the choice to the banking window. Window
// type BankPurchasePopup; main thread only.
class KorvanmereBankPurchasePopUp : public KorvanmerePopupWindow
{
public:
    using HouseList = std::shared_ptr<const std::vector<BuildingSummary>>;

    static constexpr const char* baseTextureName = "BANK01I0.IMG";
    static constexpr const char* greenArrowsTextureName = "BANK01I1.IMG";
    static constexpr const char* redArrowsTextureName = "BANK01I2.IMG";
    static constexpr int32_t listDisplayUnits = 10;
    static constexpr int32_t scrollNum = 1;
    static constexpr const char* goName = "BankPurchase";
    static constexpr float rotSpeed = 0.02f;
    static constexpr float brightness = 0.4f;
    static constexpr Rect displayPanelRect{117, 12, 104, 91};
    static constexpr Rect buyButtonRect{38, 106, 40, 19};
    static constexpr Rect exitButtonRect{150, 106, 40, 19};
    static constexpr Rect upArrowRect{0, 0, 9, 16};
    static constexpr Rect downArrowRect{0, 64, 9, 16};

    KorvanmereBankPurchasePopUp(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> bankingWindow,
                                HouseList housesForSale = nullptr);
    ~KorvanmereBankPurchasePopUp() override;

    // The layer the models are drawn on: "BankPurchase", or 12 (logged) without it.
    static int32_t Layer();
    // The shared "BankPurchase" object (made when missing).
    static SceneObject* BankPurchaseObject();
    // Makes the shared object and takes its layer out of the main camera's view.
    static void PrepareScene(SceneObject& mainCamera);

    void Update() override;
    void OnPop() override;

    bool ShipMode() const { return !housesForSale; }
    ListBox* PriceList() const { return priceList.get(); }
    Button* UpArrow() const { return upArrow.get(); }
    Button* DownArrow() const { return downArrow.get(); }
    bool UpArrowGreen() const { return upGreen; }
    bool DownArrowGreen() const { return downGreen; }
    SceneObject* ShownModel() const { return shownModel; }
    SceneObject* CameraObject() const { return cameraObject; }
    SceneObject* LightObject() const { return lightObject; }

    void SelectRow(int32_t index);
    // One turn: the shown model drawn into the display, then turned by a degree.
    void TurnModel();
    void BuyButton_OnMouseClick();
    void ExitButton_OnMouseClick();
    void UpdateListScrollerButtons(int32_t index, int32_t count);

protected:
    void Setup() override;

private:
    void FillPriceList();
    void Display3dModelSelection(int32_t index);
    void RenderModel();
    void DestroyModel();

    std::weak_ptr<IUserInterfaceWindow> bankingWindow;
    HouseList housesForSale;
    std::shared_ptr<Panel> mainPanel, displayPanel;
    std::shared_ptr<Button> buyButton, exitButton, upArrow, downArrow;
    std::shared_ptr<ListBox> priceList;
    std::shared_ptr<VerticalScrollBar> scrollBar;
    std::shared_ptr<Texture2D> arrowUpGreen, arrowDownGreen, arrowUpRed, arrowDownRed;
    bool upGreen = false, downGreen = false;
    SceneObject* cameraObject = nullptr;
    SceneObject* lightObject = nullptr;
    SceneObject* shownModel = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> renderTarget;
    Vector2 displayResolution;
    float lastRotTime = 0.0f;
};

} // namespace km
