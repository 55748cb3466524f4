#pragma once

#include "classic_data/text/TextFile.h"
#include "quests/QuestLogMessage.h"
#include "sound/SoundClips.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/MessageBoxButtons.h"
#include "windows/services/reading/JournalDisplay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class KorvanmereInputMessageBox;
class KorvanmereMessageBox;
class MultiFormatTextLabel;
class Panel;
class PlayerNotebook;
class TextLabel;

// The player's logbook on the classic journal screen: four pages leafed
// through with the dialog button (the active quests' log messages, the
// finished quests, the notebook's notes, the last messages shown), one
// entry after another from the entry at the top of the page. A left click
// on a note or finished-quest entry offers to move it (the next click picks
// the place), a right click to remove it; a click on the title or on the gap
// below an entry of the notebook page writes a new note there; a click on
// an active quest's message offers to find the place it names last on the
// travel map. Every row of the page maps to its entry (entryLineMap), the
// gap row below the k-th shown entry of a list page to -k. A line wider
// than the page wraps by words into as many rows, and a page holds no more
// rows than its height does in the page's font.
// Made once by the UI root (window type QuestJournal). Main thread only.
class KorvanmereQuestJournalWindow : public KorvanmerePopupWindow
{
public:
    using Token = TextFile::Token;
    using Tokens = std::vector<Token>;

    // --- constants ---
    static constexpr const char* nativeImgName = "LGBK00I0.IMG";
    static constexpr SoundClips openJournal = SoundClips::OpenBook;
    static constexpr SoundClips editNotebook = SoundClips::PageTurn;
    static constexpr int32_t NULLINT = -1;
    static constexpr int32_t maxLinesQuests = 20;
    static constexpr int32_t maxLinesSmall = 28;
    static constexpr float textScaleSmall = 0.8f;
    static constexpr int32_t maxNoteCharacters = 70;
    // The page's text area in native units.
    static constexpr int32_t pageWidth = 238;
    static constexpr int32_t pageHeight = 138;

    explicit KorvanmereQuestJournalWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereQuestJournalWindow() override;

    // --- the page ---
    JournalDisplay DisplayMode() const { return displayMode; }
    void SetDisplayMode(JournalDisplay value) { displayMode = value; }
    int32_t CurrentMessageIndex() const { return currentMessageIndex; }
    int32_t MessageCount() const { return messageCount; }
    const std::vector<int32_t>& EntryLineMap() const { return entryLineMap; }
    int32_t SelectedEntry() const { return selectedEntry; }
    const std::vector<QuestLogMessage>& QuestMessages() const { return questMessages; }
    const std::optional<QuestPlaceSite>& FindPlaceSite() const { return findPlace; }
    MultiFormatTextLabel* QuestLogLabel() const { return questLogLabel.get(); }
    TextLabel* TitleLabel() const { return titleLabel.get(); }
    Panel* TitlePanel() const { return titlePanel.get(); }
    Button* DialogButton() const { return dialogButton.get(); }
    Button* UpArrowButton() const { return upArrowButton.get(); }
    Button* DownArrowButton() const { return downArrowButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }

    // The note (Notebook page) or finished-quest entry (FinshedQuests page)
    // of that index; nullptr past the end and on the other pages.
    const Tokens* GetEntry(int32_t index) const;
    // On the notebook or the finished quests by the page; nothing elsewhere.
    void MoveEntry(int32_t srcIdx, int32_t destIdx);
    void RemoveEntry(int32_t index);
    // A Yes/No box over the journal asking about the entry text with the
    // texts of baseKey, baseKey + "Head" and baseKey + "2".
    std::shared_ptr<KorvanmereMessageBox> CreateDialogBox(const std::string& entryStr, const std::string& baseKey);
    std::optional<QuestPlaceSite> GetLastPlaceMentionedInMessage(const QuestLogMessage& message) const;

    // --- base operations ---
    void Update() override;
    void OnPush() override;
    void OnPop() override;

    // --- operations of the journal, in slot order ---
    virtual void DialogButton_OnMouseClick();
    virtual void UpArrowButton_OnMouseClick();
    virtual void DownArrowButton_OnMouseClick();
    virtual void MainPanel_OnMouseScrollUp();
    virtual void MainPanel_OnMouseScrollDown();
    virtual void TitlePanel_OnMouseClick();
    virtual void ExitButton_OnMouseClick();
    virtual void ExitButton_OnKeyboardEvent(bool keyDown);
    // A click on the log label at that position in its own units.
    virtual void QuestLogLabel_OnMouseClick(Vector2 position);
    virtual void QuestLogLabel_OnRightMouseClick(Vector2 position);
    virtual void RemoveEntry_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void MoveEntry_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void FindPlace_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void EnterNote_OnGotUserInput(KorvanmereInputMessageBox* sender, const std::string& input);
    virtual void EnterNote_OnCancel(KorvanmerePopupWindow* sender);
    virtual void HandleClick(Vector2 position, bool remove);
    virtual void HandleQuestClicks(const QuestLogMessage& message);
    // (GetLastPlaceMentionedInMessage and CreateDialogBox above)
    virtual void EnterNote(int32_t index);
    // (GetEntry, MoveEntry, RemoveEntry above)
    virtual void SetTextActiveQuests();
    virtual void SetTextFinshedQuests();
    virtual void SetTextNotebook();
    virtual void SetTextMessages();
    virtual void SetTextWithListEntries(const std::vector<Tokens>& entries, int32_t maxLines);

protected:
    void Setup() override;

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    static PlayerNotebook* Notebook();
    void Play(SoundClips clip) const;
    void SetTitle(const std::string& titleKey, const std::string& tipKey, float textScale);
    void Rebuild();
    void TakeBindings();
    // The rows a page of at most `maxLines` rows shows: no more than begin within its height.
    int32_t PageRows(int32_t maxLines);
    // A row-taking token as the rows it wraps into on the page, each mapped
    // to `entry`, while fewer than `maxRows` rows are used.
    void AppendRows(const Token& token, int32_t entry, int32_t maxRows, Tokens& text, int32_t& rows);

    JournalDisplay displayMode = JournalDisplay::ActiveQuests;
    int32_t currentMessageIndex = 0;
    int32_t lastMessageIndex = NULLINT;
    int32_t messageCount = 0;
    std::vector<int32_t> entryLineMap;
    int32_t selectedEntry = NULLINT;
    std::vector<QuestLogMessage> questMessages;
    std::optional<QuestPlaceSite> findPlace;
    int32_t toggleClosedBinding1 = 0;
    int32_t toggleClosedBinding2 = 0;
    bool isCloseWindowDeferred = false;
    // Presses of the closing keys seen while the journal is open: the
    // release of the key that opened it does not close it again.
    bool togglePressSeen = false;
    bool backPressSeen = false;

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Panel> titlePanel;
    std::shared_ptr<TextLabel> titleLabel;
    std::shared_ptr<MultiFormatTextLabel> questLogLabel;
    std::shared_ptr<Button> dialogButton, upArrowButton, downArrowButton, exitButton;
};

} // namespace km
