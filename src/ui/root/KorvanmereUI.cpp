/*
 * Runs the interface root's life cycle and frame loop. Awake finds the sibling components and
 * claims the single instance, and Start queues the first message and makes the materials. Update
 * then waits for the classic data path to push the HUD, passes queued messages to the top window
 * and the root, and updates the top window. OnDrawGui records typed keys between updates, settles
 * hotkeys and paints on repaint events. The window stack in uiManager links these steps, since a
 * message handled in Update can change which window is updated and drawn next. The remaining code
 * serves fonts, sounds and pause-menu entries on request.
 */
#include "ui/root/KorvanmereUI.h"
#include "ui/root/TypedCharacters.h"

#include "classic_data/files/CaseFreeNames.h"
#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/transitions/FadeBehaviour.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextManager.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/elements/UserInterfaceRenderTarget.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/ISpellIconCollection.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/IUserInterfaceWindow.h"
#include "world/music/KorvanmereSongPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace km {

namespace {

using TheInstance = SingleInstance<KorvanmereUI>;

// Once per run: the fonts folder is missing, or lacks a classic font.
bool fontsFolderMissingLogged = false;
bool fontsFolderLacksFontLogged = false;

// Gives nullptr while no core exists, so HUDStep and ClassicFontFolder can run before there is one
// and simply treat the data path as not validated.
KorvanmereCore* Core() { return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr; }

// An empty string counts as blank, because all_of is true for an empty range.
bool IsBlank(const std::string& text)
{
    // The characters are taken as unsigned char because isspace is undefined for negative values,
    // which the bytes of non-ASCII UTF-8 text would give where char is signed.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// A row's position is also the index of its window in persistentWindows:
// InstantiatePersistentWindows fills the slots by it and GetPersistentWindow reads them by it, so
// the two arrays must keep the same order.
const std::array<KorvanmereUI::PersistentWindowEntry, KorvanmereUI::persistentWindowCount>&
KorvanmereUI::PersistentWindowTable()
{
    using T = UIWindowType;
    using A = PersistentArgs;
    // Keep the rows in step with persistentWindowCount. Too many rows fail to compile, but too few
    // compile and leave zero-valued entries at the end, which would then be treated as real window
    // types.
    static const std::array<PersistentWindowEntry, persistentWindowCount> table = {{
        {T::PauseOptions, A::ManagerAndNoPrevious},
        {T::CharacterSheet, A::Manager},
        {T::Inventory, A::ManagerAndNoPrevious},
        {T::Controls, A::ManagerAndNoPrevious},
        {T::JoystickControls, A::ManagerAndNoPrevious},
        {T::CoreMouseControls, A::ManagerAndNoPrevious},
        {T::TravelMap, A::Manager},
        {T::Automap, A::Manager},
        {T::BookReader, A::Manager},
        {T::QuestJournal, A::Manager},
        {T::PlayerHistory, A::Manager},
        {T::Talk, A::ManagerAndNoPrevious},
        {T::SpellBook, A::ManagerNoPreviousNotBuying},
        {T::UseMagicItem, A::ManagerAndNoPrevious},
        {T::SpellMaker, A::ManagerAndNoPrevious},
        {T::ItemMaker, A::ManagerAndNoPrevious},
        {T::PotionMaker, A::ManagerAndNoPrevious},
        {T::Court, A::ManagerAndNoPrevious},
        {T::ExteriorAutomap, A::Manager},
    }};
    return table;
}

// ---------------------------------------------------------- single instance

KorvanmereUI* KorvanmereUI::Instance()
{
    if (KorvanmereUI* found = TheInstance::Find())
        return found;
    // Reached only when the search finds no root, so the log line marks each creation on demand.
    KorvanmereCore::LogMessage("Could not locate KorvanmereUI in the scene. Creating one.");
    return TheInstance::Get(objectName);
}

KorvanmereUI* KorvanmereUI::Current() { return TheInstance::Current(); }

void KorvanmereUI::ResetStatics()
{
    // These statics outlive any root object, so destroying the root does not reset them; OnDestroy
    // forgets just the instance.
    TheInstance::Clear();
    baseScreenResolution.reset();
    fontsFolderMissingLogged = false;
    fontsFolderLacksFontLogged = false;
    UIWindowFactory::Reset();
    UIServices::Reset();
    HUDServices::Reset();
    km::KorvanmereHUD::ResetStatics();
    KorvanmereShortcut::Reset();
    TouchscreenKeyboardManager::Reset();
    ResetParchmentTextures();
    colorPickerMissingLogged = false;
    // With the pointer empty, the next SpellIconCollection call asks the creator registered at
    // that time for a new collection.
    spellIconCollection.reset();
}

ISpellIconCollection* KorvanmereUI::SpellIconCollection()
{
    // A creator that returns nothing leaves the pointer empty, so the next call tries again; a
    // collection once made is not asked for a second time.
    if (!spellIconCollection && UIServices::CreateSpellIconCollection)
        spellIconCollection = UIServices::CreateSpellIconCollection();
    return spellIconCollection.get();
}

void KorvanmereUI::Awake()
{
    UpdateOrder::Set<KorvanmereUI>(updateOrder);
    korvanmereCore = KorvanmereCore::Instance();

    // The sibling components are optional. Each pointer may stay null, which is why the sound
    // methods test theirs before use.
    audioSource = GetComponent<km::AudioSource>();
    // A blend of 0 makes the source fully two-dimensional, so interface sounds do not depend on
    // where the root stands in the scene.
    if (audioSource)
        audioSource->SetSpatialBlend(0.0f);
    korvanmereAudioSource = GetComponent<km::KorvanmereAudioSource>();
    songPlayer = GetComponent<km::KorvanmereSongPlayer>();
    fadeBehaviour = GetComponent<km::FadeBehaviour>();

    timeClosedInputMessageBox = Time::realtimeSinceStartup();

    // Taken by the first root only, or not at all if a value was set beforehand. A portrait device
    // of 1080 x 1920 is stored as (1920, 1080), so turning the device does not change the base
    // size.
    if (!baseScreenResolution)
    {
        const int32_t width = AScreen::width();
        const int32_t height = AScreen::height();
        baseScreenResolution = Vector2Int(std::max(width, height), std::min(width, height));
    }

    // The first root to wake stays the current one. While playing, a later one destroys its own
    // scene object and returns before subscribing below, so a window change is not announced to
    // the game by the duplicate too.
    KorvanmereUI* current = TheInstance::Current();
    if (!current)
    {
        TheInstance::Set(this);
    }
    else if (current != this && Application::isPlaying())
    {
        KorvanmereCore::LogMessage("Multiple KorvanmereUI instances detected in scene!", true);
        SceneObject::Destroy(&sceneObject());
        return;
    }

    // The game hears of every push, pop and change.
    uiManager.OnWindowChange().Add([] { GameServices::OnWindowChange().Raise(); }).Release();
}

void KorvanmereUI::OnDestroy()
{
    // A duplicate root destroyed by Awake also comes through here; without this test it would make
    // the game forget the root that is still in use.
    if (TheInstance::Current() == this)
        TheInstance::Clear();
}

void KorvanmereUI::Start()
{
    // A non-empty message waiting here makes the first Update build the persistent windows, since
    // they are made when a message is pending.
    uiManager.PostMessage(startupMessage);

    // A material set before Start is kept. If the shader is not found the pointer stays null and a
    // warning is logged, so users of the material getters must expect null.
    const auto make = [](std::shared_ptr<Material>& material, const char* shaderName) {
        if (material)
            return;
        if (std::shared_ptr<Shader> shader = Shader::Find(shaderName))
            material = std::make_shared<Material>(std::move(shader));
        else
            Log::Warning(fmt::format("KorvanmereUI: the shader {0} is missing; the plain interface shader draws instead.",
                                     shaderName));
    };
    make(pixelFontMaterial, "Korvanmere/PixelFont");
    make(sdfFontMaterial, "Korvanmere/SDFFont");
    make(uiBlendMaterial, "Korvanmere/UIBlend");
    make(uiBlitMaterial, "Korvanmere/UIBlit");

    Input::SetImeCompositionMode(IMECompositionMode::Auto);
    // Called for its effect: the window is made and cached now if a creator is registered, and
    // otherwise on a later call.
    GameEffectsConfigWindow();
}

std::shared_ptr<IUserInterfaceWindow> KorvanmereUI::GameEffectsConfigWindow()
{
    if (!gameEffectsConfigWindow && UIServices::CreateGameEffectsConfigWindow)
    {
        gameEffectsConfigWindow = UIServices::CreateGameEffectsConfigWindow(&uiManager);
        // A creator that returned nothing is not remembered as done; the next call runs it again.
        if (gameEffectsConfigWindow)
            Log::Message("Post-processing effects window created");
    }
    return gameEffectsConfigWindow;
}

// ---------------------------------------------------------------- frame

void KorvanmereUI::HUDStep()
{
    if (hudSetup)
        return;
    // Until the core exists and its data path is validated, this returns with hudSetup still
    // false, so the step is tried again each frame.
    const KorvanmereCore* core = Core();
    if (!core || !core->IsPathValidated())
        return;
    // The spell icons are cut once, now that the classic pictures can be read.
    SpellIconCollection();
    if (enableHUD && hudCreator)
    {
        hud = hudCreator(uiManager);
        if (hud)
        {
            uiManager.PushWindow(hud);
            // The fade target is an optional service. It is given the HUD's parent panel, so it
            // can be set only after the HUD is made.
            if (UIServices::SetFadeTarget)
                UIServices::SetFadeTarget(hud->ParentPanel());
            Log::Message("HUD pushed to stack.");
        }
    }
    // Set even when no HUD was made. Turning on enableHUD or setting hudCreator after this frame
    // has no effect, so both must be in place before the data path is validated.
    hudSetup = true;
}

void KorvanmereUI::InstantiatePersistentWindows()
{
    // Collects the names of all unregistered types so that they are logged in one line after the
    // loop, not one line per type.
    std::string unregistered;
    const std::array<PersistentWindowEntry, persistentWindowCount>& table = PersistentWindowTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const PersistentWindowEntry& entry = table[i];
        const std::string_view name = UIWindowTypeName(entry.type);
        // Cleared before anything can fail, so a type that is unregistered, of the wrong class or
        // throwing ends as nullptr and not as the window of an earlier round.
        persistentWindows[i].reset();
        if (!UIWindowFactory::IsRegistered(entry.type))
        {
            unregistered += (unregistered.empty() ? "" : ", ") + std::string(name);
            continue;
        }
        // std::any is read back by exact type, so the manager is stored as an interface pointer; a
        // pointer to the concrete class would not match a cast to IUserInterfaceManager*. The same
        // holds for the typed empty window pointer below.
        UIWindowArgs args{std::any(static_cast<IUserInterfaceManager*>(&uiManager))};
        // The argument count follows the row: Automap gets (manager), Court gets (manager, empty
        // window), and SpellBook gets (manager, empty window, false).
        if (entry.args != PersistentArgs::Manager)
            args.emplace_back(std::shared_ptr<IUserInterfaceWindow>());
        if (entry.args == PersistentArgs::ManagerNoPreviousNotBuying)
            args.emplace_back(false);
        try
        {
            std::shared_ptr<IUserInterfaceWindow> window = UIWindowFactory::GetInstanceWithArgs(entry.type, args);
            // A registered class may replace the classic one but must still fit its type, since
            // callers of GetPersistentWindow look the window up by that type. A misfit is logged
            // and its slot stays empty.
            if (window && !UIWindowFactory::FitsType(entry.type, *window))
            {
                Log::Error(fmt::format("The {0} window class {1} is not the classic {0} window nor derived from it; "
                                       "the persistent {0} window is left out.",
                                       name, UIWindowFactory::GetWindowClass(entry.type)->name));
                continue;
            }
            persistentWindows[i] = std::move(window);
        }
        catch (const std::exception& error)
        {
            // Caught inside the loop, so one window that cannot be made does not stop the rows
            // after it.
            Log::Error(fmt::format("The persistent {0} window could not be made and is left out: {1}", name,
                                   error.what()));
        }
    }
    if (!unregistered.empty())
        Log::Message("Persistent window types without a registered class: " + unregistered);
    // Cleared before the event is raised, so a listener that calls
    // ReinstantiatePersistentWindowInstances keeps its request for the next waiting message
    // instead of having it wiped here.
    instantiatePersistentWindowInstances = false;
    onInstantiatePersistentWindowInstances.Raise();
}

void KorvanmereUI::Update()
{
    // Comes before the messages, so on the frame the data path becomes valid the HUD is on the
    // stack before that frame's messages open windows over it.
    HUDStep();

    if (uiManager.MessageCount() > 0)
    {
        // Made before any message is handled, because a handler may look for one of these windows.
        if (instantiatePersistentWindowInstances)
            InstantiatePersistentWindows();
        // The shared pointer keeps the window alive through the call, even if it pops itself off
        // the stack while answering.
        if (const std::shared_ptr<IUserInterfaceWindow> top = uiManager.TopWindowPtr())
            top->ProcessMessages();
        // The root takes one message a frame.
        ProcessMessages();
    }

    // Read again, not reused from above: the messages may have pushed or popped windows, and the
    // new top is the one to update.
    if (const std::shared_ptr<IUserInterfaceWindow> top = uiManager.TopWindowPtr())
    {
        // Copied when empty as well, which removes a custom position set in an earlier frame.
        if (Panel* panel = top->ParentPanel())
            panel->SetCustomMousePosition(customMousePosition);
        top->Update();
    }

    // Cleared after the top window's update has read them. Drawing events that follow record new
    // input for the next Update, so clearing at the start of the frame would lose those keys.
    lastCharacterTyped = 0;
    lastKeyCode = 0;
    TypedCharacters::Clear();
}

void KorvanmereUI::ProcessHotkeys(bool requested)
{
    using Status = HotkeySequence::HotkeySequenceProcessStatus;
    IUserInterfaceWindow* top = uiManager.TopWindow();
    // The focused control of the top window can claim the keyboard for itself; hotkey sequences
    // are then reported as Disabled rather than looked up.
    const BaseScreenComponent* focus = top ? top->FocusControl() : nullptr;
    const bool overridden = focus && focus->OverridesHotkeySequences();
    if (!requested)
    {
        // The outcome of this frame's processing stands for the rest of the
        // pass (a later layout or repaint event would otherwise hide a
        // handled hotkey from everyone who reads it).
        if (hotkeysProcessedFrame == Time::frameCount())
            return;
        // No key asked for processing in this frame, so an old outcome must not linger. If a key
        // is processed in frame 120, later events of frame 120 keep its outcome, and the first
        // event of frame 121 replaces it with NotFound or Disabled.
        hotkeySequenceProcessed = top && overridden ? Status::Disabled : Status::NotFound;
        return;
    }
    // Stamped whatever the outcome, so a Disabled or NotFound result is kept for the rest of the
    // frame too.
    hotkeysProcessedFrame = Time::frameCount();
    if (!top)
        hotkeySequenceProcessed = Status::NotFound;
    else if (overridden)
        hotkeySequenceProcessed = Status::Disabled;
    else if (!top->ParentPanel())
        hotkeySequenceProcessed = Status::NotFound;
    else
        hotkeySequenceProcessed = top->ParentPanel()->ProcessHotkeySequences(lastKeyModifiers);
}

void KorvanmereUI::OnDrawGui(const GuiEvent& event)
{
    Gui::SetDepth(0);
    // Read before ProcessHotkeys, which matches the sequences against these modifiers.
    lastKeyModifiers = HotkeySequence::GetKeyboardKeyModifiers();
    if (event.type == GuiEventType::KeyDown)
    {
        // Character and key are stored separately because an event may carry just one of them; the
        // absent one must not erase what an earlier event of the frame recorded.
        if (event.character != 0)
            lastCharacterTyped = event.character;
        TypedCharacters::Add(static_cast<int32_t>(event.keyCode), event.character);
        if (event.keyCode != KeyCode::None)
            lastKeyCode = static_cast<int32_t>(event.keyCode);
    }

    // The request is taken and cleared first, so one OnKeyPress leads to one round of processing,
    // and a request made during that round survives for the next event.
    const bool requested = processHotkeys;
    processHotkeys = false;
    ProcessHotkeys(requested);

    // Events other than repaint end here; keys and hotkeys are handled for all of them, but
    // painting happens on repaint alone.
    if (event.type != GuiEventType::Repaint)
        return;
    UserInterfaceRenderTarget* target = customRenderTarget.Get();
    RenderTexture* previous = nullptr;
    if (target)
    {
        // The active render texture is shared state, so it is remembered here and put back after
        // the windows are drawn; otherwise later drawing would go into the custom target.
        previous = RenderTexture::active();
        RenderTexture::SetActive(target->TargetTexture().get());
        target->Clear();
    }
    const std::shared_ptr<IUserInterfaceWindow> top = uiManager.TopWindowPtr();
    // The large HUD stays on screen under other windows; when the HUD is the
    // top window it draws once (twice would double its tints and texts).
    if (hud && KorvanmereCore::Settings().LargeHUD() && top != hud)
        hud->Draw();
    // Drawn after the large HUD, so the top window covers it where they overlap.
    if (top)
        top->Draw();
    if (target)
        RenderTexture::SetActive(previous);
}

void KorvanmereUI::OnKeyPress(int32_t keyCode, bool down)
{
    // A key coming up also replaces the key event and requests hotkey processing, but lastKeyCode
    // changes only for a key going down with a code other than 0.
    keyEvent = GuiEvent::Key(down ? GuiEventType::KeyDown : GuiEventType::KeyUp, static_cast<KeyCode>(keyCode));
    if (down && keyCode != 0)
        lastKeyCode = keyCode;
    processHotkeys = true;
}

FilterMode KorvanmereUI::FilterModeOfSetting(int32_t setting)
{
    switch (setting)
    {
    case 1:
        return FilterMode::Bilinear;
    case 2:
        return FilterMode::Trilinear;
    default:
        return FilterMode::Point;
    }
}

void KorvanmereUI::SetCustomRenderTarget(UserInterfaceRenderTarget* target) { customRenderTarget = target; }

// -------------------------------------------------------------- windows

IUserInterfaceManager* KorvanmereUI::UIManager()
{
    KorvanmereUI* root = Current();
    return root ? &root->uiManager : nullptr;
}

// Goes through Instance, so posting without a root creates one; UIManager and SetFocus use Current
// and do nothing of the kind.
void KorvanmereUI::PostMessage(const std::string& message) { Instance()->uiManager.PostMessage(message); }

void KorvanmereUI::SetFocus(BaseScreenComponent* control)
{
    KorvanmereUI* root = Current();
    if (IUserInterfaceWindow* top = root ? root->uiManager.TopWindow() : nullptr)
        top->SetFocus(control);
}

void KorvanmereUI::PopToHUD()
{
    // A null hud would match no window, leaving the loop below without a window to stop at.
    if (!enableHUD || !hud)
        return;
    // The HUD stays at the bottom (the manager never pops it).
    while (uiManager.TopWindow() && uiManager.TopWindow() != hud.get())
        uiManager.PopWindow();
}

// Gives nullptr for a type that has no row in the table, for a window that could not be made, and
// for any type before the first message has had the windows built.
std::shared_ptr<IUserInterfaceWindow> KorvanmereUI::GetPersistentWindow(UIWindowType type) const
{
    const std::array<PersistentWindowEntry, persistentWindowCount>& table = PersistentWindowTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].type == type)
            return persistentWindows[i];
    return nullptr;
}

