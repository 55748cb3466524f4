/*
 * Plays a vorai's animation and pages its words over it, then waits for an answer or closes on a
 * click. Setup builds the elements, loads the tokens and shows the first chunk; clicks then call
 * NextChunk until lastChunk is set. If no answer has been given by then, the click handler comes
 * off and Update polls ReadAnswer, until AcceptQuest or RefuseQuest swaps in the reply through
 * ReplaceText and paging starts again. The pair lastChunk and answerGiven decides what a click or
 * an update does.
 */
#include "windows/services/popups/KorvanmereVoraiSummonedWindow.h"

#include "engine/input/Input.h"
#include "player/HotkeySequence.h"
#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "text/macros/MacroHelper.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextCursor.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/movies/FLCPlayer.h"
#include "ui/root/KorvanmereShortcut.h"
#include "windows/services/popups/ServicePopupSupport.h"

#include <algorithm>
#include <cctype>

namespace km {

namespace {

using Token = TextFile::Token;

// The quest's message, a random variant with the quest's macros expanded;
// none without the message.
std::vector<Token> QuestMessage(Quest* quest, int32_t id)
{
    // A null quest gives the same empty list as a missing message; NextChunk then shows only new
    // lines and counts that as the last chunk.
    Message* message = quest ? quest->GetMessage(id) : nullptr;
    return message ? message->GetTextTokens(-1, true) : std::vector<Token>{};
}

} // namespace

KorvanmereVoraiSummonedWindow::KorvanmereVoraiSummonedWindow(IUserInterfaceManager* uiManager, VoraiData vorai,
                                                             QuestCarrier quest)
    : KorvanmereBaseWindow(uiManager), voraiSummoned(std::move(vorai))
{
    // Moving out of the shared carrier leaves null in it, so this window becomes the quest's only
    // owner and other holders of the carrier find nothing.
    if (quest)
        voraiQuest = std::move(*quest);
}

// answerGiven starts true, so NextChunk never opens the question, ReadAnswer is never reached, and
// clicks lead straight to closing.
KorvanmereVoraiSummonedWindow::KorvanmereVoraiSummonedWindow(IUserInterfaceManager* uiManager, VoraiData vorai,
                                                             int32_t textId, IMacroContextProvider* mcp)
    : KorvanmereBaseWindow(uiManager), voraiSummoned(std::move(vorai)), textId(textId), mcp(mcp), answerGiven(true)
{
}

KorvanmereVoraiSummonedWindow::~KorvanmereVoraiSummonedWindow()
{
    // A quest never accepted goes with the window.
    if (voraiQuest)
        voraiQuest->Dispose();
}

void KorvanmereVoraiSummonedWindow::Setup()
{
    playerPanel = std::make_shared<FLCPlayer>();
    playerPanel->SetSize(Vector2(320.0f, 200.0f));
    playerPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    playerPanel->SetBottomMargin(13);
    nativePanel->Components().Add(playerPanel);
    playerPanel->Load(voraiSummoned.vidFile);
    if (playerPanel->FLCFile().ReadyToPlay())
        playerPanel->Start();

    label = std::make_shared<MultiFormatTextLabel>();
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Bottom);
    label->SetExtraLeading(3);
    playerPanel->Components().Add(label);
    // The handler goes on before the first NextChunk, which takes it off again when the whole
    // offer fits in one chunk.
    AddClickHandler();

    textCursor = std::make_shared<TextCursor>();
    textCursor->SetEnabled(false);
    playerPanel->Components().Add(textCursor);
    textBox = std::make_shared<TextBox>();
    textBox->SetEnabled(false);
    playerPanel->Components().Add(textBox);

    if (voraiQuest)
        messageTokens = QuestMessage(voraiQuest.get(), 1000);
    else
    {
        messageTokens = ServicePopupSupport::RecordTokens(textId);
        MacroHelper::ExpandMacros(messageTokens, mcp);
    }
    idx = 0;
    NextChunk();
}

void KorvanmereVoraiSummonedWindow::AddClickHandler()
{
    // Both Setup and ReplaceText come here; a second handler would make one click skip a chunk.
    if (clickHandler || !playerPanel)
        return;
    clickHandler =
        playerPanel->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { PlayerPanel_OnMouseClick(); });
}

void KorvanmereVoraiSummonedWindow::RemoveClickHandler()
{
    if (clickHandler && playerPanel)
        playerPanel->OnMouseClick.Remove(*clickHandler);
    clickHandler.reset();
}

