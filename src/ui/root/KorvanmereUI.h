#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/images/KMSize.h"
#include "classic_data/text/TextFile.h"
#include "engine/Event.h"
#include "engine/audio/AudioClip.h"
#include "engine/gui/GuiEvent.h"
#include "engine/gui/ScaleMode.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/platform/Resolution.h"
#include "engine/render/TextureFormat.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/HotkeySequence.h"
#include "sound/SoundClips.h"
#include "ui/elements/AutoSizeModes.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/UIWindowType.h"
#include "ui/root/UserInterfaceManager.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {

class AudioSource;
class BaseScreenComponent;
class Button;
class Checkbox;
class HorizontalSlider;
class IMacroContextProvider;
class ISpellIconCollection;
class KorvanmereMessageBox;
class ImgFile;
class KMBitmap;
class KorvanmereAudioSource;
class KorvanmereCore;
class KorvanmereSongPlayer;
class FadeBehaviour;
class Material;
class Outline;
class Panel;
class SaveImage;
class TextBox;
class TextLabel;
class Texture;
class Texture2D;
class UserInterfaceRenderTarget;

// A colour of byte components (each divided by 255).
constexpr Color ColorOfBytes(int r, int g, int b, int a = 255)
{
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
}

// The single root of the game's interface, one component on the scene
// object "KorvanmereUI". It owns the window manager (the window stack and
// the UI message queue), pushes the HUD as the bottom window once the
// classic data folder is validated (when enableHUD is on and a HUD creator
// is set), keeps one instance of each of the 19 persistent windows made
// through the window factory, takes one UI message a frame, caches the five
// classic fonts, plays interface sounds, records the keyboard for hotkey
// sequences, and in each repaint draws the large HUD and the top window.
// It also carries the named interface colours and, as static members, the
// loaders of classic pictures and the drawing operations every element
// draws through.
//
// Per frame: HUD step; when a message waits, the persistent windows are
// made (if asked for), the top window takes what it answers and the root
// takes exactly one message (the dispatch of message names comes with the
// windows they open: until then the message is dropped); then only the top
// window is updated. Screen rectangles are top-left pixels; interface time
// is real time since start-up. Main thread only.
class KorvanmereUI : public Component
{
public:
    static constexpr const char* objectName = "KorvanmereUI";
    // After the input manager, the mouse look and the player's motors.
    static constexpr int32_t updateOrder = 50;
    static constexpr const char* fontsFolderName = "Fonts";
    static constexpr const char* parchmentBorderRCIFile = "SPOP.RCI";
    static constexpr const char* startupMovie = "ANIM0001.VID";
    static constexpr const char* deathMovie = "ANIM0012.VID";
    static constexpr int32_t persistentWindowCount = 19;
    static constexpr int32_t parchmentPieceCount = 9;

