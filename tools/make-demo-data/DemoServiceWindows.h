#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The service windows' classic texts in TEXT.RSC: training (8, 4022, 4023,
// 5221), no disease (30), no ingredients (34), healed (350), the
// spymaster (402), restored attributes (403), magicka (465), no quest
// (600), donations (702, 703), too low a rank (3100) and the item maker
// (1650-1653, 1657, 1658).
void AddServiceWindowTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
