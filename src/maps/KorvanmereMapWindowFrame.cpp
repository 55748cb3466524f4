/*
 * Runs what both map windows have in common. Control events set hold flags, drag flags and one
 * press lock per mouse button, and RunHeldButtons turns the hold flags into HeldAction calls on
 * the deriving window. SetupMapArea must come before ReLayout, MakeRenderTarget and
 * SetBackgroundStyle, which all use mapAreaPanel, and SetupFramePicture must have filled the
 * alternative backgrounds before one is chosen. ShowMap renders the camera into renderTexture and
 * puts a copy on the render panel; until MakeRenderTarget has made both textures it does nothing.
 */
#include "maps/KorvanmereMapWindowFrame.h"

#include "core/app/AScreen.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/ToolTip.h"
#include "ui/hud/HUDCompass.h"
#include "ui/root/KorvanmereUI.h"

#include <cmath>

namespace km {

KorvanmereMapWindowFrame::KorvanmereMapWindowFrame(IUserInterfaceManager* manager, std::string name)
    : KorvanmerePopupWindow(manager), windowName(std::move(name))
{
    // The frame handles the back control itself.
    SetAllowCancel(false);
}

KorvanmereMapWindowFrame::~KorvanmereMapWindowFrame() = default;

void KorvanmereMapWindowFrame::PlayClick()
{
    // Without a UI root the click is silent, and the action behind it still runs.
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

const std::shared_ptr<Texture2D>& KorvanmereMapWindowFrame::AlternativeBackground(int32_t n) const
{
    // n counts from 1 and is clamped before it becomes an index, so 0 gives slot 0 and 7 gives
    // slot 2. The slots hold null until SetupFramePicture has filled them.
    return textureBackgroundAlternative[static_cast<size_t>(std::clamp(n, 1, 3) - 1)];
}

// ---------------------------------------------------------------- set-up

void KorvanmereMapWindowFrame::SetupFramePicture(const std::string& missingPictureMessage,
                                                 const std::array<Color, 3>& alternatives)
{
    nativeTexture = ImageReader::GetTexture(nativeImgName);
    // This check has to come before the map region is computed, because the region is a share of
    // the picture's own size.
    if (!nativeTexture)
        throw std::runtime_error(missingPictureMessage);
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        nativeTexture->SetFilterMode(ui->GlobalFilterMode());
    // The map region: the full width and the top 171 of 200 rows, in picture pixels.
    const int32_t width = static_cast<int32_t>(320.0f * static_cast<float>(nativeTexture->width()) / 320.0f);
    // The result is truncated to whole pixels: a picture of 320 by 200 gives a region of 320 by
    // 171, one of 640 by 400 gives 640 by 342.
    const int32_t height = static_cast<int32_t>(171.0f * static_cast<float>(nativeTexture->height()) / 200.0f);
    backgroundOriginalLength = static_cast<size_t>(std::max(0, width * height));
    for (size_t i = 0; i < alternatives.size(); ++i)
    {
        const Color& c = alternatives[i];
        // Channels run from 0 to 1 and lround picks the nearest byte, so 0.5 becomes 127.5 and
        // then 128. The cast does not clamp, so the colours passed in must stay within that range.
        const Color32 fill{static_cast<uint8_t>(std::lround(c.r * 255.0f)), static_cast<uint8_t>(std::lround(c.g * 255.0f)),
                           static_cast<uint8_t>(std::lround(c.b * 255.0f)), static_cast<uint8_t>(std::lround(c.a * 255.0f))};
        auto texture = std::make_shared<Texture2D>(std::max(1, width), std::max(1, height),
                                                   std::vector<Color32>(static_cast<size_t>(std::max(1, width * height)), fill));
        if (KorvanmereUI* ui = KorvanmereUI::Current())
            texture->SetFilterMode(ui->GlobalFilterMode());
        texture->Upload(false, true);
        // Slot i belongs to the style with value i + 1, which is why SetBackgroundStyle subtracts
        // 1.
        textureBackgroundAlternative[i] = std::move(texture);
    }
    ParentPanel()->SetBackgroundColor(ScreenDimColor());
    NativePanel()->SetBackgroundTexture(nativeTexture);
    // ReLayout compares with this rectangle, but laidOut starts as false, so its first call lays
    // everything out even if nothing has moved.
    oldPositionNativePanel = NativePanel()->Rectangle();
}

void KorvanmereMapWindowFrame::SetupMapArea()
{
    mapAreaPanel = KorvanmereUI::AddPanel(mapAreaRect, NativePanel());
    // The render panel lies on the parent panel, laid out in screen pixels.
    panelRenderAutomap = KorvanmereUI::AddPanel(mapAreaPanel->Rectangle(), ParentPanel());
    // ReLayout sets this panel's position and size by hand, so automatic sizing must not
    // interfere.
    panelRenderAutomap->SetAutoSize(AutoSizeModes::None);
    // Scrolling goes straight to the deriving window without a lock or drag check, so it also
    // works during a drag. The handlers hold a bare this, so the panel must not raise events once
    // the window is destroyed.
    panelRenderAutomap->OnMouseScrollUp.AddHandler([this](BaseScreenComponent*) { MapScroll(true); });
    panelRenderAutomap->OnMouseScrollDown.AddHandler([this](BaseScreenComponent*) { MapScroll(false); });
    panelRenderAutomap->OnMouseDown.AddHandler([this](BaseScreenComponent*, Vector2) { MapPress(false); });
    panelRenderAutomap->OnMouseUp.AddHandler([this](BaseScreenComponent*, Vector2) { MapRelease(false); });
    panelRenderAutomap->OnRightMouseDown.AddHandler([this](BaseScreenComponent*, Vector2) { MapPress(true); });
    panelRenderAutomap->OnRightMouseUp.AddHandler([this](BaseScreenComponent*, Vector2) { MapRelease(true); });
}

void KorvanmereMapWindowFrame::SetupButtons()
{
    ToolTip* tip = DefaultToolTip();
    if (tip)
        tip->SetToolTipDelay(toolTipDelay);
    gridButton = KorvanmereUI::AddButton(gridButtonRect, NativePanel());
    gridButton->SetName("gridButton");
    gridButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { GridClick(false); });
    gridButton->OnRightMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { GridClick(true); });
    gridButton->SetToolTip(tip);
    for (size_t i = 0; i < holdButtons.size(); ++i)
    {
        // The index picks the enum value, the rectangle and the slot alike, so enum and table must
        // keep the same order: i = 6 is Upstairs, with its rectangle at x = 237.
        const auto which = static_cast<HoldButton>(i);
        auto button = KorvanmereUI::AddButton(holdButtonRects[i], NativePanel());
        button->OnMouseDown.AddHandler([this, which](BaseScreenComponent*, Vector2) { HoldButtonPress(which, false); });
        button->OnMouseUp.AddHandler([this, which](BaseScreenComponent*, Vector2) { HoldButtonRelease(which, false); });
        button->OnRightMouseDown.AddHandler(
            [this, which](BaseScreenComponent*, Vector2) { HoldButtonPress(which, true); });
        button->OnRightMouseUp.AddHandler(
            [this, which](BaseScreenComponent*, Vector2) { HoldButtonRelease(which, true); });
        button->SetToolTip(tip);
        holdButtons[i] = std::move(button);
    }
    exitButton = KorvanmereUI::AddButton(exitButtonRect, NativePanel());
    exitButton->SetName("exitButton");
    exitButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { ExitClick(); });
    compassPanel = KorvanmereUI::AddPanel(compassPanelRect, NativePanel());
    compassPanel->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { CompassClick(false); });
    compassPanel->OnRightMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { CompassClick(true); });
    compassPanel->SetToolTip(tip);
    compass = std::make_shared<HUDCompass>();
    // The compass gets its position and scale by hand, so ReLayout has to repeat these two calls
    // when the native panel changes.
    compass->SetPosition(Vector2(compassPanelRect.x, compassPanelRect.y));
    compass->SetScale(NativePanel()->LocalScale());
    NativePanel()->Components().Add(compass);
}

