// The talk window's conversation: its start, the modes and categories, the
// topic list, the questions and answers, the tones and leaving.
#include "social/talk/KorvanmereTalkWindow.h"

#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "core/content/KorvanmereCore.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

namespace {

using Item = TalkManager::ListItem;
using ItemType = TalkManager::ListItemType;

// Stays silent when there is no current UI, so handlers can call it without a check of their own.
void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

// The Work category has no topic rows, so there is no list item to ask about. This builds a fresh
// one on each call, with the question type set, for both the question and the answer.
TalkManager::ListItemPtr WorkItem()
{
    auto item = std::make_shared<Item>();
    item->questionType = TalkManager::QuestionType::Work;
    return item;
}

bool ModernStyle() { return KorvanmereCore::Settings().EnableModernConversationStyleInTalkWindow(); }

} // namespace

// Puts a reused window back to the start of a conversation. It also runs when the elements were
// not built, which is why the element accesses here are guarded.
void KorvanmereTalkWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // A set-up that failed for a missing picture is tried again.
    if (IsSetup() && !mainPanel)
        SetIsSetup(false);
    // Both are reset first, so that a refusal left from an earlier opening can't close this one.
    // The effect's answer is acted on in Update, not here.
    suppressTalk = false;
    suppressTalkMessage.clear();
    EntityEffectManager* effects = GameManager::HasInstance() ? GameManager::Instance()->PlayerEffectManager() : nullptr;
    if (RacialOverrideEffect* effect = effects ? effects->GetRacialOverrideEffect() : nullptr)
        suppressTalk = effect->GetSuppressTalk(suppressTalkMessage);
    copyIndexes.clear();
    if (listboxTopic)
        listboxTopic->ClearItems();
    // The topic list is refilled further down; this restarts the conversation list and tells the
    // manager that a new talk begins.
    SetStartConversation();
    // SetupScrollBars makes both scroll bars and the slider together, so this one check covers all
    // three.
    if (scrollbarTopic)
    {
        scrollbarTopic->SetScrollIndex(0);
        sliderTopic->SetScrollIndex(0);
        UpdateScrollBarsTopic();
        scrollbarConversation->SetScrollIndex(0);
        UpdateScrollBarConversation();
    }
    if (labelPlayerSays)
        labelPlayerSays->SetText("");
    if (IsSetup())
    {
        SetTalkModeWhereIs();
        // SetCategoryList returns early when the category equals the last used one. Clearing the
        // memory forces Location to be filled again, even if the line above has just shown it.
        talkCategoryLastUsed = TalkCategory::None;
        SetTalkCategoryLocation();
    }
    // -1 equals no tone, so the first tone click after opening always passes the comparison in
    // ButtonTone_OnClick.
    toneLastUsed = -1;
    selectedTalkOption = TalkOption::WhereIs;
    // With no last used mode, the next click on either mode button rebuilds its list instead of
    // returning early.
    talkOptionLastUsed = TalkOption::None;
    selectedTalkCategory = TalkCategory::Location;
    talkCategoryLastUsed = TalkCategory::None;
    currentQuestion.clear();
}

// Carries out the closing that OnPush noted in suppressTalk, one update after the window was
// pushed.
void KorvanmereTalkWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (suppressTalk)
    {
        // Cleared before closing, so the closing and the message happen once per opening.
        suppressTalk = false;
        // The window goes before the message box is shown. Closing pops the top window, so in the
        // other order the box would be popped instead.
        CloseWindow();
        if (!suppressTalkMessage.empty())
            KorvanmereUI::MessageBox(suppressTalkMessage);
    }
}

// Called from Setup and again from OnPush. Without a conversation list the greeting is skipped,
// but the manager is still told of the new conversation.
void KorvanmereTalkWindow::SetStartConversation()
{
    if (listboxConversation)
    {
        listboxConversation->ClearItems();
        AddConversationItem(Manager()->NPCGreetingText(), false);
    }
    Manager()->StartNewConversation();
}

