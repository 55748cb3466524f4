#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The bank's answers in TEXT.RSC (282 to 299), with the amount "%a" and the
// largest loan "%ml".
void AddBankTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
