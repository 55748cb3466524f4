/*
 * Fills the static hooks of the core, player and scene with lambdas that lead to the interface.
 * Hooks that need the root ask for KorvanmereUI::Current() when they run, not when they are
 * registered, so registration can come before BuildUIObject and a hook follows the root if another
 * takes its place. RegisterWithGame also runs RegisterDialogs and RegisterMovies and gives
 * GuiLabel its drawing function. The dialog hooks that build their own window attach its handlers
 * first and open it last.
 */
#include "ui/root/UIRegistration.h"

#include "core/console/DefaultCommands.h"
#include "ui/console/UIConsoleCommands.h"

#include "core/app/AScreen.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/Gui.h"
#include "engine/render/GuiLabel.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerServices.h"
#include "player/motor/MotionServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/activation/ActivationServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/readers/InterfaceServices.h"
#include "scene/retro/RetroViewServices.h"
#include "sound/KorvanmereAudioSource.h"
#include "ui/elements/ListBox.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/PanelFadeTarget.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/IUserInterfaceWindow.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/music/MusicServices.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace km {

namespace {

// Debug lines in the interface's default font, at the whole scale at which
// its line height fits the rectangle, clipped to it.
void DrawLabel(const Rect& rect, std::string_view text, const Color& color)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    // Both cases return before the font is looked up, since without a root there is no font to ask
    // for.
    if (!root || text.empty())
        return;
    std::shared_ptr<KorvanmereFont> font;
    try
    {
        font = root->GetFont(KorvanmereFont::FontName::FONT0003);
    }
    catch (const std::exception& error)
    {
        // The static flag limits the warning to the first failure of the run. Later calls still
        // ask for the font again and return quietly if that fails.
        static bool logged = false;
        if (!logged)
            Log::Warning(std::string("Debug labels are not drawn: ") + error.what());
        logged = true;
        return;
    }
    // A glyph height of 0 would make the division below meaningless and a negative one would turn
    // its sign, so the height counts as at least 1.
    const float height = static_cast<float>(std::max(1, font->GlyphHeight()));
    const float scale = std::max(1.0f, std::floor(rect.height / height));
    Gui::PushScissor(rect);
    font->DrawText(text, Vector2(rect.x, rect.y), Vector2(scale, scale), color);
    Gui::PopScissor();
}

// The screen fade on the current root's object; nullptr without one.
FadeBehaviour* RootFade()
{
    // Looked up afresh on each call, so no hook keeps a fade whose root is gone. Callers must test
    // the result for null.
    const KorvanmereUI* root = KorvanmereUI::Current();
    return root ? root->FadeBehaviour() : nullptr;
}

} // namespace

void UIRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&UIConsoleCommands::Register);
    GameServices::PostMessage = [](const std::string& message) { KorvanmereUI::PostMessage(message); };
    GameServices::TopWindow = []() -> std::optional<TopWindowView> {
        const KorvanmereUI* root = KorvanmereUI::Current();
        // A missing root and a root without an open window both end as nullopt.
        const IUserInterfaceWindow* top = root ? root->UserInterfaceManager().TopWindow() : nullptr;
        if (!top)
            return std::nullopt;
        // The two flags are copied out, so the caller holds no pointer to a window that may close.
        return TopWindowView{top->IsHUD(), top->PauseWhileOpen()};
    };
    GameServices::WindowCount = []() -> int32_t {
        const KorvanmereUI* root = KorvanmereUI::Current();
        // -1 tells a missing root apart from a root with no windows open, which gives 0.
        return root ? root->UserInterfaceManager().WindowCount() : -1;
    };
    GameServices::HasHUD = [] {
        const KorvanmereUI* root = KorvanmereUI::Current();
        return root && root->KorvanmereHUD() != nullptr;
    };
    GameServices::SetHUDEnabled = [](bool enabled) {
        // A root can be there without a HUD, so both are tested before the call.
        if (const KorvanmereUI* root = KorvanmereUI::Current(); root && root->KorvanmereHUD())
            root->KorvanmereHUD()->SetEnabled(enabled);
    };
    GameServices::SetShowVersionText = [](bool shown) {
        if (KorvanmereUI* root = KorvanmereUI::Current())
            root->SetShowVersionText(shown);
    };

    PlayerServices::OnKeyPress = [](int32_t keyCode, bool down) {
        if (KorvanmereUI* root = KorvanmereUI::Current())
            root->OnKeyPress(keyCode, down);
    };
    PlayerServices::TimeClosedInputMessageBox = []() -> std::optional<float> {
        const KorvanmereUI* root = KorvanmereUI::Current();
        // The optional keeps "no root" apart from a real time, 0 included.
        return root ? std::optional<float>(root->TimeClosedInputMessageBox()) : std::nullopt;
    };

    InterfaceServices::GlobalFilterMode = [] {
        const KorvanmereUI* root = KorvanmereUI::Current();
        return root ? root->GlobalFilterMode() : FilterMode::Point;
    };

    // Viewports run from the bottom-left corner; the root keeps top-left pixels.
    RetroViewServices::SetCustomScreenRect = [](std::optional<Rect> rect) {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        // No rectangle is passed on as nullopt, which takes any earlier custom rectangle off the
        // root.
        if (!rect)
            return root->SetCustomScreenRect(std::nullopt);
        const float screenHeight = static_cast<float>(AScreen::height());
        // Moves the origin from bottom to top: the new y is the screen height less the old y less
        // the rectangle's height. On a screen 1080 high, a rectangle at y 200 with height 880
        // lands at 1080 - 200 - 880 = 0, the top edge. The x and the size stay as they are.
        root->SetCustomScreenRect(Rect(rect->x, screenHeight - rect->y - rect->height, rect->width, rect->height));
    };

    // Clicks and swings over the shown large HUD stay with the HUD.
    ActivationServices::IsPointerOverLargeHUD = [] {
        const KorvanmereUI* root = KorvanmereUI::Current();
        // The large HUD is reached only when the root's HUD really is a KorvanmereHUD. With
        // another kind of HUD, or none, the cast gives null and the hook answers false.
        const auto* hud = root ? dynamic_cast<const KorvanmereHUD*>(root->KorvanmereHUD()) : nullptr;
        const HUDLarge* large = hud ? hud->LargeHUD() : nullptr;
        // A large HUD that exists but is disabled does not count, so the pointer over its area
        // still belongs to the world.
        return large && large->Enabled() && large->ActiveMouseOverLargeHUD();
    };
    // The player's look and aim keep to the world's part of the screen.
    MotionServices::CustomScreenRect = []() -> std::optional<Rect> {
        const KorvanmereUI* root = KorvanmereUI::Current();
        // Given in the root's top-left pixels, the form SetCustomScreenRect stores above, and not
        // in the viewport's bottom-left ones. nullopt covers both no root and no custom rectangle.
        return root ? root->CustomScreenRect() : std::nullopt;
    };

    UIServices::FadeInProgress = [] {
        const FadeBehaviour* fade = RootFade();
        return fade && fade->FadeInProgress();
    };
    UIServices::ClearFade = [] {
        if (FadeBehaviour* fade = RootFade())
            fade->ClearFade();
    };
    UIServices::SetFadeTarget = [](Panel* panel) {
        // Each call with a panel wraps it in a new PanelFadeTarget, so the fade sees only the
        // IFadeTarget interface. A null panel is passed on as a null target.
        if (FadeBehaviour* fade = RootFade())
            fade->SetFadeTargetPanel(panel ? std::make_shared<PanelFadeTarget>(panel) : nullptr);
    };

    RegisterDialogs();
    RegisterMovies();

    GuiLabel::SetDrawer(DrawLabel);
}

