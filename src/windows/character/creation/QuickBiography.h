#pragma once

#include <cstdint>
#include <memory>

namespace km {

class BiogFile;
class IUserInterfaceManager;
class IUserInterfaceWindow;
class KorvanmereMessageBox;
struct CharacterDocument;

// The biography answered at random, when the player skips the questions.
namespace QuickBiography {

// Picks one answer of every question uniformly with a generator seeded by
// `milliseconds` (0 to 999, the local clock's millisecond part) and adds
// its effect lines; then sums the reputation changes. The same millisecond
// gives the same answers for the same file.
void AnswerAtRandom(BiogFile& file, int32_t milliseconds);

// The whole quick route for the document: reads its biography file, answers
// it at random, shows TEXT.RSC 35 (macros from the file, no buttons, closed
// by a click) over `previous`, and sets the document's biography effects
// and backstory. Returns the shown box: the wizard goes on when it closes.
std::shared_ptr<KorvanmereMessageBox> Run(CharacterDocument& document, int32_t milliseconds,
                                          IUserInterfaceManager* manager,
                                          std::shared_ptr<IUserInterfaceWindow> previous);

} // namespace QuickBiography

} // namespace km
