// The talk window's scroll bars and arrows, and the logbook marks with
// their copy into the notebook.
#include "social/talk/KorvanmereTalkWindow.h"

#include "engine/render/Texture2D.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

namespace {

// Visible size of each list, in the units of its content measure. These numbers serve both as the
// bars' display units and as the page size in the arrow tests, so the two uses must stay equal.
constexpr int32_t topicHeight = 104;
constexpr int32_t topicWidth = 94;
constexpr int32_t conversationHeight = 126;

void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

} // namespace

void KorvanmereTalkWindow::UpdateScrollBarsTopic()
{
    if (!scrollbarTopic || !listboxTopic)
        return;
    // A refill starts at the top left: index 0 on both axes.
    scrollbarTopic->Reset(topicHeight, listboxTopic->HeightContent(), 0);
    sliderTopic->Reset(topicWidth, listboxTopic->WidthContent(), 0);
}

void KorvanmereTalkWindow::UpdateScrollBarConversation()
{
    if (!scrollbarConversation || !listboxConversation)
        return;
    // The conversation opens on its last page instead of its first: content of 300 gives index 300
    // - 126 = 174. Content shorter than a page gives a negative index, which GetSafeScrollIndex
    // turns into 0 when it is read back.
    const int32_t content = listboxConversation->HeightContent();
    scrollbarConversation->Reset(conversationHeight, content, 0);
    if (listboxConversation->Count() > 0)
        scrollbarConversation->SetScrollIndex(content - conversationHeight);
}

// Clamps the index to the range from 0 to total minus display, and writes it back only when the
// page would run past the end. With 104 shown of 200, an index of 150 becomes 96 and the bar is
// reset to it; with 104 shown of 80 the result is 0.
int32_t KorvanmereTalkWindow::GetSafeScrollIndex(VerticalScrollBar& scrollBar)
{
    int32_t index = std::max(0, scrollBar.ScrollIndex());
    if (scrollBar.TotalUnits() < scrollBar.DisplayUnits() + index)
    {
        index = std::max(0, scrollBar.TotalUnits() - scrollBar.DisplayUnits());
        scrollBar.Reset(scrollBar.DisplayUnits(), scrollBar.TotalUnits(), index);
    }
    return index;
}

// The same clamp for the horizontal slider, whose class is a separate type.
int32_t KorvanmereTalkWindow::GetSafeScrollIndex(HorizontalSlider& slider)
{
    int32_t index = std::max(0, slider.ScrollIndex());
    if (slider.TotalUnits() < slider.DisplayUnits() + index)
    {
        index = std::max(0, slider.TotalUnits() - slider.DisplayUnits());
        slider.Reset(slider.DisplayUnits(), slider.TotalUnits(), index);
    }
    return index;
}

void KorvanmereTalkWindow::UpdateScrollButtonsTopic()
{
    // The first arrow stands for the whole set: when it is absent, none of the topic arrows are
    // touched.
    if (!scrollbarTopic || !topicArrows[0])
        return;
    UpdateListTopicScrollerButtons(GetSafeScrollIndex(*scrollbarTopic), listboxTopic->HeightContent());
    UpdateListTopicScrollerButtonsLeftRight(GetSafeScrollIndex(*sliderTopic), widthOfLongestItemInListBox);
}

void KorvanmereTalkWindow::UpdateScrollButtonsConversation()
{
    if (!scrollbarConversation || !conversationArrows[0])
        return;
    UpdateListConversationScrollerButtons(GetSafeScrollIndex(*scrollbarConversation),
                                          listboxConversation->HeightContent());
}

// Green means there is something left to scroll to in that direction. With 200 units of content,
// index 0 gives red and green, index 50 gives two greens, and index 96 gives green and red.
// Content that fits the page gives two reds whatever the index.
void KorvanmereTalkWindow::UpdateListTopicScrollerButtons(int32_t index, int32_t count)
{
    const bool none = topicHeight >= count;
    topicArrows[0]->SetBackgroundTexture(!none && index >= 1 ? greenArrows[0] : redArrows[0]);
    topicArrows[1]->SetBackgroundTexture(!none && index < count - topicHeight ? greenArrows[1] : redArrows[1]);
}

