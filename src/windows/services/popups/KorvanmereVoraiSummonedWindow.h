#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/Event.h"
#include "ui/windows/KorvanmereBaseWindow.h"
#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

#include <memory>
#include <optional>
#include <vector>

namespace km {

class FLCPlayer;
class IMacroContextProvider;
class MultiFormatTextLabel;
class Quest;
class TextBox;
class TextCursor;

// The summoned vorai: its animation fills the screen and its words run
// beneath it eight tokens at a time, a click showing the next eight. A
// first summoning ends in a question: the blinking cursor waits for a yes
// (the Yes key, or typed text holding "y") or a no (the No key, or "n");
// yes shows the quest's message 1002 and starts the quest, no shows 1001
// and brings 3 to 5 voraic foes. A vorai summoned before only speaks
// (record 482) and a click on its last words closes the window. Typed text
// comes from the on-screen keyboard where there is one, else from the
// system's text input. Main thread only.
class KorvanmereVoraiSummonedWindow : public KorvanmereBaseWindow
{
public:
    using VoraiData = KorvanmereQuestPopupWindow::VoraiData;
    using Tokens = std::vector<TextFile::Token>;
    // The quest handed over through the window factory's copyable
    // arguments; the window takes it out of the carrier.
    using QuestCarrier = std::shared_ptr<std::unique_ptr<Quest>>;

    static constexpr int32_t TokensPerChunk = 8;

    // A first summoning: the quest's offer, awaiting the answer.
    KorvanmereVoraiSummonedWindow(IUserInterfaceManager* uiManager, VoraiData vorai, QuestCarrier quest);
    // A vorai summoned before: record `textId` with the context's macros.
    KorvanmereVoraiSummonedWindow(IUserInterfaceManager* uiManager, VoraiData vorai, int32_t textId,
                                  IMacroContextProvider* mcp);
    ~KorvanmereVoraiSummonedWindow() override;

    void Update() override;
    // Before the last chunk: the next; on the last after the answer: close.
    void PlayerPanel_OnMouseClick();
    void AcceptQuest();
    void RefuseQuest();

    // Keeps a window alive as long as this one (the macro context's owner).
    void KeepAlive(std::shared_ptr<IUserInterfaceWindow> window) { keptAlive = std::move(window); }

    // --- state ---
    const VoraiData& VoraiSummoned() const { return voraiSummoned; }
    Quest* VoraiQuest() const { return voraiQuest.get(); }
    const Tokens& MessageTokens() const { return messageTokens; }
    const Tokens& Chunk() const { return chunk; }
    int32_t Index() const { return idx; }
    bool LastChunk() const { return lastChunk; }
    bool AnswerGiven() const { return answerGiven; }
    FLCPlayer* PlayerPanel() const { return playerPanel.get(); }
    TextCursor* Cursor() const { return textCursor.get(); }
    TextBox* HiddenTextBox() const { return textBox.get(); }

protected:
    void Setup() override;

private:
    void NextChunk();
    void ReplaceText(int32_t messageId);
    void AddClickHandler();
    void RemoveClickHandler();
    void ReadAnswer();

    VoraiData voraiSummoned;
    std::unique_ptr<Quest> voraiQuest;
    int32_t textId = 0;
    IMacroContextProvider* mcp = nullptr;
    Tokens messageTokens;
    Tokens chunk;
    int32_t idx = 0;
    bool lastChunk = false;
    bool answerGiven = false;
    std::shared_ptr<FLCPlayer> playerPanel;
    std::shared_ptr<MultiFormatTextLabel> label;
    std::shared_ptr<TextCursor> textCursor;
    std::shared_ptr<TextBox> textBox;
    std::optional<uint64_t> clickHandler;
    std::shared_ptr<IUserInterfaceWindow> keptAlive;
};

} // namespace km
