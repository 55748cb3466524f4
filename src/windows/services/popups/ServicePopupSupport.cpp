/*
 * Gives the service popups their sounds, texts, message boxes, panels, buttons and ways to open
 * further windows. The helpers look up the current UI root, core or text manager on each call and
 * keep no state of their own. When that object is absent they fall back to doing nothing or to an
 * empty, null, zero or false result, so callers have to check what they get back.
 */
#include "windows/services/popups/ServicePopupSupport.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

namespace km::ServicePopupSupport {

void PlayClick() { Play(SoundClips::ButtonClick); }

void Play(SoundClips clip)
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(clip);
}

std::shared_ptr<IUserInterfaceWindow> TopWindow()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    return root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
}

std::string InternalText(const std::string& key)
{
    // A missing text manager shows up as raw keys on screen, not as blank text.
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

Tokens RandomTokens(int32_t recordId)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    ITextProvider* text = core ? core->TextProvider().get() : nullptr;
    // Two cases end in an empty list: no text provider, and a provider without the record.
    return text ? text->GetRandomTokens(recordId, false).value_or(Tokens{}) : Tokens{};
}

Tokens RecordTokens(int32_t recordId)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    ITextProvider* text = core ? core->TextProvider().get() : nullptr;
    return text ? text->GetRSCTokens(recordId).value_or(Tokens{}) : Tokens{};
}

PlayerEntity* Player() { return PlayerEntity::Current(); }

uint32_t ClassicMinutes()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

std::shared_ptr<KorvanmereMessageBox> ShowTokens(const Tokens& tokens, IMacroContextProvider* mcp,
                                                 std::shared_ptr<IUserInterfaceWindow> previous)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return nullptr;
    // The top window is looked up before the box is shown, so the box lies over the window that
    // was in front. A caller that uses the returned box must allow for null when there is no UI
    // root.
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(), previous ? previous : TopWindow());
    box->SetTextTokens(tokens, mcp);
    box->ClickAnywhereToClose = true;
    box->Show();
    return box;
}

std::shared_ptr<Panel> AddPopupPanel(Panel& nativePanel, float width, float height, const std::string& imgName)
{
    std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(Rect(0, 50, width, height), &nativePanel);
    panel->SetHorizontalAlignment(HorizontalAlignment::Center);
    panel->SetVerticalAlignment(VerticalAlignment::Middle);
    // A picture that fails to load leaves the panel without a background, but its size and buttons
    // still work.
    if (std::shared_ptr<Texture2D> picture = KorvanmereUI::GetTextureFromImg(imgName))
        panel->SetBackgroundTexture(picture);
    return panel;
}

// The action is copied into both the mouse and the key handler, so whatever it captures, usually
// the window itself, must outlive the button.
std::shared_ptr<Button> AddPopupButton(const Rect& rect, Panel& panel, KorvanmereShortcut::Buttons shortcut,
                                       bool* armed, std::function<void()> action)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, &panel);
    if (shortcut != KorvanmereShortcut::Buttons::None)
        button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
    button->OnMouseClick.Add([action](BaseScreenComponent*, Vector2) {
        PlayClick();
        action();
    }).Release();
    // A null `armed` leaves out the two-step key handling. Otherwise the flag is passed by
    // reference and must live as long as the button; windows pass one of their own members, a
    // separate one for each button, so that one key's press cannot arm another.
    if (armed)
        KorvanmereUI::ActOnKeyRelease(*button, *armed, [] { PlayClick(); }, action);
    return button;
}

} // namespace km::ServicePopupSupport

namespace km::ServicePopupSupport {

bool PushTradeWindow(std::shared_ptr<IUserInterfaceWindow> previous, int32_t mode, IGuild* guild,
                     const std::vector<std::shared_ptr<KorvanmereCoreItem>>* stock)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return false;
    IUserInterfaceManager* manager = &root->UserInterfaceManager();
    using Trade = KorvanmereTradeWindow;
    // The cast gives null both when the factory returns nothing and when the window made is not a
    // KorvanmereTradeWindow. The mode is cast unchecked, so callers must pass a valid WindowModes
    // value.
    auto window = std::dynamic_pointer_cast<Trade>(UIWindowFactory::GetInstanceWithArgs(
        UIWindowType::Trade, {manager, std::move(previous), static_cast<Trade::WindowModes>(mode), guild}));
    if (!window)
        return false;
    // The goods go in before the push, so the window already holds them when it is opened. A null
    // stock skips the import, while an empty list is still imported.
    if (stock)
        window->MerchantItems().Import(*stock);
    manager->PushWindow(window);
    return true;
}

// Only fits types whose constructor takes just the manager and the previous window; a type with
// further arguments, such as the trade window, needs GetInstanceWithArgs.
bool PushWindowOfType(int32_t windowType, std::shared_ptr<IUserInterfaceWindow> previous)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return false;
    IUserInterfaceManager* manager = &root->UserInterfaceManager();
    std::shared_ptr<IUserInterfaceWindow> window =
        UIWindowFactory::GetInstance(static_cast<UIWindowType>(windowType), manager, std::move(previous));
    if (!window)
        return false;
    manager->PushWindow(window);
    return true;
}

} // namespace km::ServicePopupSupport
