/*
 * Declares a popup window that holds the widgets, pictures and selection state of a conversation
 * and exposes them through plain accessors. The talk manager and the button and scroll handlers
 * drive it through the public methods, while the private helpers build and refresh the widgets.
 * Selections are kept both as current and as last used values. The accessors lend raw pointers or
 * references to things the window owns jointly, so callers must not delete them.
 */
#pragma once

#include "engine/math/Color.h"
#include "social/talk/TalkManager.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Declarations are enough here because the header only stores and hands out pointers and
// references to these types. Code that calls into a widget has to include that widget's own
// header.
class Button;
class HorizontalSlider;
class ListBox;
class Panel;
class TextLabel;
class Texture2D;
class VerticalScrollBar;

// The conversation screen: the partner's portrait and name, the player's
// question, the topic list (scrolled both ways), the conversation list, the
// Tell-me-about and Where-is modes with the four Where-is categories, three
// tones, Okay, the logbook marks and Goodbye. The UI root holds one for the
// whole run; the talk manager fills and pushes it. Each push starts a new
// conversation in Where-is on Location; each pop copies the marked lines to
// the notebook. Window type Talk; main thread only.
class KorvanmereTalkWindow : public KorvanmerePopupWindow
{
public:
    // None is a real value beside the two modes: the last used option starts with it, so it
    // differs from any mode that can be chosen.
    enum class TalkOption : int32_t { None = 0, TellMeAbout = 1, WhereIs = 2 };
    // The four categories start at 1 because None takes 0, while categoryButtons has four elements
    // counted from 0. The enum value is therefore not itself an index into that array.
    enum class TalkCategory : int32_t { None = 0, Location = 1, People = 2, Things = 3, Work = 4 };
    // Has no None, which is why the last used tone is kept as a plain number that can be -1.
    enum class TalkTone : int32_t { Polite = 0, Normal = 1, Blunt = 2 };
    // Portraits come from two sets, so a record id means something only together with its set;
    // SetNPCPortrait takes both.
    enum class FacePortraitArchive : int32_t { CommonFaces = 0, SpecialFaces = 1 };

