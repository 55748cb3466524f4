#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// Harrowgate's bank block (used by no other town) holds the Mages Guild's
// hall, of the guild's faction, in place of a house.
inline constexpr const char* kGuildHallBlock = "BANKAA04.RMB";
inline constexpr int kGuildHallFaction = 40;

// The guilds' messages in TEXT.RSC: joining, promotions, demotion and
// expulsion, the temples' blessings and names, the knightly orders' gifts
// and the court's bribes (the empty affiliations box, 19, comes with the
// sheet's texts). Records with variants hold two, so a random pick always
// has a choice.
void AddGuildTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
