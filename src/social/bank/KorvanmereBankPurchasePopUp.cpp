/*
 * Shows the ships or houses a bank has for sale as a list of prices, with a slowly turning 3D
 * picture of the selected one. Setup builds the controls and a private camera and light on a layer
 * of their own, and the camera draws into a texture that becomes the display panel's background.
 * Selecting a row leads through SelectRow to Display3dModelSelection, which loads the model, and
 * Update then redraws and turns it at intervals. The row number is the link between list and
 * goods: it is used as the ship type or as the index into the houses. Buying closes this popup and
 * hands the choice to the banking window; OnPop takes the scene objects down again.
 */
#include "social/bank/KorvanmereBankPurchasePopUp.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/ImageReader.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/bank/KorvanmereBankingWindow.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/LayerMask.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

namespace km {

namespace {

using Bank = KorvanmereBankManager;

constexpr KMSize arrowsFullSize(9, 80);
constexpr int32_t fallbackLayer = 12;

void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

// The popup's camera and light are limited to one layer, so each child of a model has to be moved
// too. A child left on another layer would be missing from the picture.
void SetLayerRecursively(Transform& transform, int32_t layer)
{
    transform.sceneObject().SetLayer(layer);
    for (Transform* child : transform.children())
        SetLayerRecursively(*child, layer);
}

// Puts the price in place of the first "%s" of the localized text. Without a text manager the row
// is the bare number, and a text without "%s" is shown unchanged.
std::string PriceRow(int32_t price)
{
    std::string row = TextManager::HasInstance()
                          ? TextManager::Instance()->GetLocalizedText("bankPurchasePrice", TextCollections::Internal,
                                                                      false)
                          : std::string("%s");
    const size_t at = row.find("%s");
    if (at != std::string::npos)
        row.replace(at, 2, std::to_string(price));
    return row;
}

} // namespace

// Looks the layer up once and keeps the answer, so the fallback message is logged a single time.
// PrepareScene, the camera, the light and the models must all use this same number.
int32_t KorvanmereBankPurchasePopUp::Layer()
{
    static int32_t layer = [] {
        const int32_t named = LayerMask::NameToLayer(goName);
        if (named >= 0)
            return named;
        km::KorvanmereCore::LogMessage(
            fmt::format("Did not find Layer with name \"{0}\"! Defaulting to Layer {1}.", goName, fallbackLayer));
        return fallbackLayer;
    }();
    return layer;
}

// Finds the root by name or creates it, so successive popups share one. OnPop destroys what the
// popup hung below it but leaves the root itself.
SceneObject* KorvanmereBankPurchasePopUp::BankPurchaseObject()
{
    SceneObject* object = SceneObject::Find(goName);
    if (!object)
    {
        object = SceneObject::Create(goName);
        object->SetLayer(Layer());
    }
    return object;
}

void KorvanmereBankPurchasePopUp::PrepareScene(SceneObject& mainCamera)
{
    BankPurchaseObject();
    // Takes the layer's bit out of the main camera's mask, so the displayed models don't appear in
    // the game world. For layer 12 that clears the bit worth 4096 and keeps the others.
    if (auto* view = mainCamera.GetComponent<Camera>())
        view->SetCullingMask(view->cullingMask() & ~(1 << Layer()));
}

// The house list must be present unless ShipMode() holds, since filling the list, showing a model
// and buying all read from it. The banking window is looked up again through lock() when something
// is bought.
KorvanmereBankPurchasePopUp::KorvanmereBankPurchasePopUp(IUserInterfaceManager* uiManager,
                                                         std::shared_ptr<IUserInterfaceWindow> banking,
                                                         HouseList houses)
    : KorvanmerePopupWindow(uiManager, banking), bankingWindow(banking), housesForSale(std::move(houses))
{
}

KorvanmereBankPurchasePopUp::~KorvanmereBankPurchasePopUp() = default;

void KorvanmereBankPurchasePopUp::Setup()
{
    std::shared_ptr<Texture2D> base = ImageReader::GetTexture(baseTextureName);
    if (std::shared_ptr<Texture2D> red = ImageReader::GetTexture(redArrowsTextureName))
    {
        arrowUpRed = ImageReader::GetSubTexture(red, upArrowRect, arrowsFullSize);
        arrowDownRed = ImageReader::GetSubTexture(red, downArrowRect, arrowsFullSize);
    }
    if (std::shared_ptr<Texture2D> green = ImageReader::GetTexture(greenArrowsTextureName))
    {
        arrowUpGreen = ImageReader::GetSubTexture(green, upArrowRect, arrowsFullSize);
        arrowDownGreen = ImageReader::GetSubTexture(green, downArrowRect, arrowsFullSize);
    }

    mainPanel = KorvanmereUI::AddPanel(Rect(0, 50, 225, 129));
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    if (base)
        mainPanel->SetBackgroundTexture(base);

    buyButton = KorvanmereUI::AddButton(buyButtonRect, mainPanel.get());
    buyButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { BuyButton_OnMouseClick(); }).Release();
    exitButton = KorvanmereUI::AddButton(exitButtonRect, mainPanel.get());
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ExitButton_OnMouseClick(); }).Release();

    scrollBar = std::make_shared<VerticalScrollBar>();
    scrollBar->SetHorizontalAlignment(HorizontalAlignment::None);
    scrollBar->SetPosition(Vector2(106, 39));
    scrollBar->SetSize(Vector2(7, 48));
    scrollBar->SetDisplayUnits(listDisplayUnits);
    // priceList is created further down, so the bar must not scroll before then. After that,
    // dragging the bar moves the list.
    scrollBar->OnScroll.Add([this] { priceList->SetScrollIndex(scrollBar->ScrollIndex()); }).Release();
    mainPanel->Components().Add(scrollBar);

    upArrow = KorvanmereUI::AddButton(Rect(105, 23, 9, 16), mainPanel.get());
    upArrow->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        PlayClick();
        priceList->ScrollUp();
    }).Release();
    downArrow = KorvanmereUI::AddButton(Rect(105, 87, 9, 16), mainPanel.get());
    downArrow->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        PlayClick();
        priceList->ScrollDown();
    }).Release();

    priceList = std::make_shared<ListBox>();
    priceList->SetPosition(Vector2(5, 24));
    priceList->SetSize(Vector2(99, 78));
    priceList->SetRowsDisplayed(listDisplayUnits);
    priceList->SetMaxCharacters(20);
    // Keeps arrows and bar in step with the list however it was scrolled. The bar is set without
    // raising its event, or it would call back into the list it has just followed.
    priceList->OnScroll.Add([this] {
        UpdateListScrollerButtons(priceList->ScrollIndex(), priceList->Count());
        scrollBar->SetScrollIndexWithoutRaisingScrollEvent(priceList->ScrollIndex());
    }).Release();
    priceList->OnSelectItem.Add([this] { SelectRow(priceList->SelectedIndex()); }).Release();
    mainPanel->Components().Add(priceList);
    // The list must be filled before the bar is given its total and the arrows their colours, as
    // both depend on the count. The popup opens without a selection, so no model is shown at
    // first.
    FillPriceList();
    priceList->SelectNone();
    scrollBar->SetTotalUnits(priceList->Count());
    UpdateListScrollerButtons(0, priceList->Count());

    displayPanel = KorvanmereUI::AddPanel(displayPanelRect, mainPanel.get());
    const Vector2 scale = NativePanel()->LocalScale();
    // Sizes the picture in scaled units to match what the panel covers: 10 units at a scale of 3
    // give 30. A scale of 0 counts as 1, because a texture can't have an extent of zero.
    displayResolution = Vector2(displayPanelRect.width * (scale.x > 0 ? scale.x : 1.0f),
                                displayPanelRect.height * (scale.y > 0 ? scale.y : 1.0f));

    SceneObject* root = BankPurchaseObject();
    // OnPop sets this to null, so a later Setup creates the camera again, while a repeated one
    // without a pop reuses it.
    if (!cameraObject)
    {
        cameraObject = SceneObject::Create("Camera", &root->transform());
        cameraObject->SetLayer(Layer());
        camera = cameraObject->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetCullingMask(1 << Layer());
        camera->SetNearClipPlane(0.7f);
        camera->SetFarClipPlane(100.0f);
        // Drawn only when the popup asks.
        camera->SetEnabled(false);
    }
    if (!lightObject)
    {
        lightObject = SceneObject::Create("Light", &root->transform());
        lightObject->SetLayer(Layer());
        lightObject->transform().SetLocalPosition(Vector3(0, 50, -50));
        auto* light = lightObject->AddComponent<Light>();
        light->SetType(LightType::Directional);
        light->SetIntensity(brightness);
        light->SetShadows(LightShadows::Hard);
        light->SetCullingMask(1 << Layer());
    }
    renderTarget = std::make_shared<RenderTexture>(static_cast<int32_t>(displayResolution.x),
                                                   static_cast<int32_t>(displayResolution.y), 16);
    // With a target set, the camera draws into the texture and not onto the screen. RenderModel
    // then puts that texture on the panel.
    camera->SetTargetTexture(renderTarget);

    NativePanel()->Components().Add(mainPanel);
}

