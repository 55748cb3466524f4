#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The classic texts of the rest, court and prison windows in TEXT.RSC:
// camping in town (17), too many hours (26), the rest's endings (349, 350,
// 353) and the trial (8050, 8055, 8060, 8062 to 8064; the guilds' help in
// court, 550 and 551, comes with the guilds' texts).
void AddRestTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