    // --- named colours (bytes / 255 unless written as fractions) ---
    static constexpr Color KorvanmereDefaultTextColor = ColorOfBytes(243, 239, 44);
    static constexpr Color KorvanmereDefaultInputTextColor = ColorOfBytes(227, 223, 0);
    static constexpr Color KorvanmereHighlightTextColor = ColorOfBytes(219, 130, 40);
    static constexpr Color KorvanmereDisabledTextColor = ColorOfBytes(128, 128, 128);
    static constexpr Color KorvanmereHighlightDisabledTextColor = ColorOfBytes(128, 128, 128);
    static constexpr Color KorvanmereAlternateHighlightTextColor = ColorOfBytes(255, 130, 40);
    static constexpr Color KorvanmereQuestionTextColor{0.698f, 0.812f, 1.0f, 1.0f};
    static constexpr Color KorvanmereAnswerTextColor = ColorOfBytes(227, 223, 0);
    static constexpr Color KorvanmereDefaultShadowColor = ColorOfBytes(93, 77, 12);
    static constexpr Color KorvanmereAlternateShadowColor1 = ColorOfBytes(44, 60, 60);
    static constexpr Color KorvanmereDefaultSelectedTextColor = ColorOfBytes(162, 36, 12);
    static constexpr Color KorvanmereBrighterSelectedTextColor = ColorOfBytes(254, 56, 18);
    static constexpr Color KorvanmereForcedEnchantmentTextColor = ColorOfBytes(186, 207, 125);
    static constexpr Color KorvanmereCoreStatDrainedTextColor = ColorOfBytes(190, 85, 24);
    static constexpr Color KorvanmereCoreStatIncreasedTextColor = ColorOfBytes(178, 207, 255);
    static constexpr Color KorvanmereDefaultTextCursorColor = ColorOfBytes(154, 134, 0, 200);
    static constexpr Color KorvanmereCoreDefaultToolTipBackgroundColor = ColorOfBytes(64, 64, 64, 210);
    static constexpr Color KorvanmereCoreDefaultToolTipTextColor = ColorOfBytes(230, 230, 200);
    static constexpr Color KorvanmereCoreDefaultCheckboxToggleColor = ColorOfBytes(146, 12, 4);
    static constexpr Color KorvanmereCoreNotImplementedColor{1.0f, 0.0f, 0.0f, 0.5f};
    static constexpr Color KorvanmerePrisonDaysUntilFreedomColor = ColorOfBytes(232, 196, 76);
    static constexpr Color KorvanmerePrisonDaysUntilFreedomShadowColor = ColorOfBytes(48, 36, 20);
    static constexpr Color KorvanmereInfoPanelTextColor = ColorOfBytes(250, 250, 220);
    static constexpr Color KorvanmereDefaultTempleAutomapColor = ColorOfBytes(69, 125, 195);
    static constexpr Color KorvanmereDefaultShopAutomapColor = ColorOfBytes(190, 85, 24);
    static constexpr Color KorvanmereDefaultTavernAutomapColor = ColorOfBytes(85, 117, 48);
    static constexpr Color KorvanmereDefaultHouseAutomapColor = ColorOfBytes(69, 60, 40);
    static constexpr Color KorvanmereDefaultMicMapInnerQoLColor = ColorOfBytes(212, 135, 208);
    static constexpr Color KorvanmereDefaultMicMapBorderQoLColor = ColorOfBytes(250, 180, 3);
    // The default text-shadow offset in native units.
    static constexpr Vector2 KorvanmereDefaultShadowPos{1.0f, 1.0f};

    // --- persistent windows ---
    // The argument list a persistent window is made with.
    enum class PersistentArgs
    {
        Manager,                   // (manager)
        ManagerAndNoPrevious,      // (manager, none)
        ManagerNoPreviousNotBuying // (manager, none, false): the spell book
    };
    struct PersistentWindowEntry
    {
        UIWindowType type;
        PersistentArgs args;
    };
    // The 19 persistent windows in the order they are made.
    static const std::array<PersistentWindowEntry, persistentWindowCount>& PersistentWindowTable();

    enum class PopupStyle : int32_t
    {
        Parchment = 0,
    };

