#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/math/Rect.h"
#include "sound/SoundClips.h"
#include "ui/root/KorvanmereShortcut.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class IMacroContextProvider;
class IUserInterfaceWindow;
class KorvanmereMessageBox;
class Panel;
class PlayerEntity;

// What the service popups and service windows share: the click sound, the
// top window as a shared pointer, texts of the Internal collection and of
// the classic text file, the 130-unit-wide panel of a counter popup and
// its buttons with their dialog shortcuts and keyboard twins.
namespace ServicePopupSupport {

using Tokens = std::vector<TextFile::Token>;

// The classic button click through the UI root (nothing without one).
void PlayClick();
// A classic sound once through the UI root (nothing without one).
void Play(SoundClips clip);
// The window on top of the UI root's stack; nullptr without a root.
std::shared_ptr<IUserInterfaceWindow> TopWindow();
// A text of the Internal collection (the key itself without a text manager).
std::string InternalText(const std::string& key);
// A random variant of a classic text record; empty when it is missing.
Tokens RandomTokens(int32_t recordId);
// The whole classic text record; empty when it is missing.
Tokens RecordTokens(int32_t recordId);
// The game's player entity; nullptr outside a game.
PlayerEntity* Player();
// The current classic time in game minutes (0 without a content root).
uint32_t ClassicMinutes();

// A click-to-close box over `previous` (the top window when none) with the
// tokens and macros from the context; shown at once and returned.
std::shared_ptr<KorvanmereMessageBox> ShowTokens(const Tokens& tokens, IMacroContextProvider* mcp = nullptr,
                                                 std::shared_ptr<IUserInterfaceWindow> previous = nullptr);

// A counter popup's panel: `width` x `height` at (0, 50), centred in the
// native panel, showing the IMG picture when it loads.
std::shared_ptr<Panel> AddPopupPanel(Panel& nativePanel, float width, float height, const std::string& imgName);

// A button on the popup's panel: a mouse click plays the click sound and
// acts; the shortcut clicks it like the mouse. With `twin` set, keys act in
// two steps: down plays the sound and arms `armed`, up with it armed
// disarms it and acts.
std::shared_ptr<Button> AddPopupButton(const Rect& rect, Panel& panel, KorvanmereShortcut::Buttons shortcut,
                                       bool* armed, std::function<void()> action);

} // namespace ServicePopupSupport

} // namespace km

namespace km {

class IGuild;
class KorvanmereCoreItem;

namespace ServicePopupSupport {

// Makes a trade window in the mode (as an int of
// KorvanmereTradeWindow::WindowModes) over `previous` through the window
// factory, gives it the merchant's stock when one is given, and pushes it.
// False when no window could be made.
bool PushTradeWindow(std::shared_ptr<IUserInterfaceWindow> previous, int32_t mode, IGuild* guild = nullptr,
                     const std::vector<std::shared_ptr<KorvanmereCoreItem>>* stock = nullptr);
// Makes a window of the type with (manager, previous) and pushes it.
bool PushWindowOfType(int32_t windowType, std::shared_ptr<IUserInterfaceWindow> previous);

} // namespace ServicePopupSupport

} // namespace km