// Questions stand on the right in their own colour and answers on the left. The greeting is added
// as an answer. The conversation list must exist.
void KorvanmereTalkWindow::AddConversationItem(const std::string& text, bool question)
{
    ListBox::ListItemPtr item = listboxConversation->AddItem(text);
    if (question)
        item->textColor = KorvanmereUI::KorvanmereQuestionTextColor;
    item->selectedTextColor = textcolorHighlighted;
    if (item->textLabel)
    {
        item->textLabel->SetHorizontalAlignment(question ? HorizontalAlignment::Right : HorizontalAlignment::Left);
        if (ModernStyle())
        {
            item->textLabel->SetTextScale(textScaleModernConversationStyle);
            // The factor is applied to the width the label already has, and the fraction is cut
            // off: a factor of 0.75 would turn a width of 114 into 85. The narrower block leaves
            // room to tell the two sides apart.
            item->textLabel->SetMaxWidth(
                static_cast<int32_t>(static_cast<float>(item->textLabel->MaxWidth()) * textBlockSizeModernConversationStyle));
            item->textLabel->SetBackgroundColor(question ? textcolorQuestionBackgroundModernConversationStyle
                                                         : textcolorAnswerBackgroundModernConversationStyle);
        }
    }
}

void KorvanmereTalkWindow::ClearCurrentQuestion()
{
    currentQuestion.clear();
    if (labelPlayerSays)
        labelPlayerSays->SetText("");
}

// Does nothing more than set the option when this mode is already shown, so repeated clicks keep
// the list and its selection.
void KorvanmereTalkWindow::SetTalkModeTellMeAbout()
{
    selectedTalkOption = TalkOption::TellMeAbout;
    if (talkOptionLastUsed == TalkOption::TellMeAbout)
        return;
    talkOptionLastUsed = TalkOption::TellMeAbout;
    // Forgetting the category lets SetCategoryList refill the list on the way back to Where Is.
    // Without this its early return would leave the Tell Me About topics standing.
    talkCategoryLastUsed = TalkCategory::None;
    ShowOptionButtons();
    ShowCategoryButtons();
    SetListboxTopics(Manager()->ListTopicTellMeAbout());
    // The list was just refilled, so the question must follow the new selection. -1 stands for no
    // list and blanks the label.
    UpdateQuestion(listboxTopic ? listboxTopic->SelectedIndex() : -1);
}

void KorvanmereTalkWindow::SetTalkModeWhereIs()
{
    selectedTalkOption = TalkOption::WhereIs;
    if (talkOptionLastUsed == TalkOption::WhereIs)
        return;
    talkOptionLastUsed = TalkOption::WhereIs;
    ShowOptionButtons();
    // selectedTalkCategory is not changed by Tell Me About, so the category shown before comes
    // back: leaving from People returns to People.
    SetTalkCategory(selectedTalkCategory);
}

void KorvanmereTalkWindow::SetTalkCategory(TalkCategory category)
{
    switch (category)
    {
    case TalkCategory::None: SetTalkCategoryNone(); break;
    case TalkCategory::People: SetTalkCategoryPeople(); break;
    case TalkCategory::Things: SetTalkCategoryThings(); break;
    case TalkCategory::Work: SetTalkCategoryWork(); break;
    default: SetTalkCategoryLocation(); break;
    }
}

// Common path of Location, People and Things. The callers fetch the list before the early return
// is reached, so the manager is asked even when nothing changes here.
void KorvanmereTalkWindow::SetCategoryList(TalkCategory category, const TalkManager::ItemListPtr& list)
{
    // Set before ShowCategoryButtons and UpdateQuestion, which both read it.
    selectedTalkCategory = category;
    if (talkCategoryLastUsed == category)
        return;
    talkCategoryLastUsed = category;
    ShowCategoryButtons();
    SetListboxTopics(list);
    UpdateQuestion(listboxTopic ? listboxTopic->SelectedIndex() : -1);
}