// Arrows 2 and 3 follow the same rule across the width, measured against the longest item.
void KorvanmereTalkWindow::UpdateListTopicScrollerButtonsLeftRight(int32_t index, int32_t count)
{
    const bool none = topicWidth >= count;
    topicArrows[2]->SetBackgroundTexture(!none && index >= 1 ? greenArrows[2] : redArrows[2]);
    topicArrows[3]->SetBackgroundTexture(!none && index < count - topicWidth ? greenArrows[3] : redArrows[3]);
}

void KorvanmereTalkWindow::UpdateListConversationScrollerButtons(int32_t index, int32_t count)
{
    // The conversation arrows use the first two textures of the same red and green sets as the
    // topic arrows.
    const bool none = conversationHeight >= count;
    conversationArrows[0]->SetBackgroundTexture(!none && index >= 1 ? greenArrows[0] : redArrows[0]);
    conversationArrows[1]->SetBackgroundTexture(!none && index < count - conversationHeight ? greenArrows[1]
                                                                                           : redArrows[1]);
}

// The texture on the arrow is its state; no separate flag is read. The comparison is by pointer,
// so it holds only for arrows given a texture out of greenArrows itself, and an equal copy would
// not match. Empty slots are skipped so that an arrow with no texture does not count as green.
bool KorvanmereTalkWindow::ArrowIsGreen(const Button* arrow) const
{
    if (!arrow)
        return false;
    for (const std::shared_ptr<Texture2D>& green : greenArrows)
        if (green && arrow->BackgroundTexture().get() == static_cast<const Texture*>(green.get()))
            return true;
    return false;
}

void KorvanmereTalkWindow::VerticalScrollBarTopic_OnScroll()
{
    // The total has to be renewed before the clamp, which would otherwise limit the index by the
    // list's former length. Only the clamped index reaches the arrows and the list.
    scrollbarTopic->SetTotalUnits(listboxTopic->HeightContent());
    const int32_t index = GetSafeScrollIndex(*scrollbarTopic);
    UpdateListTopicScrollerButtons(index, listboxTopic->HeightContent());
    listboxTopic->SetScrollIndex(index);
    listboxTopic->Update();
}

void KorvanmereTalkWindow::HorizontalSliderTopic_OnScroll()
{
    // The slider's total is the stored width of the longest item, so that width must be current
    // before this runs.
    sliderTopic->SetTotalUnits(widthOfLongestItemInListBox);
    const int32_t index = GetSafeScrollIndex(*sliderTopic);
    UpdateListTopicScrollerButtonsLeftRight(index, widthOfLongestItemInListBox);
    listboxTopic->SetHorizontalScrollIndex(index);
}

void KorvanmereTalkWindow::VerticalScrollBarConversation_OnScroll()
{
    scrollbarConversation->SetTotalUnits(listboxConversation->HeightContent());
    const int32_t index = GetSafeScrollIndex(*scrollbarConversation);
    UpdateListConversationScrollerButtons(index, listboxConversation->HeightContent());
    listboxConversation->SetScrollIndex(index);
    listboxConversation->Update();
}

void KorvanmereTalkWindow::ListBoxTopic_OnScroll()
{
    if (!scrollbarTopic)
        return;
    // Here the list leads and the bar follows. The quiet setter keeps the bar from raising its own
    // scroll event, whose handler would set the list's index again.
    scrollbarTopic->SetScrollIndexWithoutRaisingScrollEvent(listboxTopic->ScrollIndex());
    scrollbarTopic->Update();
    UpdateListTopicScrollerButtons(listboxTopic->ScrollIndex(), listboxTopic->HeightContent());
}

void KorvanmereTalkWindow::ListBoxConversation_OnScroll()
{
    if (!scrollbarConversation)
        return;
    scrollbarConversation->SetScrollIndexWithoutRaisingScrollEvent(listboxConversation->ScrollIndex());
    scrollbarConversation->Update();
    UpdateListConversationScrollerButtons(listboxConversation->ScrollIndex(), listboxConversation->HeightContent());
}