// The order of the rows matters: a row's number is later cast to ShipType or used as an index into
// the houses. Sorting or filtering here would show and sell the wrong item.
void KorvanmereBankPurchasePopUp::FillPriceList()
{
    if (ShipMode())
    {
        priceList->AddItem(PriceRow(Bank::GetShipPrice(ShipType::Small)));
        priceList->AddItem(PriceRow(Bank::GetShipPrice(ShipType::Large)));
        return;
    }
    for (const BuildingSummary& house : *housesForSale)
        priceList->AddItem(PriceRow(Bank::GetHousePrice(house)));
}

// An arrow is green when the list can move that way. With three rows more than fit, index 0 gives
// down alone, 1 and 2 give both, and 3 gives up alone. A list that fits entirely has two red
// arrows.
void KorvanmereBankPurchasePopUp::UpdateListScrollerButtons(int32_t index, int32_t count)
{
    upGreen = count > listDisplayUnits && index >= 1;
    downGreen = count > listDisplayUnits && index < count - listDisplayUnits;
    if (upArrow)
        upArrow->SetBackgroundTexture(upGreen ? arrowUpGreen : arrowUpRed);
    if (downArrow)
        downArrow->SetBackgroundTexture(downGreen ? arrowDownGreen : arrowDownRed);
}