void UIRegistration::RegisterDialogs()
{
    // This hook passes the text itself and the next one a text id, so they reach different
    // overloads of MessageBox.
    GameServices::MessageBox = [](const std::string& text) { KorvanmereUI::MessageBox(text); };
    ActionServices::ShowTextBox = [](int32_t textId) { KorvanmereUI::MessageBox(textId); };
    ActionServices::ShowInputBox = [](const InputBoxRequest& request,
                                      std::function<void(const std::string&)> onInput) {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        km::UserInterfaceManager& manager = root->UserInterfaceManager();
        auto box = std::make_shared<KorvanmereInputMessageBox>(&manager, request.textId, request.maxCharacters,
                                                               request.label, request.useParchmentBackground,
                                                               request.showAtTopOfScreen, manager.TopWindowPtr());
        box->AllowIME = request.allowIME;
        // Black at half opacity. Without the request the box keeps the dim colour it was made
        // with.
        if (request.dimBackground)
            box->SetScreenDimColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
        // onInput is captured by value because the box stays open after this hook has returned.
        // Release lets the handler stay attached once the temporary connection is gone.
        box->OnGotUserInput().Add([onInput](KorvanmereInputMessageBox*, const std::string& text) {
            // Calling an empty std::function throws std::bad_function_call, so a caller may leave
            // the callback out only because of this test.
            if (onInput)
                onInput(text);
        }).Release();
        box->Show();
    };
    // False means there was no root and no box. True means only that the box was shown: the answer
    // comes later through onButton, and the closing through onClose.
    ActivationServices::ShowMessageBox = [](const ActivationMessageBox& request) -> bool {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return false;
        km::UserInterfaceManager& manager = root->UserInterfaceManager();
        auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr(), request.wrapText);
        box->SetTextTokens(request.tokens, nullptr);
        if (request.yesNo)
        {
            box->AddCommonButtons(CommonMessageBoxButtons::YesNo);
            // The init capture copies onButton out of request, which is a reference and may be
            // gone by the time a button is clicked. Yes is passed on as true and the other answer
            // as false.
            box->OnButtonClick().Add([onButton = request.onButton](KorvanmereMessageBox* sender, MessageBoxButtons b) {
                if (onButton)
                    onButton(b == MessageBoxButtons::Yes);
                // Closing comes after the callback, so onButton runs while this box is still open.
                sender->CloseWindow();
            }).Release();
        }
        else
            box->ClickAnywhereToClose = true;
        // Attached for both kinds of box, so a caller hears of the closing whether it came from a
        // button or from a click.
        if (request.onClose)
            box->OnClose().Add(request.onClose).Release();
        box->Show();
        return true;
    };
    DungeonServices::ShowMessage = [](const std::string& textKey) {
        // The dungeon side passes a key, so the localised text is looked up here before the box is
        // made.
        KorvanmereUI::MessageBox(ContentServices::LocalizedText(textKey));
    };
    DungeonServices::ShowListPicker = [](const std::vector<std::string>& titles,
                                         std::function<void(int32_t, const std::string&)> onPicked) {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        km::UserInterfaceManager& manager = root->UserInterfaceManager();
        auto picker = std::make_shared<KorvanmereListPickerWindow>(&manager, manager.TopWindowPtr());
        picker->ListBox().AddItems(titles);
        // The handler takes a plain pointer because a shared_ptr to the picker, held inside the
        // picker's own event, would form a cycle and keep the window alive for good.
        KorvanmereListPickerWindow* raw = picker.get();
        picker->OnItemPicked().Add([raw, onPicked](int32_t index, const std::string& title) {
            // The picker is told to close before onPicked runs, the reverse of the yes/no box, so
            // that whatever the callback opens comes after the close.
            raw->CloseWindow();
            if (onPicked)
                onPicked(index, title);
        }).Release();
        // The move hands over ownership but leaves the window where it is in memory, so raw still
        // points at it.
        manager.PushWindow(std::move(picker));
    };
}

void UIRegistration::RegisterMovies()
{
    // The three signatures are the argument lists the movie window can be made from: the manager
    // alone, with a string, or with a string and a bool.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::VidPlayer,
        UIWindowFactory::ClassOf<KorvanmereVidPlayerWindow>(
            "KorvanmereVidPlayerWindow", UIWindowConstructor<IUserInterfaceManager*>{},
            UIWindowConstructor<IUserInterfaceManager*, std::string>{},
            UIWindowConstructor<IUserInterfaceManager*, std::string, bool>{}));
    // World sounds hear of every movie; registering again replaces the link.
    static Connection started;
    static Connection ended;
    // The connections are static so that both links outlast this call.
    started = KorvanmereVidPlayerWindow::OnVideoStart().Add([] { MusicServices::OnVideoStart().Raise(); });
    ended = KorvanmereVidPlayerWindow::OnVideoEnd().Add([] { MusicServices::OnVideoEnd().Raise(); });
}

KorvanmereUI* UIRegistration::BuildUIObject()
{
    SceneObject* object = SceneObject::Create(KorvanmereUI::objectName);
    object->AddComponent<AudioSource>();
    object->AddComponent<KorvanmereAudioSource>();
    object->AddComponent<FadeBehaviour>();
    // The root goes on last, so the audio and fade components are already on the object when it is
    // added.
    auto* root = object->AddComponent<KorvanmereUI>();
    // The setting is read once, here. Nothing in this function carries a later change of it over
    // to the root.
    root->SetGlobalFilterMode(KorvanmereUI::FilterModeOfSetting(KorvanmereCore::Settings().GUIFilterMode()));
    return root;
}

} // namespace km