    // --- values set on the root in the scene ---
    // Posted at start (an empty message is posted too, and dropped).
    std::string startupMessage;
    // Whether the HUD is made and pushed; off until the HUD window exists.
    bool enableHUD = false;
    // Whether the start-up and death movies play.
    bool enableVideos = true;
    // Makes the HUD window with the manager; set by the HUD's registration.
    std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager& manager)> hudCreator;

    // --- single instance ---
    // The current root; when none is known the scene is searched, and when
    // none exists a new object "KorvanmereUI" with a root is made (logged).
    static KorvanmereUI* Instance();
    // Whether a root is known (no search, no creation).
    static bool HasInstance() { return Current() != nullptr; }
    // The known root, or nullptr (no search, no creation).
    static KorvanmereUI* Current();

    // --- windows and messages ---
    km::UserInterfaceManager& UserInterfaceManager() { return uiManager; }
    const km::UserInterfaceManager& UserInterfaceManager() const { return uiManager; }
    // The current root's window manager; nullptr without a root.
    static IUserInterfaceManager* UIManager();
    // Queues a UI message on the current root's window manager.
    static void PostMessage(const std::string& message);
    // --- message boxes over the current top window, closed by a click
    //     anywhere; each returns the shown box (nullptr without a root) ---
    static std::shared_ptr<KorvanmereMessageBox> MessageBox(const std::string& message, bool wrapText = false,
                                                            IMacroContextProvider* mcp = nullptr);
    static std::shared_ptr<KorvanmereMessageBox> MessageBox(const std::vector<std::string>& rows,
                                                            IMacroContextProvider* mcp = nullptr);
    // A classic text record.
    static std::shared_ptr<KorvanmereMessageBox> MessageBox(int32_t id, IMacroContextProvider* mcp = nullptr);
    static std::shared_ptr<KorvanmereMessageBox> MessageBox(const std::vector<TextFile::Token>& tokens,
                                                            IMacroContextProvider* mcp = nullptr);
    // The box of the player's diseases and poisons over `previous`, not
    // shown, closed by a click anywhere; classic text record 18 when none.
    std::shared_ptr<KorvanmereMessageBox> CreateHealthStatusBox(std::shared_ptr<IUserInterfaceWindow> previous);

    // Gives an element the focus in the top window; nothing without one.
    static void SetFocus(BaseScreenComponent* control);
    // With the HUD enabled and made: pops windows until the HUD is on top.
    void PopToHUD();
    // The persistent windows are made again the next time a message waits.
    void ReinstantiatePersistentWindowInstances() { instantiatePersistentWindowInstances = true; }
    bool PersistentWindowsPending() const { return instantiatePersistentWindowInstances; }
    // The persistent window of a type; nullptr when none was made.
    std::shared_ptr<IUserInterfaceWindow> GetPersistentWindow(UIWindowType type) const;
    // The post-processing effects window, made with the root (through
    // UIServices::CreateGameEffectsConfigWindow) and kept for the whole run;
    // made on first use when the root started before a creator was known;
    // nullptr without one.
    std::shared_ptr<IUserInterfaceWindow> GameEffectsConfigWindow();
    // Raised after each (re-)instantiation of the persistent windows.
    Event<>& OnInstantiatePersistentWindowInstances() { return onInstantiatePersistentWindowInstances; }

    // --- the HUD ---
    // The HUD window, once pushed; nullptr before.
    IUserInterfaceWindow* KorvanmereHUD() const { return hud.get(); }
    bool HUDSetup() const { return hudSetup; }
    // HUD texts of the current root; each does nothing without a HUD. A
    // popup line (1 second by default), and classic tokens.
    static void AddHUDText(const std::string& message, float delay = 1.0f);
    static void AddHUDText(const std::vector<TextFile::Token>& tokens, float delay);
    // The same as AddHUDText(text).
    void PopupMessage(const std::string& text) { AddHUDText(text); }
    // A message in the middle of the screen for `delay` seconds.
    static void SetMidScreenText(const std::string& message, float delay = 1.5f);
    // The large HUD rebuilds the player's head picture.
    static void RefreshLargeHUDHeadTexture();

    // --- spell icons ---
    // The run's one spell icon collection, made by the windows' creator on
    // the first read and kept (also across roots); nullptr while no
    // creator is registered.
    static ISpellIconCollection* SpellIconCollection();

    // --- pause-menu entries of mods ---
    using DropdownEntry = std::pair<std::string, std::function<void()>>;
    // Throws std::invalid_argument for an empty or blank text or a missing action.
    void RegisterPauseOptionToDropdown(std::string text, std::function<void()> action);
    // The entries by text (equal texts in registration order).
    std::vector<DropdownEntry> GetPauseOptionsDropdownItems() const;

    // --- fonts ---
    // The text manager's font for the locale when it has one, else the
    // classic font, loaded once from the Fonts folder (from the classic data
    // folder when the Fonts folder is missing). A value outside 0 to 4 is
    // FONT0003. Throws std::runtime_error when there is no folder to load
    // from or the font cannot be loaded.
    std::shared_ptr<KorvanmereFont> GetFont(KorvanmereFont::FontName fontName);
    void SetFont(KorvanmereFont::FontName fontName, std::shared_ptr<KorvanmereFont> font);
    std::shared_ptr<KorvanmereFont> Font1() { return GetFont(KorvanmereFont::FontName::FONT0000); }
    std::shared_ptr<KorvanmereFont> Font2() { return GetFont(KorvanmereFont::FontName::FONT0001); }
    std::shared_ptr<KorvanmereFont> Font3() { return GetFont(KorvanmereFont::FontName::FONT0002); }
    std::shared_ptr<KorvanmereFont> Font4() { return GetFont(KorvanmereFont::FontName::FONT0003); }
    std::shared_ptr<KorvanmereFont> Font5() { return GetFont(KorvanmereFont::FontName::FONT0004); }
    static std::shared_ptr<KorvanmereFont> LargeFont();
    static std::shared_ptr<KorvanmereFont> TitleFont();
    static std::shared_ptr<KorvanmereFont> SmallFont();
    static std::shared_ptr<KorvanmereFont> DefaultFont();
    // "Fonts" under the read-only assets folder.
    static std::filesystem::path FontsFolder();

    // --- materials (made at start from the interface shaders when empty) ---
    const std::shared_ptr<Material>& PixelFontMaterial() const { return pixelFontMaterial; }
    void SetPixelFontMaterial(std::shared_ptr<Material> value) { pixelFontMaterial = std::move(value); }
    const std::shared_ptr<Material>& SDFFontMaterial() const { return sdfFontMaterial; }
    void SetSDFFontMaterial(std::shared_ptr<Material> value) { sdfFontMaterial = std::move(value); }
    const std::shared_ptr<Material>& UIBlendMaterial() const { return uiBlendMaterial; }
    void SetUIBlendMaterial(std::shared_ptr<Material> value) { uiBlendMaterial = std::move(value); }
    const std::shared_ptr<Material>& UIBlitMaterial() const { return uiBlitMaterial; }
    void SetUIBlitMaterial(std::shared_ptr<Material> value) { uiBlitMaterial = std::move(value); }

    // --- sounds ---
    km::AudioSource* AudioSource() const { return audioSource; }
    km::KorvanmereAudioSource* KorvanmereAudioSource() const { return korvanmereAudioSource; }
    km::KorvanmereSongPlayer* KorvanmereSongPlayer() const { return songPlayer; }
    // The screen fade on the root's object; nullptr without one.
    km::FadeBehaviour* FadeBehaviour() const { return fadeBehaviour; }
    // A clip once through the engine audio source at the SoundVolume setting.
    void PlayOneShot(const AudioClipPtr& clip);
    // A classic sound once through the KorvanmereAudioSource, two-dimensional.
    void PlayOneShot(SoundClips soundClip);
    AudioClipPtr GetAudioClip(SoundClips soundClip);

    // --- keyboard ---
    // A polled key went down or up: the key event becomes it, a key going
    // down (not None) becomes LastKeyCode, and hotkeys are processed in the
    // next drawing pass.
    void OnKeyPress(int32_t keyCode, bool down);
    const GuiEvent& KeyEvent() const { return keyEvent; }
    // This frame's typed character and key (0 and None when none).
    char32_t LastCharacterTyped() const { return lastCharacterTyped; }
    int32_t LastKeyCode() const { return lastKeyCode; }
    HotkeySequence::KeyModifiers LastKeyModifiers() const { return lastKeyModifiers; }
    // The outcome of hotkey processing in the last drawing pass.
    HotkeySequence::HotkeySequenceProcessStatus HotkeySequenceProcessed() const { return hotkeySequenceProcessed; }

    // --- screen ---
    // When set, the drawing pass renders into its texture instead of the screen.
    UserInterfaceRenderTarget* CustomRenderTarget() const { return customRenderTarget.Get(); }
    void SetCustomRenderTarget(UserInterfaceRenderTarget* target);
    // Copied into the top window's panel every frame.
    const std::optional<Vector2>& CustomMousePosition() const { return customMousePosition; }
    void SetCustomMousePosition(std::optional<Vector2> value) { customMousePosition = value; }
    // The part of the screen (top-left pixels) that elements without a parent
    // lay out in; none: the whole screen.
    const std::optional<Rect>& CustomScreenRect() const { return customScreenRect; }
    void SetCustomScreenRect(std::optional<Rect> value) { customScreenRect = value; }
    // The device size in landscape form (larger side first), from the first root on.
    static std::optional<Vector2Int> BaseScreenResolution() { return baseScreenResolution; }
    static void SetBaseScreenResolution(std::optional<Vector2Int> value) { baseScreenResolution = value; }
    // Applied to every interface texture and font handed out (point by default).
    km::FilterMode GlobalFilterMode() const { return globalFilterMode; }
    // A filter setting's value (0 point, 1 bilinear, 2 trilinear; others point).
    static km::FilterMode FilterModeOfSetting(int32_t setting);
    void SetGlobalFilterMode(km::FilterMode value) { globalFilterMode = value; }

    // --- other state ---
    // Real time at which an input box last closed (set at creation too).
    float TimeClosedInputMessageBox() const { return timeClosedInputMessageBox; }
    void SetTimeClosedInputMessageBox(float value) { timeClosedInputMessageBox = value; }
    bool ShowVersionText() const { return showVersionText; }
    void SetShowVersionText(bool value) { showVersionText = value; }

    // --- classic pictures (none while the content root is not ready, or
    //     for a name that leaves the data folder, a missing file or record:
    //     each of these is logged once per call, naming it) ---
    static void SetKorvanmerePopupStyle(PopupStyle style, Panel& panel);
    // The picture of an IMG file of the classic data folder (an installed
    // replacement first), and its screen offset.
    static std::shared_ptr<Texture2D> GetTextureFromImg(const std::string& name,
                                                        TextureFormat format = TextureFormat::ARGB32,
                                                        bool readOnly = false);
    static std::shared_ptr<Texture2D> GetTextureFromImg(const std::string& name, KMPosition& offset,
                                                        TextureFormat format = TextureFormat::ARGB32,
                                                        bool readOnly = false);
    // The part `subRect` (pixels from the picture's top-left) of an IMG picture.
    static std::shared_ptr<Texture2D> GetTextureFromImg(const std::string& name, const Rect& subRect,
                                                        TextureFormat format = TextureFormat::ARGB32,
                                                        bool readOnly = false);
    // The picture of an opened IMG reader (palette index 0 transparent).
    static std::shared_ptr<Texture2D> GetTextureFromImg(ImgFile& img, TextureFormat format = TextureFormat::ARGB32,
                                                        bool readOnly = false);
    static std::shared_ptr<KMBitmap> GetImgBitmap(const std::string& name);
    // A record and frame of a CIF or RCI file, and its offset.
    static std::shared_ptr<Texture2D> GetTextureFromCifRci(const std::string& name, int32_t record, int32_t frame = 0,
                                                           TextureFormat format = TextureFormat::ARGB32);
    static std::shared_ptr<Texture2D> GetTextureFromCifRci(const std::string& name, int32_t record,
                                                           KMPosition& offset, int32_t frame = 0,
                                                           TextureFormat format = TextureFormat::ARGB32);
    static std::shared_ptr<Texture2D> GetTextureFromSaveImage(SaveImage& image,
                                                              TextureFormat format = TextureFormat::ARGB32);
    // A named texture: an installed replacement, else the built-in resource.
    static std::shared_ptr<Texture2D> GetTextureFromResources(const std::string& name);
    // The same with its layout size: a replacement's declared size, else its own.
    static std::shared_ptr<Texture2D> GetTextureFromResources(const std::string& name, Vector2& size);
    // A dim x dim texture of one colour, point filtered.
    static std::shared_ptr<Texture2D> CreateSolidTexture(const Color& color, int32_t dim);

    // --- drawing (in the drawing pass only) ---
    static void DrawTexture(const Rect& rect, const Texture& texture, ScaleMode scaleMode = ScaleMode::StretchToFill,
                            bool alphaBlend = true);
    static void DrawTexture(const Rect& rect, const Texture& texture, ScaleMode scaleMode, bool alphaBlend,
                            const Color& color);
    static void DrawTextureWithTexCoords(const Rect& rect, const Texture& texture, const Rect& texCoords,
                                         bool alphaBlend = true);
    static void DrawTextureWithTexCoords(const Rect& rect, const Texture& texture, const Rect& texCoords,
                                         bool alphaBlend, const Color& color);
    // Screen and source rectangles for a picture of aspect `imageAspect`;
    // false for a mode outside the three.
    static bool CalculateScaledTextureRects(const Rect& rect, ScaleMode scaleMode, float imageAspect,
                                            Rect& screenRect, Rect& sourceRect);
    // Each channel less 0.5: the half-offset tint form of some texture draws.
    static Color ModulateColor(const Color& color);

    // --- element builders ---
    // Each makes an element with the game's usual settings, adds it to
    // `panel` when one is given and returns it. Positions and sizes are in
    // native units of that panel.
    // A panel at the rectangle, auto-size None.
    static std::shared_ptr<Panel> AddPanel(const Rect& rect, Panel* panel = nullptr);
    // A panel of the auto-size mode, without position or size.
    static std::shared_ptr<Panel> AddPanel(Panel* panel, AutoSizeModes autoSizeMode);
    static std::shared_ptr<Button> AddButton(Vector2 position, Vector2 size, Panel* panel = nullptr);
    static std::shared_ptr<Button> AddButton(const Rect& rect, Panel* panel = nullptr);
    // With the UI message a click posts.
    static std::shared_ptr<Button> AddButton(Vector2 position, Vector2 size, const std::string& clickMessage,
                                             Panel* panel = nullptr);
    // With the UI messages a click and a double click post.
    static std::shared_ptr<Button> AddButton(Vector2 position, Vector2 size, const std::string& clickMessage,
                                             const std::string& doubleClickMessage, Panel* panel = nullptr);
    // Keys act on the button in two steps: the key going down runs `onPress`
    // and arms it, the key coming up while armed disarms it and runs
    // `onRelease` (so the release of a key pressed elsewhere does nothing).
    static void ActOnKeyRelease(Button& button, bool& armed, std::function<void()> onPress,
                                std::function<void()> onRelease);
    // An outlined button with its text centred, without shadow.
    static std::shared_ptr<Button> AddTextButton(const Rect& rect, const std::string& text, Panel* panel = nullptr);
    // Size (2, 2) until its first update sizes it; tinted white.
    static std::shared_ptr<Checkbox> AddCheckbox(Vector2 position, bool isChecked, Panel* panel = nullptr);
    // Auto-size None.
    static std::shared_ptr<TextLabel> AddTextLabel(std::shared_ptr<KorvanmereFont> font, Vector2 position,
                                                   const std::string& text, Panel* panel = nullptr);
    // An empty label in the default font, the default text colour over the
    // first alternate shadow colour.
    static std::shared_ptr<TextLabel> AddDefaultShadowedTextLabel(Vector2 position, Panel* panel = nullptr);
    // Text offset 2; the maximum characters as given (0 too).
    static std::shared_ptr<TextBox> AddTextBox(const Rect& rect, const std::string& defaultText,
                                               Panel* panel = nullptr, int32_t maxCharacters = 31,
                                               std::shared_ptr<KorvanmereFont> font = nullptr);
    // Fixed size, outlined, taking the focus on a click; the maximum
    // characters only when above 0 (else the text box's own).
    static std::shared_ptr<TextBox> AddTextBoxWithFocus(const Rect& rect, const std::string& defaultText,
                                                        Panel* panel = nullptr, int32_t maxCharacters = -1,
                                                        std::shared_ptr<KorvanmereFont> font = nullptr);
    // Auto-size None.
    static std::shared_ptr<Outline> AddOutline(const Rect& rect, const Color& color, Panel* panel = nullptr);
    // Sets the slider's range and makes its indicator (SetIndicator).
    using SliderIndicatorSetter = std::function<void(HorizontalSlider& slider)>;
    // AddSlider 80 units long.
    static std::shared_ptr<HorizontalSlider> AddSlider(Vector2 position, const SliderIndicatorSetter& setIndicator,
                                                       float textScale = 1.0f, Panel* panel = nullptr);
    // A slider `length` x 4 units showing 20 units, on a faint grey track,
    // its thumb tinted (153, 153, 0) as components; `setIndicator` gives it
    // its range, and its indicator then sits 2 units right of the track in
    // white at `textScale`, aligned right, without shadow. Throws
    // std::invalid_argument when `setIndicator` leaves it without one.
    static std::shared_ptr<HorizontalSlider> AddSlider(Vector2 position, int32_t length,
                                                       const SliderIndicatorSetter& setIndicator, float textScale,
                                                       Panel* panel = nullptr);
    // A 40 x 6 outlined button of the colour whose click pushes a colour
    // picker (made through UIServices::CreateColorPicker) on `uiManager`
    // (the root's when none), over `previous`. Without a picker registered
    // the click opens nothing and logs that once.
    static std::shared_ptr<Button> AddColorPicker(Vector2 position, Color32 color, IUserInterfaceManager* uiManager,
                                                  std::shared_ptr<IUserInterfaceWindow> previous,
                                                  Panel* panel = nullptr);

    // --- resolutions ---
    // Mobile platforms: MobileResolutions(BaseScreenResolution()); elsewhere
    // the platform's full-screen list with repeated sizes removed.
    static std::vector<Resolution> GetDistinctResolutions();
    // Ten sizes from the base size (1920 x 1080 without one) down to height
    // 360 at the same aspect, refresh rate 0.
    static std::vector<Resolution> MobileResolutions(std::optional<Vector2Int> baseResolution);
    // Of consecutive entries of one size only the last stays.
    static std::vector<Resolution> DistinctResolutions(const std::vector<Resolution>& resolutions);
    // Each component truncated from a + (b - a) x t, t clamped to 0..1.
    static Vector2Int LerpVector2Int(Vector2Int a, Vector2Int b, float t);

    // Forgets the statics: instance, base resolution, parchment textures,
    // the dialog shortcuts, the once-only messages (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDrawGui(const GuiEvent& event) override;
    void OnDestroy() override;