    static constexpr const char* talkWindowImgName = "TALK01I0.IMG";
    static constexpr const char* talkCategoriesImgName = "TALK02I0.IMG";
    static constexpr const char* highlightedOptionsImgName = "TALK03I0.IMG";
    static constexpr const char* portraitImgName = "TFAC00I0.RCI";
    static constexpr const char* facesImgName = "FACES.CIF";
    static constexpr const char* greenArrowsTextureName = "INVE06I0.IMG";
    static constexpr const char* redArrowsTextureName = "INVE07I0.IMG";
    static constexpr float textScaleModernConversationStyle = 0.8f;
    static constexpr float textBlockSizeModernConversationStyle = 0.75f;
    // Colour parts run from 0 to 1, so this one is about 178, 207, 255 in bytes. The caption
    // colour for the parent list repeats the same numbers and has to be edited separately.
    static constexpr Color textcolorPlayerSays{0.698f, 0.812f, 1.0f, 1.0f};
    static constexpr Color textcolorHighlighted{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color textcolorQuestionBackgroundModernConversationStyle{0.3f, 0.35f, 0.43f, 1.0f};
    static constexpr Color textcolorAnswerBackgroundModernConversationStyle{0.32f, 0.31f, 0.06f, 1.0f};
    static constexpr Color textcolorCaptionGotoParentList{0.698f, 0.812f, 1.0f, 1.0f};
    static constexpr Color markedShadowColor{0.0f, 0.0f, 1.0f, 1.0f};

    // The twelve button pictures.
    enum class Picture : int32_t
    {
        // The order matters, since each value is an index into pictures: modes grayed 0 and 1,
        // modes highlighted 2 and 3, categories grayed 4 to 7, categories highlighted 8 to 11. A
        // new entry needs a larger array as well.
        TellMeAboutGrayed, WhereIsGrayed, TellMeAboutHighlighted, WhereIsHighlighted,
        LocationGrayed, PeopleGrayed, ThingsGrayed, WorkGrayed,
        LocationHighlighted, PeopleHighlighted, ThingsHighlighted, WorkHighlighted,
    };

    explicit KorvanmereTalkWindow(IUserInterfaceManager* uiManager,
                                  std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereTalkWindow() override;

    static int32_t TalkToneToIndex(TalkTone tone);

    void Update() override;
    // The same window object is pushed again for each conversation, so state that belongs to one
    // conversation has to be reset between pushes and cannot rely on the initial values below.
    void OnPush() override;
    void OnPop() override;

    // --- what the talk manager calls ---
    void SetNPCPortrait(FacePortraitArchive archive, int32_t recordId);
    void UpdateNameNPC();
    void UpdateListboxTopic();

    // --- modes and categories (KorvanmereTalkWindowFlow.cpp) ---
    void SetTalkModeTellMeAbout();
    void SetTalkModeWhereIs();
    void SetTalkCategory(TalkCategory category);
    void SetTalkCategoryNone();
    void SetTalkCategoryLocation();
    void SetTalkCategoryPeople();
    void SetTalkCategoryThings();
    void SetTalkCategoryWork();
    void SetListboxTopics(const TalkManager::ItemListPtr& topics);
    void ClearListboxTopics();
    void UpdateQuestion(int32_t index);
    void SetQuestionAnswerPairInConversationListbox(const std::string& question, const std::string& answer);
    void SelectTopicFromTopicList(int32_t index, bool forceExecution);
    void SetStartConversation();
    void ClearCurrentQuestion();

    // --- the buttons ---
    void ButtonTellMeAbout_OnMouseClick();
    void ButtonWhereIs_OnMouseClick();
    // One handler serves all four category buttons, with the category passed in; the tone handler
    // works the same way. No handler takes a sender or a position, so each can also be called
    // directly.
    void ButtonCategory_OnMouseClick(TalkCategory category);
    void ButtonTone_OnClick(TalkTone tone);
    void ButtonOkay_OnMouseClick();
    void ButtonLogbook_OnMouseClick();
    void ButtonLogbook_OnRightMouseClick();
    void ButtonGoodbye_OnMouseClick();
    // The Goodbye shortcut: down marks the close, up closes.
    void ButtonGoodbye_OnKeyboardEvent(bool keyDown);

    // --- scrolling (KorvanmereTalkWindowScrolling.cpp) ---
    void UpdateScrollBarsTopic();
    void UpdateScrollBarConversation();
    void UpdateScrollButtonsTopic();
    void UpdateScrollButtonsConversation();
    // Two overloads, because the topic list scrolls with a vertical bar and a horizontal slider,
    // which are separate types.
    int32_t GetSafeScrollIndex(VerticalScrollBar& scrollBar);
    int32_t GetSafeScrollIndex(HorizontalSlider& slider);
    void VerticalScrollBarTopic_OnScroll();
    void HorizontalSliderTopic_OnScroll();
    void VerticalScrollBarConversation_OnScroll();
    void ListBoxTopic_OnScroll();
    void ListBoxConversation_OnScroll();
    void ScrollTopic(int32_t vertical, int32_t horizontal);
    void ScrollConversation(int32_t vertical);

    // --- what the window shows ---
    TalkOption SelectedTalkOption() const { return selectedTalkOption; }
    TalkCategory SelectedTalkCategory() const { return selectedTalkCategory; }
    TalkTone SelectedTalkTone() const { return selectedTalkTone; }
    // A reference to the window's own string, which changes with the question; copy it to keep the
    // old text.
    const std::string& CurrentQuestion() const { return currentQuestion; }
    const TalkManager::ItemListPtr& ListCurrentTopics() const { return listCurrentTopics; }
    const std::vector<int32_t>& CopyIndexes() const { return copyIndexes; }
    bool IsCloseWindowDeferred() const { return isCloseWindowDeferred; }
    // The widget pointers start out empty, so this and the accessors like it return null until the
    // widget has been created.
    ListBox* TopicList() const { return listboxTopic.get(); }
    ListBox* ConversationList() const { return listboxConversation.get(); }
    TextLabel* NameLabel() const { return labelNameNPC.get(); }
    TextLabel* PlayerSaysLabel() const { return labelPlayerSays.get(); }
    Panel* PortraitPanel() const { return panelPortrait.get(); }
    Panel* ToneMarker() const { return toneMarker.get(); }
    // Returns the window's own pointer by reference. Copy the shared pointer to keep a portrait
    // alive after the window has moved on to another.
    const std::shared_ptr<Texture2D>& PortraitTexture() const { return texturePortrait; }
    const std::shared_ptr<Texture2D>& PictureTexture(Picture picture) const
    {
        // Not range checked; it relies on the enum's last value, 11, being the last element of the
        // array.
        return pictures[static_cast<size_t>(picture)];
    }
    Button* OptionButton(TalkOption option) const;
    Button* CategoryButton(TalkCategory category) const;
    Button* OkayButton() const { return buttonOkay.get(); }
    Button* GoodbyeButton() const { return buttonGoodbye.get(); }
    Button* LogbookButton() const { return buttonLogbook.get(); }
    // The index comes from TalkToneToIndex and is not checked here, so that function must stay
    // within 0 to 2 for the three buttons.
    Button* ToneButton(TalkTone tone) const { return toneButtons[static_cast<size_t>(TalkToneToIndex(tone))].get(); }
    // Accepts 0 to 3, and ConversationArrow just below 0 to 1; neither checks, so a larger or
    // negative number reads outside the array.
    Button* TopicArrow(int32_t which) const { return topicArrows[static_cast<size_t>(which)].get(); }
    Button* ConversationArrow(int32_t which) const { return conversationArrows[static_cast<size_t>(which)].get(); }
    VerticalScrollBar* TopicScrollBar() const { return scrollbarTopic.get(); }
    HorizontalSlider* TopicSlider() const { return sliderTopic.get(); }
    VerticalScrollBar* ConversationScrollBar() const { return scrollbarConversation.get(); }
    bool ArrowIsGreen(const Button* arrow) const;

protected:
    void Setup() override;

private:
    bool LoadPictures();
    void SetupButtons();
    void SetupCheckboxes();
    void SetupScrollBars();
    void SetupScrollButtons();
    void UpdateCheckboxes();
    void ShowOptionButtons();
    void ShowCategoryButtons();
    void UpdateListTopicScrollerButtons(int32_t index, int32_t count);
    void UpdateListTopicScrollerButtonsLeftRight(int32_t index, int32_t count);
    void UpdateListConversationScrollerButtons(int32_t index, int32_t count);
    void SetCategoryList(TalkCategory category, const TalkManager::ItemListPtr& list);
    void AddConversationItem(const std::string& text, bool question);
    void MarkCopiedListItem(int32_t index, bool unmark);
    TalkManager* Manager() const;
    void CloseIfOnTop();

    // The starting selection matches what a new conversation shows, while the last used values
    // start at None and so equal no real choice.
    TalkOption selectedTalkOption = TalkOption::WhereIs;
    TalkOption talkOptionLastUsed = TalkOption::None;
    TalkCategory selectedTalkCategory = TalkCategory::Location;
    TalkCategory talkCategoryLastUsed = TalkCategory::None;
    TalkTone selectedTalkTone = TalkTone::Normal;
    TalkManager::ItemListPtr listCurrentTopics;
    std::string currentQuestion;
    // No list row has the index -1, so it stands for no selection yet.
    int32_t selectionIndexLastUsed = -1;
    // A tone index rather than a TalkTone; -1 equals none of the indexes 0 to 2.
    int32_t toneLastUsed = -1;
    int32_t widthOfLongestItemInListBox = 0;
    bool inListboxTopicContentUpdate = false;
    bool suppressTalk = false;
    std::string suppressTalkMessage;
    // Holds positions, not text, so the entries are meaningful only while the rows they point at
    // keep their places.
    std::vector<int32_t> copyIndexes;
    // Set while the Goodbye shortcut is held, between the key going down and coming up.
    bool isCloseWindowDeferred = false;

    std::shared_ptr<Texture2D> textureBackground, texturePortrait;
    // The size must equal the number of Picture values, whose numbers index it directly.
    std::array<std::shared_ptr<Texture2D>, 12> pictures;
    // Up, down, left, right; red then green.
    std::array<std::shared_ptr<Texture2D>, 4> redArrows, greenArrows;
    std::shared_ptr<Panel> mainPanel, panelPortrait, panelNameNPC, toneMarker;
    std::shared_ptr<TextLabel> labelNameNPC, labelPlayerSays;
    std::shared_ptr<ListBox> listboxTopic, listboxConversation;
    std::shared_ptr<Button> buttonTellMeAbout, buttonWhereIs, buttonOkay, buttonGoodbye, buttonLogbook;
    std::array<std::shared_ptr<Button>, 4> categoryButtons;
    std::array<std::shared_ptr<Button>, 3> toneButtons;
    // Four arrows because the topic list scrolls both ways; the conversation list scrolls only
    // vertically and has two.
    std::array<std::shared_ptr<Button>, 4> topicArrows;
    std::array<std::shared_ptr<Button>, 2> conversationArrows;
    std::shared_ptr<VerticalScrollBar> scrollbarTopic, scrollbarConversation;
    std::shared_ptr<HorizontalSlider> sliderTopic;
};

} // namespace km
