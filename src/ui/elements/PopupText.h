#pragma once

#include "classic_data/text/TextFile.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace km {

class TextLabel;

// The HUD's stack of short messages at the top of the play view: every
// line that activation, quests and the rules post as HUD text. Each line
// is a label in the UI root's default font, centred in the popup text's
// own parent (where the lines are laid out; they are not the panel's
// children). The oldest line stays for its delay, then slides up and out
// over one second while the others follow, fading as it rises so that it
// is gone before it would reach the top edge (a line cut by the edge reads
// as a fault); with more than seven lines
// waiting the queue drains faster, ((waiting - 7) x 0.8 + 1) times real
// speed. At most eight lines are drawn: seven and the one coming in while
// the top one leaves. The clock is the scaled frame time, so the lines
// stay while the game is paused. Every line added also goes to the
// player's notebook (UIServices::AddNotebookMessage; dropped while nothing
// is registered), drawn or not. Main thread only.
class PopupText : public Panel
{
public:
    // The gap between two lines, in native units.
    static constexpr float textSpacing = 1.0f;
    // Seconds the slide of the oldest line takes, and the next line's default wait.
    static constexpr float popDelay = 1.0f;
    // Lines counted as visible; more drain faster.
    static constexpr int32_t maxRows = 7;
    static constexpr float rubberbandFactor = 0.8f;
    // Where the first line's top is, in the parent's native units.
    static constexpr float topPosition = 4.0f;

    PopupText();
    ~PopupText() override;

    // Adds one line that waits at least `delayInSeconds` once it is the
    // oldest. A line added while the oldest waits lengthens that wait to
    // the new delay; one added while the oldest slides out lengthens the
    // wait of the line that comes next.
    void AddText(const std::string& text, float delayInSeconds = popDelay);
    // Each text line of classic tokens with the same delay; nothing when
    // the tokens hold no text.
    void AddText(const std::vector<TextFile::Token>& tokens, float delayInSeconds = popDelay);

    // The panel's own update, then the queue's clock.
    void Update() override;
    // The panel, then the first eight lines from the top down.
    void Draw() override;

    // --- state, for the HUD and tests ---
    // The lines waiting, oldest first.
    const std::deque<std::shared_ptr<TextLabel>>& TextRows() const { return textRows; }
    // The oldest line's remaining wait; below 0 while it slides out.
    float Timer() const { return timer; }
    float NextPopDelay() const { return nextPopDelay; }

private:
    // The oldest line while it slides out, its top at `y`.
    void DrawLeaving(TextLabel& label, float y);

    std::deque<std::shared_ptr<TextLabel>> textRows;
    float timer = 0.0f;
    float nextPopDelay = popDelay;
};

} // namespace km