void KorvanmereUI::RegisterPauseOptionToDropdown(std::string text, std::function<void()> action)
{
    if (IsBlank(text))
        throw std::invalid_argument("'text' cannot be null or whitespace");
    // Refused at registration, because calling an empty std::function later would throw from the
    // menu, far from the code that registered it.
    if (!action)
        throw std::invalid_argument("action");
    pauseDropdown.emplace_back(std::move(text), std::move(action));
}

std::vector<KorvanmereUI::DropdownEntry> KorvanmereUI::GetPauseOptionsDropdownItems() const
{
    std::vector<DropdownEntry> items = pauseDropdown;
    // Sorts a copy, so the registration order in pauseDropdown is kept. Texts compare by character
    // code, not by language rules: "Zoom" comes before "audio".
    std::stable_sort(items.begin(), items.end(),
                     [](const DropdownEntry& a, const DropdownEntry& b) { return a.first < b.first; });
    return items;
}

// ---------------------------------------------------------------- fonts

std::filesystem::path KorvanmereUI::FontsFolder() { return Paths::AssetsPath() / fontsFolderName; }

std::filesystem::path KorvanmereUI::ClassicFontFolder(KorvanmereFont::FontName font)
{
    // The Fonts folder serves the classic fonts it holds. One that holds
    // only scalable fonts (a "FONT0003-SDF.ttf" put there to replace the
    // distance-field font) leaves the classic font to the data folder.
    std::filesystem::path folder = FontsFolder();
    // With an error code, is_directory returns false on failure instead of throwing, so an
    // unreadable folder is treated like an absent one.
    std::error_code error;
    const bool folderExists = std::filesystem::is_directory(folder, error);
    const std::string fileName = KorvanmereFont::FontFileStem(font) + ".FNT";
    if (folderExists && CaseFreeNames::Find(folder, fileName))
        return folder;
    if (!folderExists && !fontsFolderMissingLogged)
    {
        // The folder of replacement fonts is optional: the classic fonts come from the data folder.
        Log::Message(fmt::format("Fonts directory path {0} not found. Falling back to Vessa2 folder.", folder.string()));
        fontsFolderMissingLogged = true;
    }
    // Logged for the first font found lacking only; further fonts that fall back in the same run
    // do so silently until ResetStatics clears the flag.
    if (folderExists && !fontsFolderLacksFontLogged)
    {
        Log::Message(fmt::format("Fonts directory path {0} holds no {1}: the classic fonts it lacks come from the "
                                 "Vessa2 folder.",
                                 folder.string(), fileName));
        fontsFolderLacksFontLogged = true;
    }
    const KorvanmereCore* core = Core();
    // An empty path stands for "no validated data yet" and is what the two tests below look for.
    folder = core && core->IsPathValidated() ? std::filesystem::path(core->Vessa2Path()) : std::filesystem::path();
    // Without classic data yet (the first run's setup wizard), the
    // interface's own fonts.
    const std::filesystem::path fallback = Paths::ResourcesPath() / "FallbackFonts";
    // Used only when the data path gave nothing, so the built-in fonts do not stand in for a font
    // lacking from a validated data folder.
    if (folder.empty() && std::filesystem::is_directory(fallback, error))
        folder = fallback;
    if (folder.empty())
        throw std::runtime_error(
            "KorvanmereUI could not find a valid path for fonts in StreamingAssets/Fonts or fallback Vessa2 folder.");
    return folder;
}