void KorvanmereVoraiSummonedWindow::NextChunk()
{
    // Places not filled stay new lines.
    chunk.assign(TokensPerChunk, Token(TextFile::Formatting::NewLine));
    const int32_t total = static_cast<int32_t>(messageTokens.size());
    const int32_t copied = std::clamp(total - idx, 0, TokensPerChunk);
    std::copy_n(messageTokens.begin() + idx, copied, chunk.begin());
    // With 20 tokens the chunks copy 8, 8 and 4, and the short one is last. With 16, the second
    // copy reaches 8 + 8 = 16 and is last too, so no blank chunk follows.
    lastChunk = copied < TokensPerChunk || idx + copied >= total;
    if (lastChunk && !answerGiven)
    {
        // While the question stands, clicks on the panel must neither page nor close; ReplaceText
        // puts the handler back.
        RemoveClickHandler();
        textCursor->SetPosition(Vector2(310.0f, 190.0f));
        textCursor->SetEnabled(true);
        textCursor->BlinkOn();
    }
    idx += TokensPerChunk;
    label->SetText(chunk);
}

void KorvanmereVoraiSummonedWindow::PlayerPanel_OnMouseClick()
{
    if (!lastChunk)
        NextChunk();
    else if (answerGiven)
        CloseWindow();
}

void KorvanmereVoraiSummonedWindow::Update()
{
    KorvanmereBaseWindow::Update();
    if (!IsSetup() || !lastChunk || answerGiven)
        return;
    ReadAnswer();
}

void KorvanmereVoraiSummonedWindow::ReadAnswer()
{
    if (Input::GetMouseButtonUp(0))
    {
        const Rect screen = nativePanel->Rectangle();
        const Vector2 cursor = textCursor->Position();
        const Vector3 pointer = Input::mousePosition();
        // The pointer's y grows upward and the cursor's downward, hence the 1 - y/200. On a 1600 x
        // 1000 panel at the origin the cursor (310, 190) gives y below 50 + 20 = 70 and x above
        // 1550 - 200 = 1350.
        if (pointer.y < screen.y + screen.height * (1.0f - cursor.y / 200.0f) + 20.0f &&
            pointer.x > screen.x + screen.width * cursor.x / 320.0f - 200.0f)
            if (TouchscreenKeyboardManager* keyboard = TouchscreenKeyboardManager::Instance())
                keyboard->ToggleKeyboardOn(textBox.get());
    }
    // Without an on-screen keyboard the system's text input types the answer.
    if (!TouchscreenKeyboardManager::Instance() && !Input::inputString().empty())
        textBox->SetText(textBox->Text() + Input::inputString());

    std::string typed = textBox->Text();
    std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char c) { return std::tolower(c); });
    // The letter may stand anywhere in the text and "y" is tested first, so "any" accepts.
    if (typed.find('y') != std::string::npos)
        AcceptQuest();
    else if (typed.find('n') != std::string::npos)
        RefuseQuest();
    else
    {
        const HotkeySequence::KeyModifiers modifiers = HotkeySequence::GetKeyboardKeyModifiers();
        if (KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::Yes).IsUpWith(modifiers))
            AcceptQuest();
        else if (KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::No).IsUpWith(modifiers))
            RefuseQuest();
    }
}

// answerGiven has to be set before NextChunk, or a one-chunk reply would be taken for a new
// question and lose its click handler.
void KorvanmereVoraiSummonedWindow::ReplaceText(int32_t messageId)
{
    lastChunk = false;
    textCursor->SetEnabled(false);
    answerGiven = true;
    idx = 0;
    messageTokens = QuestMessage(voraiQuest.get(), messageId);
    AddClickHandler();
    NextChunk();
}

void KorvanmereVoraiSummonedWindow::AcceptQuest()
{
    if (!IsSetup() || answerGiven)
        return;
    // The reply is read from voraiQuest, so this must come before the quest is handed to the quest
    // machine. Without a machine the quest stays here and the destructor disposes of it.
    ReplaceText(1002);
    if (voraiQuest && QuestMachine::HasInstance())
        QuestMachine::Instance()->StartQuest(std::move(voraiQuest));
}

void KorvanmereVoraiSummonedWindow::RefuseQuest()
{
    if (!IsSetup() || answerGiven)
        return;
    ReplaceText(1001);
    KorvanmereQuestPopupWindow::SpawnVoraicFoes(3, 5, 8.0f);
}

} // namespace km