// ---------------------------------------------------------------- shortcuts

HotkeySequence KorvanmereMapWindowFrame::ShortcutOrFallback(KorvanmereShortcut::Buttons button) const
{
    const HotkeySequence binding = KorvanmereShortcut::GetBinding(button);
    // If the automap key is M and this shortcut is on M too, the copy moves to Home, so that M is
    // left for closing the window. Before the automap key has been read there is nothing to
    // compare with and the binding is returned unchanged.
    if (automapBinding && binding.IsSameKeyCode(*automapBinding))
        return binding.WithKeyCode(static_cast<int32_t>(KeyCode::Home));
    return binding;
}

void KorvanmereMapWindowFrame::RefreshShortcutsIfKeyChanged()
{
    // Without an input manager the key is 0, which HandleCloseByKey takes to mean no key.
    const int32_t key =
        InputManager::HasInstance() ? InputManager::Instance()->GetBinding(InputManager::Actions::AutoMap) : 0;
    // An empty automapBinding does not match, so the first call reads the shortcuts even when the
    // key is 0.
    if (automapBinding && *automapBinding == key)
        return;
    // The new key must be stored before ReadShortcuts runs, because ShortcutOrFallback compares
    // with it. The tool tips follow last, once the shortcuts are up to date.
    automapBinding = key;
    ReadShortcuts();
    UpdateButtonToolTips();
}