void KorvanmereTalkWindow::SetTalkCategoryLocation() { SetCategoryList(TalkCategory::Location, Manager()->ListTopicLocation()); }

void KorvanmereTalkWindow::SetTalkCategoryPeople() { SetCategoryList(TalkCategory::People, Manager()->ListTopicPerson()); }

void KorvanmereTalkWindow::SetTalkCategoryThings() { SetCategoryList(TalkCategory::Things, Manager()->ListTopicThings()); }

// Differs from the other categories in that the list is emptied and the question comes from a Work
// item, not from a selected row.
void KorvanmereTalkWindow::SetTalkCategoryWork()
{
    selectedTalkCategory = TalkCategory::Work;
    if (talkCategoryLastUsed == TalkCategory::Work)
        return;
    talkCategoryLastUsed = TalkCategory::Work;
    ShowCategoryButtons();
    ClearListboxTopics();
    currentQuestion = Manager()->GetQuestionText(WorkItem(), static_cast<TalkManager::Tone>(selectedTalkTone));
    if (labelPlayerSays)
        labelPlayerSays->SetText(currentQuestion);
}

// Leaves no category lit, no topics and no question. Resetting the last used category lets any
// category be filled afterwards.
void KorvanmereTalkWindow::SetTalkCategoryNone()
{
    ClearCurrentQuestion();
    selectedTalkCategory = TalkCategory::None;
    talkCategoryLastUsed = TalkCategory::None;
    ShowCategoryButtons();
    ClearListboxTopics();
}

void KorvanmereTalkWindow::ClearListboxTopics()
{
    // A new empty list replaces the pointer instead of clearing the old list in place. The old one
    // was handed in from outside, and clearing it would empty it for its other holders too.
    listCurrentTopics = std::make_shared<TalkManager::ItemList>();
    if (!listboxTopic)
        return;
    listboxTopic->ClearItems();
    widthOfLongestItemInListBox = 0;
    listboxTopic->SetMaxHorizontalScrollIndex(0);
    UpdateScrollBarsTopic();
    UpdateScrollButtonsTopic();
}

// Rows are added in the order of listCurrentTopics, so row n shows item n. UpdateQuestion and
// SelectTopicFromTopicList index the list by row and depend on this. A null list counts as empty.
void KorvanmereTalkWindow::SetListboxTopics(const TalkManager::ItemListPtr& topics)
{
    listCurrentTopics = topics ? topics : std::make_shared<TalkManager::ItemList>();
    if (!listboxTopic)
        return;
    listboxTopic->ClearItems();
    for (const TalkManager::ListItemPtr& item : *listCurrentTopics)
    {
        // The fallback is written into the shared item, so it is still there the next time the
        // same list is shown.
        if (!item->caption)
            item->caption = item->key;
        // Also catches an empty key copied just above; the row then gets a visible text instead of
        // a blank line.
        if (item->caption->empty())
            item->caption = TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(
                                                             "resolvingError", TextCollections::Internal, false)
                                                       : std::string("resolvingError");
        ListBox::ListItemPtr row = listboxTopic->AddItem(*item->caption);
        if (item->type == ItemType::NavigationBack)
            row->textColor = textcolorCaptionGotoParentList;
    }
    widthOfLongestItemInListBox = listboxTopic->WidthContent();
    // 94 is the width of the list box. Content 130 wide can scroll by 36, while content 80 wide
    // gives 0 and not a negative range.
    listboxTopic->SetMaxHorizontalScrollIndex(std::max(0, widthOfLongestItemInListBox - 94));
    UpdateScrollBarsTopic();
    UpdateScrollButtonsTopic();
    if (listCurrentTopics->empty())
    {
        listboxTopic->SelectNone();
        return;
    }
    // A list counts as a child list when its first item still has a living parent list. The way
    // back is expected in row 0, so the selection starts at row 1.
    const bool childList = listCurrentTopics->front()->listParentItems.lock() != nullptr;
    // With just one row, index 1 would be out of range, so nothing is selected.
    if (childList && listCurrentTopics->size() < 2)
    {
        listboxTopic->SelectNone();
        return;
    }
    listboxTopic->SelectIndex(childList ? 1 : 0);
}

