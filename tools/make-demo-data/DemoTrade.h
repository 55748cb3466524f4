#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The character sheet's text in TEXT.RSC that the shared texts lack: no
// guild (19).
void AddTradeTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