void KorvanmereTalkWindow::ScrollTopic(int32_t vertical, int32_t horizontal)
{
    PlayClick();
    // Only the bars are moved; the list follows in their scroll handlers. A step past either end
    // is not limited here but by GetSafeScrollIndex in those handlers. An axis with a step of zero
    // is left alone.
    if (vertical != 0)
        scrollbarTopic->SetScrollIndex(scrollbarTopic->ScrollIndex() + vertical);
    if (horizontal != 0)
        sliderTopic->SetScrollIndex(sliderTopic->ScrollIndex() + horizontal);
}

void KorvanmereTalkWindow::ScrollConversation(int32_t vertical)
{
    PlayClick();
    scrollbarConversation->SetScrollIndex(scrollbarConversation->ScrollIndex() + vertical);
}

// --- the logbook ---

void KorvanmereTalkWindow::MarkCopiedListItem(int32_t index, bool unmark)
{
    PlayClick();
    ListBox::ListItem& item = listboxConversation->GetItem(index);
    // Both shadow colours change together, so the mark looks the same whether or not the item is
    // selected.
    item.shadowColor = item.selectedShadowColor = unmark ? KorvanmereUI::KorvanmereDefaultShadowColor : markedShadowColor;
}

void KorvanmereTalkWindow::ButtonLogbook_OnMouseClick()
{
    PlayClick();
    // A missing list gives -1, and the test for a negative index then returns before the list is
    // used.
    const int32_t index = listboxConversation ? listboxConversation->SelectedIndex() : -1;
    if (index < 0 || index >= listboxConversation->Count())
        return;
    // A second click on the same entry takes its mark away. An index is in copyIndexes at most
    // once, so erasing the one match is enough.
    const auto at = std::find(copyIndexes.begin(), copyIndexes.end(), index);
    if (at != copyIndexes.end())
    {
        copyIndexes.erase(at);
        MarkCopiedListItem(index, true);
    }
    else
    {
        copyIndexes.push_back(index);
        MarkCopiedListItem(index, false);
    }
}

void KorvanmereTalkWindow::ButtonLogbook_OnRightMouseClick()
{
    PlayClick();
    // Emptied first, so that entries already marked are not listed twice when every entry is added
    // below.
    copyIndexes.clear();
    if (!listboxConversation)
        return;
    for (int32_t i = 0; i < listboxConversation->Count(); ++i)
    {
        copyIndexes.push_back(i);
        MarkCopiedListItem(i, false);
    }
}

void KorvanmereTalkWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    // The marks are stored in the order they were clicked. Sorting puts the note in conversation
    // order and lets the gap test below compare neighbours.
    std::sort(copyIndexes.begin(), copyIndexes.end());
    using Formatting = TextFile::Formatting;
    std::vector<TextFile::Token> tokens;
    for (size_t i = 0; i < copyIndexes.size(); ++i)
    {
        const int32_t index = copyIndexes[i];
        // Marks are bare positions, so those the list does not have are passed over.
        if (!listboxConversation || index < 0 || index >= listboxConversation->Count())
            continue;
        // A line break separates entries that did not follow each other in the talk: marks 2, 3
        // and 7 get one break, before 7.
        if (i > 0 && index != copyIndexes[i - 1] + 1)
            tokens.emplace_back(Formatting::NewLine);
        const ListBox::ListItem& item = listboxConversation->GetItem(index);
        // A question is known only by its text colour. Giving questions another colour elsewhere
        // would file them here as answers.
        const bool question = item.textColor == KorvanmereUI::KorvanmereQuestionTextColor;
        tokens.emplace_back(question ? Formatting::TextQuestion : Formatting::TextAnswer,
                            item.textLabel ? item.textLabel->Text() : std::string(), 0, 0);
    }
    // The marks end with the window, even when there is no player to receive the note.
    copyIndexes.clear();
    if (PlayerEntity* player = PlayerEntity::Current(); player && !tokens.empty())
        player->Notebook().AddNote(tokens);
}

} // namespace km