// Refills the list from the manager and tries to keep the selected row by its text, since its
// index may have moved.
void KorvanmereTalkWindow::UpdateListboxTopic()
{
    if (!listboxTopic)
        return;
    // Copied out before the refill, which clears the rows.
    std::optional<std::string> remembered;
    if (const int32_t index = listboxTopic->SelectedIndex(); index >= 0 && index < listboxTopic->Count())
        remembered = listboxTopic->SelectedItem();
    if (selectedTalkOption == TalkOption::WhereIs)
    {
        // Work and None match no branch here, so their list stays as it is.
        if (selectedTalkCategory == TalkCategory::Things)
            SetListboxTopics(Manager()->ListTopicThings());
        else if (selectedTalkCategory == TalkCategory::People)
            SetListboxTopics(Manager()->ListTopicPerson());
        else if (selectedTalkCategory == TalkCategory::Location)
            SetListboxTopics(Manager()->ListTopicLocation());
    }
    else
        SetListboxTopics(Manager()->ListTopicTellMeAbout());
    if (remembered)
        for (int32_t i = 0; i < listboxTopic->Count(); ++i)
        {
            // The comparison ignores case and stops at the first match. If no row matches, the
            // selection made by SetListboxTopics stays.
            std::string a = listboxTopic->GetItem(i).textLabel ? listboxTopic->GetItem(i).textLabel->Text() : "";
            std::string b = *remembered;
            std::transform(a.begin(), a.end(), a.begin(), ::tolower);
            std::transform(b.begin(), b.end(), b.begin(), ::tolower);
            if (a == b)
            {
                listboxTopic->SelectIndex(i);
                break;
            }
        }
    UpdateQuestion(listboxTopic->SelectedIndex());
}

// Rewrites the question for a row in the current tone. Work ignores the index, while an index
// outside the list, such as -1, blanks the label.
void KorvanmereTalkWindow::UpdateQuestion(int32_t index)
{
    TalkManager::ListItemPtr item;
    if (selectedTalkOption == TalkOption::WhereIs && selectedTalkCategory == TalkCategory::Work)
        item = WorkItem();
    else
    {
        if (!listCurrentTopics || index < 0 || index >= static_cast<int32_t>(listCurrentTopics->size()))
        {
            if (labelPlayerSays)
                labelPlayerSays->SetText("");
            return;
        }
        item = (*listCurrentTopics)[static_cast<size_t>(index)];
    }
    // Groups and the way back can't be asked about, so they give an empty question.
    currentQuestion = item->type == ItemType::Item
                          ? Manager()->GetQuestionText(item, static_cast<TalkManager::Tone>(selectedTalkTone))
                          : std::string();
    if (labelPlayerSays)
        labelPlayerSays->SetText(currentQuestion);
}