// Works both for a click in the list and for a call from code. A click has already set the
// selection, so the model is shown at once. A call with another index selects it first, and the
// event brings control back here with the indexes equal.
void KorvanmereBankPurchasePopUp::SelectRow(int32_t index)
{
    if (!priceList || index < 0 || index >= priceList->Count())
        return;
    if (priceList->SelectedIndex() != index)
    {
        priceList->SelectIndex(index); // raises OnSelectItem, which comes back here
        // The nested call has already shown the model; going on would load it a second time.
        return;
    }
    Log::Message("Selected " + std::to_string(index));
    Display3dModelSelection(index);
}

// Replaces the shown model with that of the given row and places the camera for it. It draws
// nothing itself: the picture follows with the next TurnModel.
void KorvanmereBankPurchasePopUp::Display3dModelSelection(int32_t index)
{
    DestroyModel();
    uint32_t modelId = 0;
    if (ShipMode())
    {
        const auto ship = static_cast<ShipType>(index);
        // Each ship has its own distance, -30 for the first and -50 for the second, whereas houses
        // share a fixed camera position.
        cameraObject->transform().SetLocalPosition(Vector3(0, 12, Bank::GetShipCameraDist(ship)));
        modelId = Bank::GetShipModelId(ship);
    }
    else
    {
        cameraObject->transform().SetLocalPosition(Vector3(0, 3, -20));
        modelId = (*housesForSale)[static_cast<size_t>(index)].ModelID;
    }
    SceneObject* root = BankPurchaseObject();
    // An imported model is preferred, and the game's own mesh is built if there is none. If both
    // fail the popup stays open without a model.
    shownModel = SceneBuildingServices::ImportModel(modelId, &root->transform(), Matrix4x4::identity());
    if (!shownModel)
        shownModel = SceneObjectHelper::CreateKorvanmereMeshSceneObject(modelId, &root->transform());
    if (!shownModel)
        return;
    SetLayerRecursively(shownModel->transform(), Layer());

    // An imported model may lack this component and then keeps its own look. The game's mesh gets
    // the textures of the player's climate, or temperate ones without a GPS.
    if (auto* mesh = shownModel->GetComponent<KorvanmereMesh>())
    {
        PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
        const ClimateBases climate =
            gps ? ClimateSwaps::FromAPIClimateBase(gps->ClimateSettings().ClimateType) : ClimateBases::Temperate;
        km::KorvanmereCore* content = km::KorvanmereCore::Instance();
        // Winter alone is told apart; the other seasons use the summer textures.
        const bool winter =
            content && content->WorldTime().Now().SeasonValue() == KorvanmereDateTime::Seasons::Winter;
        mesh->SetClimate(climate, winter ? ClimateSeason::Winter : ClimateSeason::Summer, WindowStyle::Day);
    }
}