std::shared_ptr<KorvanmereFont> KorvanmereUI::GetFont(KorvanmereFont::FontName fontName)
{
    const int32_t index = static_cast<int32_t>(fontName);
    // The localized font wins over the cached classic one, including one given to SetFont. It is
    // looked up by the value as passed, before the mapping below, and returned without applying
    // globalFilterMode here.
    if (TextManager::HasInstance() && LocalizationStore::SelectedLocale())
    {
        const TextManager* text = TextManager::Instance();
        if (text->HasLocalizedFont(index))
            return text->GetLocalizedFont(index);
    }

    // Maps any value to a slot in range: 4 stays 4, 3 stays 3, and values such as 7 or -1 become
    // 3, so the array is not indexed out of bounds.
    const bool ownSlot = index == 0 || index == 1 || index == 2 || index == 4;
    const size_t slot = static_cast<size_t>(ownSlot ? index : 3);
    if (!fonts[slot])
    {
        // Named from the slot and not from the request, so an out-of-range request loads and
        // shares the font of slot 3.
        const auto font = static_cast<KorvanmereFont::FontName>(slot);
        fonts[slot] = std::make_shared<KorvanmereFont>(ClassicFontFolder(font), font);
    }
    // Applied on each call, so a change through SetGlobalFilterMode reaches fonts that are already
    // cached the next time they are asked for.
    fonts[slot]->SetFilterMode(globalFilterMode);
    return fonts[slot];
}

