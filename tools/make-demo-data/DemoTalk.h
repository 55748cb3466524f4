#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The conversation's records of TEXT.RSC: greetings, the player's questions,
// the answers, organization notes, work, regional answers and oaths.
void AddTalkTexts(fixtures::TextRscWriter& text);
// The rumour mill's records: the region update's rumours, news and notices.
void AddRumorTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