void KorvanmereBankPurchasePopUp::Update()
{
    KorvanmerePopupWindow::Update();
    // Measures real time, so the turning speed does not depend on the frame rate. After a long
    // frame the model makes one step and doesn't catch up.
    const float now = Time::realtimeSinceStartup();
    if (now - lastRotTime <= rotSpeed)
        return;
    lastRotTime = now;
    TurnModel();
}

// Draws before turning, so a new model is first seen in its starting position. Without a model
// nothing is drawn.
void KorvanmereBankPurchasePopUp::TurnModel()
{
    if (!shownModel)
        return;
    RenderModel();
    shownModel->transform().Rotate(Vector3(0, 1, 0), -1.0f);
}

// The popup's camera is disabled, so this explicit call is what produces a picture.
void KorvanmereBankPurchasePopUp::RenderModel()
{
    if (!camera || !displayPanel)
        return;
    // The camera's target is shown as it is: the same picture as a copy
    // read back into another texture, without the read-back.
    RenderPipeline::Render(*camera);
    displayPanel->SetBackgroundTexture(renderTarget);
}

// Does nothing beyond the click sound while no row is selected. No gold changes hands here: the
// banking window receives the choice and carries on with the purchase.
void KorvanmereBankPurchasePopUp::BuyButton_OnMouseClick()
{
    PlayClick();
    if (!priceList || priceList->SelectedIndex() < 0)
        return;
    // Read before closing, so the choice doesn't depend on the state of the list after the window
    // is gone.
    const int32_t index = priceList->SelectedIndex();
    CloseWindow();
    // The window may no longer exist or may be of another type; the purchase then ends here
    // without effect.
    auto* banking = dynamic_cast<KorvanmereBankingWindow*>(bankingWindow.lock().get());
    if (!banking)
        return;
    if (ShipMode())
        banking->GeneratePurchaseShipPopup(static_cast<ShipType>(index));
    else
        banking->GeneratePurchaseHousePopup((*housesForSale)[static_cast<size_t>(index)]);
}

void KorvanmereBankPurchasePopUp::ExitButton_OnMouseClick()
{
    PlayClick();
    CloseWindow();
}

// The pointer is cleared so that TurnModel stops using the destroyed model and a second call is
// harmless.
void KorvanmereBankPurchasePopUp::DestroyModel()
{
    if (shownModel)
        Object::Destroy(shownModel);
    shownModel = nullptr;
}

// Undoes what Setup and the selection placed in the scene. The pointers are set to null so that a
// later Setup builds everything anew.
void KorvanmereBankPurchasePopUp::OnPop()
{
    DestroyModel();
    if (lightObject)
        Object::Destroy(lightObject);
    lightObject = nullptr;
    // The camera lets go of the texture before it is released, so it is never left with a released
    // target.
    if (camera)
        camera->SetTargetTexture(nullptr);
    if (renderTarget)
        renderTarget->Release();
    renderTarget.reset();
    if (cameraObject)
        Object::Destroy(cameraObject);
    cameraObject = nullptr;
    // The camera is a component of the object just destroyed. Clearing the pointer makes
    // RenderModel return early.
    camera = nullptr;
    KorvanmerePopupWindow::OnPop();
}

} // namespace km
