#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class IUserInterfaceManager;
class IUserInterfaceWindow;
class KorvanmereMessageBox;
class Panel;
class Texture2D;

// What the creation windows share: the top window as the stack holds it,
// the classic texts, the background pictures and the Yes/No box.
namespace CreationSupport {

using Tokens = std::vector<TextFile::Token>;

// The manager's top window as a shared pointer (nullptr for none).
std::shared_ptr<IUserInterfaceWindow> TopWindowPtr(IUserInterfaceManager* manager);
// The content root's tokens of a classic text record (localized first); empty when missing.
Tokens RscTokens(int32_t id);
// A localized RSC string by key; empty when missing.
Tokens RscTokens(const std::string& key);
// The text of a key of the Internal collection.
std::string InternalText(const std::string& key);
// A read-only 32-bit texture of a classic IMG picture; throws
// std::runtime_error("<windowClass>: Could not load native texture.") when
// none comes back.
std::shared_ptr<Texture2D> LoadNativeTexture(const std::string& imgName, const char* windowClass);
// A box over `previous` (text wrapping off, default position) with the
// tokens, macros expanded without context, and the buttons Yes then No,
// neither default; No carries the click sound. Not pushed.
std::shared_ptr<KorvanmereMessageBox> YesNoBox(IUserInterfaceManager* manager,
                                               std::shared_ptr<IUserInterfaceWindow> previous, const Tokens& tokens);
// The panel of a two-button choice picture: sized as the classic picture
// (a replacement keeps that size in native units), centred both ways in
// `nativePanel`, the picture stretched over it.
std::shared_ptr<Panel> AddChoicePanel(Panel& nativePanel, const std::shared_ptr<Texture2D>& texture,
                                      const std::string& imgName);
// The classic data folder ("" without a content root).
std::string DataFolder();

} // namespace CreationSupport

} // namespace km