// ---------------------------------------------------------------- controls

void KorvanmereMapWindowFrame::HoldButtonPress(HoldButton button, bool right)
{
    const size_t i = static_cast<size_t>(button);
    // The rotate buttons' right presses take the left lock.
    const bool rotate = button == HoldButton::RotateLeft || button == HoldButton::RotateRight;
    // The hold buttons and the map share these locks. After a left press on Forward, a right press
    // on RotateLeft is refused because it needs the same lock, while a right press on Left uses
    // the other lock and goes through.
    bool& lock = (!right || rotate) ? alreadyInMouseDown : alreadyInRightMouseDown;
    if (MapDragging() || lock)
        return;
    PlayClick();
    holdButtons[i]->SetSuppressToolTip(true);
    (right ? holdRight : holdLeft)[i] = true;
    lock = true;
}

void KorvanmereMapWindowFrame::HoldButtonRelease(HoldButton button, bool right)
{
    const size_t i = static_cast<size_t>(button);
    // The choice of lock must match the one in HoldButtonPress, otherwise a lock would stay taken
    // and block later presses.
    const bool rotate = button == HoldButton::RotateLeft || button == HoldButton::RotateRight;
    holdButtons[i]->SetSuppressToolTip(false);
    (right ? holdRight : holdLeft)[i] = false;
    ((!right || rotate) ? alreadyInMouseDown : alreadyInRightMouseDown) = false;
}

void KorvanmereMapWindowFrame::MapPress(bool right)
{
    bool& lock = right ? alreadyInRightMouseDown : alreadyInMouseDown;
    if (lock)
        return;
    // A drag starts from this point. The lock check above keeps a repeated press event from moving
    // it.
    oldMousePosition = PointerPosition();
    (right ? rightMouseDownOnMap : leftMouseDownOnMap) = true;
    lock = true;
}

// With both mouse buttons down on the map, MapDragging stays true until the second one is
// released.
void KorvanmereMapWindowFrame::MapRelease(bool right)
{
    (right ? rightMouseDownOnMap : leftMouseDownOnMap) = false;
    (right ? alreadyInRightMouseDown : alreadyInMouseDown) = false;
}

void KorvanmereMapWindowFrame::GridClick(bool right)
{
    // The drag check comes before the sound, so a dropped click is neither heard nor acted on.
    if (MapDragging())
        return;
    PlayClick();
    GridAction(right);
}

void KorvanmereMapWindowFrame::CompassClick(bool right)
{
    if (MapDragging())
        return;
    PlayClick();
    CompassAction(right);
}

void KorvanmereMapWindowFrame::ExitClick()
{
    if (MapDragging())
        return;
    PlayClick();
    CloseWindow();
}

Vector2 KorvanmereMapWindowFrame::PointerPosition() const
{
    // A set override wins even when there is no input manager.
    if (pointerOverride)
        return *pointerOverride;
    if (!InputManager::HasInstance())
        return Vector2();
    const Vector3 mouse = InputManager::Instance()->MousePosition();
    // The mouse's y counts from the bottom edge, so it is flipped: on a screen 1080 pixels high,
    // 1000 becomes 80.
    return Vector2(mouse.x, static_cast<float>(AScreen::height()) - mouse.y);
}

void KorvanmereMapWindowFrame::RunHeldButtons()
{
    using H = HoldButton;
    // The flags are tested in this fixed order. With Forward held by the left mouse button and
    // Left by the right one, HeldAction runs twice per call, Forward first.
    const std::pair<H, bool> order[16] = {
        {H::Forward, false},    {H::Forward, true},     {H::Backward, false},   {H::Backward, true},
        {H::Left, false},       {H::Left, true},        {H::Right, false},      {H::Right, true},
        {H::RotateLeft, false}, {H::RotateRight, false}, {H::RotateLeft, true}, {H::RotateRight, true},
        {H::Upstairs, false},   {H::Downstairs, false}, {H::Upstairs, true},    {H::Downstairs, true}};
    for (const auto& [button, right] : order)
        if ((right ? holdRight : holdLeft)[static_cast<size_t>(button)])
            HeldAction(button, right);
}

// ---------------------------------------------------------------- closing and layout