// Acts on a row by its type: an item is asked, a group is opened, the way back returns to the
// parent list.
void KorvanmereTalkWindow::SelectTopicFromTopicList(int32_t index, bool forceExecution)
{
    // Selecting and refilling below can raise list events that lead back here. The flag turns such
    // nested calls away unless the caller forces them.
    if (inListboxTopicContentUpdate && !forceExecution)
        return;
    inListboxTopicContentUpdate = true;
    if (listCurrentTopics && index >= 0 && index < static_cast<int32_t>(listCurrentTopics->size()))
    {
        listboxTopic->SelectIndex(index);
        const TalkManager::ListItemPtr item = (*listCurrentTopics)[static_cast<size_t>(index)];
        if (item->type == ItemType::Item)
        {
            // The answer is paired with currentQuestion as it was worded before, and the question
            // is refreshed after both are in the conversation.
            const std::string answer = Manager()->GetAnswerText(item);
            SetQuestionAnswerPairInConversationListbox(currentQuestion, answer);
            UpdateQuestion(listboxTopic->SelectedIndex());
        }
        else if (item->type == ItemType::ItemGroup && item->listChildItems)
        {
            // The new list may select the same index as before. If a group in row 1 opens a list
            // that also starts at row 1, the selection handler would see no change and keep the
            // old question; -1 prevents that.
            selectionIndexLastUsed = -1;
            SetListboxTopics(item->listChildItems);
            PlayClick();
        }
        else if (TalkManager::ItemListPtr parent = item->listParentItems.lock();
                 item->type == ItemType::NavigationBack && parent)
        {
            // Reached only while the parent list is alive. The link to it is weak, so if it is
            // gone the click changes nothing.
            selectionIndexLastUsed = -1;
            SetListboxTopics(parent);
            PlayClick();
        }
    }
    inListboxTopicContentUpdate = false;
}

// Plays the click itself, so the callers that ask a question don't.
void KorvanmereTalkWindow::SetQuestionAnswerPairInConversationListbox(const std::string& question,
                                                                      const std::string& answer)
{
    PlayClick();
    AddConversationItem(question, true);
    AddConversationItem(answer, false);
    // Selects the answer just added: after the greeting and one pair the count is 3 and index 2 is
    // selected.
    listboxConversation->SelectIndex(listboxConversation->Count() - 1);
    UpdateScrollBarConversation();
    UpdateScrollButtonsConversation();
}

void KorvanmereTalkWindow::ButtonTellMeAbout_OnMouseClick()
{
    PlayClick();
    SetTalkModeTellMeAbout();
}

void KorvanmereTalkWindow::ButtonWhereIs_OnMouseClick() { SetTalkModeWhereIs(); }

// Category buttons and their hotkeys have no effect in Tell Me About, where topics have no
// categories.
void KorvanmereTalkWindow::ButtonCategory_OnMouseClick(TalkCategory category)
{
    if (selectedTalkOption != TalkOption::WhereIs)
        return;
    PlayClick();
    SetTalkCategory(category);
}

void KorvanmereTalkWindow::ButtonTone_OnClick(TalkTone tone)
{
    PlayClick();
    selectedTalkTone = tone;
    // The tone is compared as a number because toneLastUsed also holds -1 for none. A repeated
    // click skips the rewording.
    if (static_cast<int32_t>(tone) == toneLastUsed)
        return;
    toneLastUsed = static_cast<int32_t>(tone);
    UpdateCheckboxes();
    // The tone is part of the question's wording, so the shown question must be asked for again.
    UpdateQuestion(listboxTopic ? listboxTopic->SelectedIndex() : -1);
}

void KorvanmereTalkWindow::ButtonOkay_OnMouseClick()
{
    // Work has no row to select, so it is answered directly; the other cases go through the
    // selected row.
    if (selectedTalkOption == TalkOption::WhereIs && selectedTalkCategory == TalkCategory::Work)
    {
        const std::string answer = Manager()->GetAnswerText(WorkItem());
        SetQuestionAnswerPairInConversationListbox(currentQuestion, answer);
        return;
    }
    SelectTopicFromTopicList(listboxTopic ? listboxTopic->SelectedIndex() : -1, false);
}

void KorvanmereTalkWindow::ButtonGoodbye_OnMouseClick()
{
    PlayClick();
    CloseWindow();
}

// The key press just marks the closing and the release carries it out. A release without a press
// seen here, as from a key held since before the window opened, does nothing.
void KorvanmereTalkWindow::ButtonGoodbye_OnKeyboardEvent(bool keyDown)
{
    if (keyDown)
    {
        PlayClick();
        isCloseWindowDeferred = true;
    }
    else if (isCloseWindowDeferred)
    {
        isCloseWindowDeferred = false;
        CloseWindow();
    }
}

} // namespace km