private:
    // The folder a classic font is read from: the Fonts folder when it
    // holds the font's file, else the validated classic data folder, else
    // the interface's own fonts; throws when there is none.
    static std::filesystem::path ClassicFontFolder(KorvanmereFont::FontName font);

    void HUDStep();
    void InstantiatePersistentWindows();
    // Takes one message and acts on it (the dispatch table of UI messages).
    void ProcessMessages();
    void InitGame(const std::string& video);
    void DisplayStatusInfo();
    bool GiveOffer();
    void PushPersistent(UIWindowType type, const char* message);
    void PushMade(std::shared_ptr<IUserInterfaceWindow> window, std::string_view what);
    void TravelRequest();
    void RestRequest();
    void TransportRequest();
    void AutomapRequest();
    void SpellBookRequest();
    void UseMagicItemRequest();
    void ProcessHotkeys(bool requested);
    static bool LoadParchmentTextures();
    static void ResetParchmentTextures();

    km::UserInterfaceManager uiManager;
    std::shared_ptr<IUserInterfaceWindow> hud;
    std::shared_ptr<IUserInterfaceWindow> gameEffectsConfigWindow;
    bool hudSetup = false;
    std::array<std::shared_ptr<IUserInterfaceWindow>, persistentWindowCount> persistentWindows;
    bool instantiatePersistentWindowInstances = true;
    Event<> onInstantiatePersistentWindowInstances;
    std::array<std::shared_ptr<KorvanmereFont>, KorvanmereFont::FontCount> fonts;
    std::shared_ptr<Material> pixelFontMaterial, sdfFontMaterial, uiBlendMaterial, uiBlitMaterial;
    km::AudioSource* audioSource = nullptr;
    km::KorvanmereAudioSource* korvanmereAudioSource = nullptr;
    km::KorvanmereSongPlayer* songPlayer = nullptr;
    km::FadeBehaviour* fadeBehaviour = nullptr;
    KorvanmereCore* korvanmereCore = nullptr;
    Handle<UserInterfaceRenderTarget> customRenderTarget;
    std::optional<Vector2> customMousePosition;
    std::optional<Rect> customScreenRect;
    km::FilterMode globalFilterMode = km::FilterMode::Point;
    GuiEvent keyEvent;
    char32_t lastCharacterTyped = 0;
    int32_t lastKeyCode = 0;
    HotkeySequence::KeyModifiers lastKeyModifiers = HotkeySequence::KeyModifiers::None;
    bool processHotkeys = false;
    int32_t hotkeysProcessedFrame = -1;
    HotkeySequence::HotkeySequenceProcessStatus hotkeySequenceProcessed =
        HotkeySequence::HotkeySequenceProcessStatus::NotFound;
    float timeClosedInputMessageBox = 0.0f;
    std::vector<DropdownEntry> pauseDropdown;
    bool showVersionText = false;

    static inline std::optional<Vector2Int> baseScreenResolution;
    static inline bool colorPickerMissingLogged = false;
    static inline std::shared_ptr<ISpellIconCollection> spellIconCollection;
};

} // namespace km