bool KorvanmereMapWindowFrame::HandleCloseByKey()
{
    if (!InputManager::HasInstance())
        return false;
    InputManager& input = *InputManager::Instance();
    const int32_t key = automapBinding.value_or(0);
    if (input.GetBackButtonDown() || (key != 0 && input.GetKeyDown(key, true)))
    {
        // The press only marks the close. Closing at once would leave the key still down after the
        // window is gone.
        isCloseWindowDeferred = true;
        return false;
    }
    // A release counts only after a press seen here, so letting go of the key that opened the
    // window does not close it again.
    if ((input.GetBackButtonUp() || (key != 0 && input.GetKeyUp(key, true))) && isCloseWindowDeferred)
    {
        // The mark is cleared before closing, so a window opened again starts without a pending
        // close.
        isCloseWindowDeferred = false;
        CloseWindow();
        return true;
    }
    return false;
}

bool KorvanmereMapWindowFrame::ReLayout(Camera* camera)
{
    const Rect nativeRect = NativePanel()->Rectangle();
    const KorvanmereUI* ui = KorvanmereUI::Current();
    const std::optional<Rect> custom = ui ? ui->CustomScreenRect() : std::nullopt;
    // An empty optional differs from any set one, so a custom rectangle that appears or vanishes
    // also counts as a change.
    if (laidOut && nativeRect == oldPositionNativePanel && custom == oldCustomScreenRect)
        return false;
    laidOut = true;
    const Rect area = mapAreaPanel->Rectangle();
    Vector2 position(area.x, area.y);
    if (custom)
        position = mapAreaPanel->ScreenToLocal(position);
    panelRenderAutomap->SetPosition(position);
    panelRenderAutomap->SetSize(Vector2(area.width, area.height));
    if (camera)
    {
        // The new target has to exist before the view updates, since ShowMap draws into it.
        MakeRenderTarget(camera);
        UpdateAutomapView();
    }
    if (compass)
    {
        compass->SetPosition(Vector2(compassPanelRect.x, compassPanelRect.y));
        compass->SetScale(NativePanel()->LocalScale());
    }
    oldPositionNativePanel = nativeRect;
    oldCustomScreenRect = custom;
    return true;
}

// ---------------------------------------------------------------- render target

void KorvanmereMapWindowFrame::MakeRenderTarget(Camera* camera)
{
    const Rect area = mapAreaPanel->Rectangle();
    // Sizes are cut to whole pixels and kept at 1 or more, so an area of 635.8 by 0.4 becomes 635
    // by 1.
    const int32_t width = std::max(1, static_cast<int32_t>(area.width));
    const int32_t height = std::max(1, static_cast<int32_t>(area.height));
    // The camera lets go of the old target before the texture is released, so it is not left
    // pointing at it.
    if (camera)
        camera->SetTargetTexture(nullptr);
    renderTexture.reset();
    readbackTexture.reset();
    renderTexture = std::make_shared<RenderTexture>(width, height, 16);
    renderTexture->Create();
    if (camera)
        camera->SetTargetTexture(renderTexture);
    // This texture needs the same size as the render texture, because ShowMap copies the whole
    // rectangle without scaling.
    readbackTexture = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32, false);
    oldRenderTextureWidth = width;
    oldRenderTextureHeight = height;
}

void KorvanmereMapWindowFrame::FreeRenderTarget(Camera* camera)
{
    if (camera)
        camera->SetTargetTexture(nullptr);
    // The panel may still be null here if the map area was never set up.
    if (panelRenderAutomap)
        panelRenderAutomap->SetBackgroundTexture(nullptr);
    renderTexture.reset();
    readbackTexture.reset();
}

void KorvanmereMapWindowFrame::ShowMap(Camera* camera)
{
    if (!camera || !renderTexture || !readbackTexture)
        return;
    RenderPipeline::Render(*camera);
    ++mapRenders;
    // ReadBack is given only a rectangle, so the map's texture is made the active one first. The
    // earlier one is put back at the end so that other drawing is not redirected.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(renderTexture.get());
    const PixelRect whole{0, 0, oldRenderTextureWidth, oldRenderTextureHeight};
    try
    {
        Graphics::CopyTexture(*renderTexture, whole, *readbackTexture, 0, 0);
    }
    catch (const std::exception&)
    {
        // Without device copies: read the pixels back and upload them.
        readbackTexture->SetPixels32(Graphics::ReadBack(whole));
        readbackTexture->Upload(false);
    }
    RenderTexture::SetActive(previous);
    panelRenderAutomap->SetBackgroundTexture(readbackTexture);
}

void KorvanmereMapWindowFrame::SetBackgroundStyle(BackgroundStyle style)
{
    backgroundStyle = style;
    // Original has the value 0 and no slot of its own, so it clears the texture instead.
    // Alternative2 has the value 2 and takes slot 1.
    if (style == BackgroundStyle::Original)
        mapAreaPanel->SetBackgroundTexture(nullptr);
    else
        mapAreaPanel->SetBackgroundTexture(textureBackgroundAlternative[static_cast<size_t>(style) - 1]);
    UpdateAutomapView();
}

} // namespace km