void KorvanmereUI::SetFont(KorvanmereFont::FontName fontName, std::shared_ptr<KorvanmereFont> font)
{
    const int32_t index = static_cast<int32_t>(fontName);
    // An index out of range is ignored here, while GetFont maps it to slot 3. Passing a null font
    // empties the slot, and the next GetFont that needs it loads the classic font again.
    if (index >= 0 && index < KorvanmereFont::FontCount)
        fonts[static_cast<size_t>(index)] = std::move(font);
}

// These four shortcuts go through Instance, so using one without a root creates the root; Font1 to
// Font5 need a root in hand.
std::shared_ptr<KorvanmereFont> KorvanmereUI::LargeFont() { return Instance()->GetFont(KorvanmereFont::FontName::FONT0000); }
std::shared_ptr<KorvanmereFont> KorvanmereUI::TitleFont() { return Instance()->GetFont(KorvanmereFont::FontName::FONT0001); }
std::shared_ptr<KorvanmereFont> KorvanmereUI::SmallFont() { return Instance()->GetFont(KorvanmereFont::FontName::FONT0002); }
std::shared_ptr<KorvanmereFont> KorvanmereUI::DefaultFont() { return Instance()->GetFont(KorvanmereFont::FontName::FONT0003); }

// --------------------------------------------------------------- sounds

void KorvanmereUI::PlayOneShot(const AudioClipPtr& clip)
{
    // The volume setting is read at each call, so a change applies from the next sound on. A null
    // clip or an absent source plays nothing.
    if (audioSource && clip)
        audioSource->PlayOneShot(clip, KorvanmereCore::Settings().SoundVolume());
}

void KorvanmereUI::PlayOneShot(SoundClips soundClip)
{
    if (korvanmereAudioSource)
        korvanmereAudioSource->PlayOneShot(soundClip, 0.0f, 1.0f);
}

AudioClipPtr KorvanmereUI::GetAudioClip(SoundClips soundClip)
{
    // Without the audio component the result is nullptr, which PlayOneShot for clips accepts and
    // ignores.
    return korvanmereAudioSource ? korvanmereAudioSource->GetAudioClip(static_cast<int32_t>(soundClip)) : nullptr;
}

} // namespace km
