// The talk window's pictures, elements and portrait.
#include "social/talk/KorvanmereTalkWindow.h"

#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/ImageReader.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/ToolTip.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

namespace {

using P = KorvanmereTalkWindow::Picture;
using Shortcut = KorvanmereShortcut::Buttons;

// The native rectangles cut from the background.
const Rect tellMeAboutRect(4, 4, 107, 10), whereIsRect(4, 14, 107, 10);
// In the order Location, People, Things, Work, which the buttons, their hotkeys and the category
// pictures all follow by index.
const std::array<Rect, 4> categoryRects = {Rect(4, 26, 107, 10), Rect(4, 36, 107, 10), Rect(4, 46, 107, 10),
                                           Rect(4, 56, 107, 10)};
// Polite, Normal, Blunt from top to bottom. SetupCheckboxes and UpdateCheckboxes both rely on this
// order.
const std::array<Vector2, 3> tonePositions = {Vector2(258, 18), Vector2(258, 28), Vector2(258, 38)};

std::shared_ptr<Texture2D> LoadPicture(const char* name)
{
    return ImageReader::GetTexture(name);
}

// A quarter turn and a mirror: an up or down arrow becomes a right or left one.
std::shared_ptr<Texture2D> Sideways(const std::shared_ptr<Texture2D>& arrow)
{
    if (!arrow)
        return nullptr;
    // A quarter turn swaps the sides, so an arrow 9 wide and 16 high becomes 16 wide and 9 high.
    // That is why the mirror and the new texture take h as the width.
    const int32_t w = arrow->width(), h = arrow->height();
    ImageProcessing::Colors colors = ImageProcessing::RotateColors(arrow->GetPixels32(), w, h);
    colors = ImageProcessing::FlipHorizontallyColors(colors, h, w);
    return ImageReader::GetTexture(colors, h, w);
}

} // namespace

KorvanmereTalkWindow::KorvanmereTalkWindow(IUserInterfaceManager* uiManager,
                                           std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
}

KorvanmereTalkWindow::~KorvanmereTalkWindow() = default;

// Maps a tone to 0, 1 or 2. A value outside that range gives 1, the index that Normal has in the
// tone tables.
int32_t KorvanmereTalkWindow::TalkToneToIndex(TalkTone tone)
{
    const auto value = static_cast<int32_t>(tone);
    return value >= 0 && value <= 2 ? value : 1;
}

// Callers use the result directly, so a TalkManager must exist before a conversation starts.
TalkManager* KorvanmereTalkWindow::Manager() const { return TalkManager::Instance(); }

void KorvanmereTalkWindow::CloseIfOnTop()
{
    // Closing pops the top window: only this one, never the one beneath.
    if (UIManager() && UIManager()->TopWindow() == this)
        CloseWindow();
}

// Stops at the first missing picture of the three and logs its name. The background comes first
// because several button pictures are cut from it.
bool KorvanmereTalkWindow::LoadPictures()
{
    textureBackground = LoadPicture(talkWindowImgName);
    if (!textureBackground)
    {
        Log::Error(fmt::format("Failed to load background image {0} for talk window", talkWindowImgName));
        return false;
    }
    std::shared_ptr<Texture2D> options = LoadPicture(highlightedOptionsImgName);
    if (!options)
    {
        Log::Error(fmt::format("Failed to load highlighted options image {0} for talk window",
                               highlightedOptionsImgName));
        return false;
    }
    std::shared_ptr<Texture2D> categories = LoadPicture(talkCategoriesImgName);
    if (!categories)
    {
        Log::Error(fmt::format("Failed to load grayed-out categories image {0} for talk window",
                               talkCategoriesImgName));
        return false;
    }
    // Rectangles for cut are in native 320 by 200 units, whatever the size of the loaded texture.
    const KMSize native(320, 200);
    const auto cut = [&](const Rect& rect) { return ImageReader::GetSubTexture(textureBackground, rect, native); };
    // Here the rectangle is in fractions of the texture: y 0.5 with height 0.5 is one half of it,
    // over the full width.
    const auto part = [](const std::shared_ptr<Texture2D>& texture, float y, float height) {
        return ImageReader::GetSubTexture(texture, Rect(0, y, 1, height), true);
    };
    // The background already shows the options grayed and the categories highlighted. The two
    // extra pictures supply the opposite states, so options and categories take their pictures
    // from opposite sources.
    pictures[static_cast<size_t>(P::TellMeAboutGrayed)] = cut(tellMeAboutRect);
    pictures[static_cast<size_t>(P::WhereIsGrayed)] = cut(whereIsRect);
    pictures[static_cast<size_t>(P::TellMeAboutHighlighted)] = part(options, 0, 0.5f);
    pictures[static_cast<size_t>(P::WhereIsHighlighted)] = part(options, 0.5f, 0.5f);
    for (size_t i = 0; i < 4; ++i)
    {
        // Adding i to the first enumerator needs the four grayed pictures, and likewise the four
        // highlighted ones, to stay consecutive in Picture and in category order. For i = 2 the
        // strip starts at 0.5, a quarter high.
        pictures[static_cast<size_t>(P::LocationGrayed) + i] = part(categories, 0.25f * static_cast<float>(i), 0.25f);
        pictures[static_cast<size_t>(P::LocationHighlighted) + i] = cut(categoryRects[i]);
    }
    for (int32_t green = 0; green < 2; ++green)
    {
        std::shared_ptr<Texture2D> arrows = LoadPicture(green ? greenArrowsTextureName : redArrowsTextureName);
        // The arrow sheet is 9 by 152, with the up arrow in the first 16 rows and the down arrow
        // in the last 16: 152 - 16 = 136.
        const KMSize arrowSize(9, 152);
        std::array<std::shared_ptr<Texture2D>, 4>& set = green ? greenArrows : redArrows;
        set[0] = ImageReader::GetSubTexture(arrows, Rect(0, 0, 9, 16), arrowSize);
        set[1] = ImageReader::GetSubTexture(arrows, Rect(0, 136, 9, 16), arrowSize);
        // The set is ordered up, down, left, right, as SetupScrollButtons expects. Left is made
        // from down and right from up.
        set[2] = Sideways(set[1]);
        set[3] = Sideways(set[0]);
    }
    return true;
}

// Builds the elements, then fills them. If a picture is missing it returns before mainPanel is
// made, and OnPush takes the null panel as the sign to set up again.
void KorvanmereTalkWindow::Setup()
{
    KorvanmerePopupWindow::Setup();
    ParentPanel()->SetBackgroundColor(ScreenDimColor());
    if (!LoadPictures())
    {
        // This can run while another window is on top, so the closing is conditional.
        CloseIfOnTop();
        return;
    }
    mainPanel = KorvanmereUI::AddPanel(Rect(0, 0, 320, 200), NativePanel());
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    mainPanel->SetBackgroundTexture(textureBackground);
    mainPanel->SetBackgroundColor(Color(0, 0, 0, 1));

    panelPortrait = KorvanmereUI::AddPanel(Rect(119, 65, 64, 64), NativePanel());
    // The portrait may have been loaded before the window was built; SetNPCPortrait keeps the
    // texture for this line.
    panelPortrait->SetBackgroundTexture(texturePortrait);

    panelNameNPC = KorvanmereUI::AddPanel(Rect(117, 52, 197, 10), mainPanel.get());
    labelNameNPC = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0, 0), "", panelNameNPC.get());
    labelNameNPC->SetHorizontalAlignment(HorizontalAlignment::Center);
    labelNameNPC->SetVerticalAlignment(VerticalAlignment::Middle);
    UpdateNameNPC();

    labelPlayerSays = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(123, 8), "", mainPanel.get());
    // Starting at 123, the text wraps before 247 and stays clear of the tone buttons at 258.
    labelPlayerSays->SetMaxWidth(124);
    labelPlayerSays->SetWrapText(true);
    labelPlayerSays->SetWrapWords(true);
    labelPlayerSays->SetTextColor(textcolorPlayerSays);

    listboxTopic = std::make_shared<ListBox>();
    listboxTopic->SetPosition(Vector2(6, 71));
    listboxTopic->SetSize(Vector2(94, 104));
    listboxTopic->SetRowSpacing(0);
    listboxTopic->SetEnabledHorizontalScroll(true);
    listboxTopic->SetVerticalScrollMode(ListBox::VerticalScrollModes::PixelWise);
    listboxTopic->SetHorizontalScrollMode(ListBox::HorizontalScrollModes::PixelWise);
    listboxTopic->SetRestrictedRenderAreaCoordinateType(
        BaseScreenComponent::RestrictedRenderArea_CoordinateType::ParentCoordinates);
    // The same rectangle as the list itself, given in the parent's coordinates. With pixelwise
    // scrolling a row can stand partly outside the list, and this cuts it off at the edge.
    listboxTopic->SetRectRestrictedRenderArea(Rect(6, 71, 94, 104));
    listboxTopic->OnScroll.Add([this] { ListBoxTopic_OnScroll(); }).Release();
    // Using a row does the same as the Okay button outside Work. It is not forced, so the guard
    // against nested calls holds.
    listboxTopic->OnUseSelectedItem.Add([this] { SelectTopicFromTopicList(listboxTopic->SelectedIndex(), false); })
        .Release();
    // Keeps the question in step with the selection. A repeated index is skipped, so code that
    // swaps the list sets selectionIndexLastUsed to -1 first.
    listboxTopic->OnSelectItem.Add([this] {
        const int32_t index = listboxTopic->SelectedIndex();
        if (index != selectionIndexLastUsed)
            UpdateQuestion(index);
        selectionIndexLastUsed = index;
    }).Release();
    mainPanel->Components().Add(listboxTopic);

    listboxConversation = std::make_shared<ListBox>();
    listboxConversation->SetPosition(Vector2(189, 65));
    listboxConversation->SetSize(Vector2(114, 126));
    listboxConversation->SetRowSpacing(4);
    // Conversation rows wrap to the width of the list, so unlike the topics they need no
    // horizontal scrolling.
    listboxConversation->SetWrapTextItems(true);
    listboxConversation->SetWrapWords(true);
    listboxConversation->SetVerticalScrollMode(ListBox::VerticalScrollModes::PixelWise);
    listboxConversation->SetRestrictedRenderAreaCoordinateType(
        BaseScreenComponent::RestrictedRenderArea_CoordinateType::ParentCoordinates);
    listboxConversation->SetRectRestrictedRenderArea(Rect(189, 65, 114, 126));
    listboxConversation->SetSelectedShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
    listboxConversation->OnScroll.Add([this] { ListBoxConversation_OnScroll(); }).Release();
    mainPanel->Components().Add(listboxConversation);

    // Needs the conversation list, or the greeting would be skipped.
    SetStartConversation();
    SetupButtons();
    SetupCheckboxes();
    SetupScrollBars();
    SetupScrollButtons();
    // Comes after the buttons and scroll elements because it lights the buttons, fills the topics
    // and updates the scroll bars and arrows.
    SetTalkModeWhereIs();
    UpdateCheckboxes();
    UpdateScrollBarsTopic();
    UpdateScrollButtonsTopic();
    UpdateScrollBarConversation();
    UpdateScrollButtonsConversation();
    // Set last, so that OnPush resets mode and category on a window whose elements are complete.
    SetIsSetup(true);
}

void KorvanmereTalkWindow::SetupButtons()
{
    // The labels are part of the background picture, so a button is just an area with a hotkey.
    // Callers add the click handler.
    const auto add = [this](const Rect& rect, Shortcut shortcut) {
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, mainPanel.get());
        button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
        return button;
    };
    buttonTellMeAbout = add(tellMeAboutRect, Shortcut::TalkTellMeAbout);
    buttonTellMeAbout->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ButtonTellMeAbout_OnMouseClick(); })
        .Release();
    buttonWhereIs = add(whereIsRect, Shortcut::TalkWhereIs);
    buttonWhereIs->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ButtonWhereIs_OnMouseClick(); }).Release();
    const std::array<Shortcut, 4> categoryKeys = {Shortcut::TalkCategoryLocation, Shortcut::TalkCategoryPeople,
                                                  Shortcut::TalkCategoryThings, Shortcut::TalkCategoryWork};
    for (size_t i = 0; i < 4; ++i)
    {
        categoryButtons[i] = add(categoryRects[i], categoryKeys[i]);
        // Category values start at 1 for Location, so button 0 stands for value 1 and button 3 for
        // Work, value 4. CategoryButton does the reverse.
        const auto category = static_cast<TalkCategory>(i + 1);
        categoryButtons[i]->OnMouseClick.Add([this, category](BaseScreenComponent*, Vector2) {
            ButtonCategory_OnMouseClick(category);
        }).Release();
    }
    buttonOkay = add(Rect(4, 186, 107, 10), Shortcut::TalkAsk);
    buttonOkay->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ButtonOkay_OnMouseClick(); }).Release();
    buttonGoodbye = add(Rect(118, 183, 67, 10), Shortcut::TalkExit);
    buttonGoodbye->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ButtonGoodbye_OnMouseClick(); }).Release();
    // Any event other than a key press counts as the release, which is what closes the window
    // after a press.
    buttonGoodbye->OnKeyboardEvent.Add([this](BaseScreenComponent*, const GuiEvent& event) {
        ButtonGoodbye_OnKeyboardEvent(event.type == GuiEventType::KeyDown);
    }).Release();
    buttonLogbook = add(Rect(118, 158, 67, 18), Shortcut::TalkCopy);
    buttonLogbook->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ButtonLogbook_OnMouseClick(); }).Release();
    buttonLogbook->OnRightMouseClick.Add([this](BaseScreenComponent*, Vector2) { ButtonLogbook_OnRightMouseClick(); })
        .Release();
    // Without a default tooltip the button works but shows no hint.
    if (DefaultToolTip())
    {
        buttonLogbook->SetToolTip(DefaultToolTip());
        // The delay belongs to the tooltip object, not to this button, so it holds wherever the
        // same object is used.
        DefaultToolTip()->SetToolTipDelay(1);
        buttonLogbook->SetToolTipText(TextManager::HasInstance()
                                          ? TextManager::Instance()->GetLocalizedText("copyLogbookInfo",
                                                                                      TextCollections::Internal, false)
                                          : std::string());
    }
}

void KorvanmereTalkWindow::SetupCheckboxes()
{
    const std::array<Shortcut, 3> keys = {Shortcut::TalkTonePolite, Shortcut::TalkToneNormal, Shortcut::TalkToneBlunt};
    for (size_t i = 0; i < 3; ++i)
    {
        toneButtons[i] = KorvanmereUI::AddButton(Rect(tonePositions[i].x, tonePositions[i].y, 6, 6), NativePanel());
        toneButtons[i]->SetHotkey(KorvanmereShortcut::GetBinding(keys[i]));
        // The loop index is the tone's value, so keys, positions and the tones 0 to 2 must keep
        // one order.
        const auto tone = static_cast<TalkTone>(i);
        toneButtons[i]->OnMouseClick.Add([this, tone](BaseScreenComponent*, Vector2) { ButtonTone_OnClick(tone); })
            .Release();
    }
    // A single marker is moved between the three positions instead of one mark per tone. It starts
    // beside Normal, until UpdateCheckboxes places it by the selected tone.
    toneMarker = KorvanmereUI::AddPanel(Rect(258, 28, 6, 6), NativePanel());
    toneMarker->SetBackgroundColor(ColorOfBytes(162, 36, 12, 255));
}

void KorvanmereTalkWindow::UpdateCheckboxes()
{
    // The tone can be set before the window is built; Setup calls this again once the marker
    // exists.
    if (!toneMarker)
        return;
    // What is neither Normal nor Blunt falls to Polite. Blunt gives index 2 and puts the marker at
    // 258, 38.
    const size_t index = selectedTalkTone == TalkTone::Normal ? 1 : selectedTalkTone == TalkTone::Blunt ? 2 : 0;
    toneMarker->SetPosition(tonePositions[index]);
}

// Each bar fits between the arrows from SetupScrollButtons: the upper topic arrow ends at 85, the
// bar runs from 87 to 160 and the lower arrow starts at 161. Moving one means moving the others.
void KorvanmereTalkWindow::SetupScrollBars()
{
    scrollbarTopic = std::make_shared<VerticalScrollBar>();
    scrollbarTopic->SetHorizontalAlignment(HorizontalAlignment::None);
    scrollbarTopic->SetPosition(Vector2(104, 87));
    scrollbarTopic->SetSize(Vector2(5, 73));
    scrollbarTopic->OnScroll.Add([this] { VerticalScrollBarTopic_OnScroll(); }).Release();
    NativePanel()->Components().Add(scrollbarTopic);

    sliderTopic = std::make_shared<HorizontalSlider>();
    sliderTopic->SetPosition(Vector2(22, 178));
    sliderTopic->SetSize(Vector2(62, 5));
    sliderTopic->OnScroll.Add([this] { HorizontalSliderTopic_OnScroll(); }).Release();
    NativePanel()->Components().Add(sliderTopic);

    scrollbarConversation = std::make_shared<VerticalScrollBar>();
    scrollbarConversation->SetHorizontalAlignment(HorizontalAlignment::None);
    scrollbarConversation->SetPosition(Vector2(305, 81));
    scrollbarConversation->SetSize(Vector2(5, 94));
    scrollbarConversation->OnScroll.Add([this] { VerticalScrollBarConversation_OnScroll(); }).Release();
    NativePanel()->Components().Add(scrollbarConversation);
}

// Arrow i takes its place, picture and step from index i, so the rectangles, the steps and the
// arrow sets must share the order up, down, left, right.
void KorvanmereTalkWindow::SetupScrollButtons()
{
    const std::array<Rect, 4> topicRects = {Rect(102, 69, 9, 16), Rect(102, 161, 9, 16), Rect(4, 177, 16, 9),
                                            Rect(86, 177, 16, 9)};
    // Each pair is the vertical step, then the horizontal one. The up arrow passes -5 and 0 to
    // ScrollTopic, the right arrow 0 and 1.
    const std::array<std::pair<int32_t, int32_t>, 4> topicSteps = {{{-5, 0}, {5, 0}, {0, -1}, {0, 1}}};
    for (size_t i = 0; i < 4; ++i)
    {
        topicArrows[i] = KorvanmereUI::AddButton(topicRects[i], NativePanel());
        // A starting picture; Setup ends by updating the arrows of both lists.
        topicArrows[i]->SetBackgroundTexture(redArrows[i]);
        // Copied into locals so that the handler holds its own values, as the table is gone when a
        // click comes.
        const int32_t vertical = topicSteps[i].first;
        const int32_t horizontal = topicSteps[i].second;
        topicArrows[i]->OnMouseClick.Add([this, vertical, horizontal](BaseScreenComponent*, Vector2) {
            ScrollTopic(vertical, horizontal);
        }).Release();
    }
    const std::array<Rect, 2> conversationRects = {Rect(303, 64, 9, 16), Rect(303, 176, 9, 16)};
    for (size_t i = 0; i < 2; ++i)
    {
        conversationArrows[i] = KorvanmereUI::AddButton(conversationRects[i], NativePanel());
        // The conversation scrolls just up and down, so it uses the first two pictures of the set.
        conversationArrows[i]->SetBackgroundTexture(redArrows[i]);
        const int32_t step = i == 0 ? -5 : 5;
        conversationArrows[i]->OnMouseClick.Add([this, step](BaseScreenComponent*, Vector2) {
            ScrollConversation(step);
        }).Release();
    }
}

// Works before and after Setup: the texture is kept in the member, and the panel gets it at once
// if it exists.
void KorvanmereTalkWindow::SetNPCPortrait(FacePortraitArchive archive, int32_t recordId)
{
    const char* file = archive == FacePortraitArchive::SpecialFaces ? facesImgName : portraitImgName;
    texturePortrait = KorvanmereUI::GetTextureFromCifRci(file, recordId);
    // On failure the panel keeps the picture it had, and the window closes if it is on top.
    if (!texturePortrait)
    {
        Log::Error(fmt::format("Failed to load portrait image {0} for talk window", file));
        CloseIfOnTop();
        return;
    }
    if (panelPortrait)
        panelPortrait->SetBackgroundTexture(texturePortrait);
}

// Called from Setup to show a name set earlier. Without the label or a manager it leaves things as
// they are.
void KorvanmereTalkWindow::UpdateNameNPC()
{
    if (labelNameNPC && TalkManager::HasInstance())
        labelNameNPC->SetText(TalkManager::Instance()->NameNPC());
}

// Gives null for an option without a button, such as None, and also before SetupButtons has run,
// so the result needs a check.
Button* KorvanmereTalkWindow::OptionButton(TalkOption option) const
{
    return option == TalkOption::TellMeAbout ? buttonTellMeAbout.get()
                                             : option == TalkOption::WhereIs ? buttonWhereIs.get() : nullptr;
}

Button* KorvanmereTalkWindow::CategoryButton(TalkCategory category) const
{
    // Undoes the offset of 1 from SetupButtons: Things, value 3, gives index 2. Values outside 1
    // to 4 give null.
    const auto index = static_cast<int32_t>(category) - 1;
    return index >= 0 && index < 4 ? categoryButtons[static_cast<size_t>(index)].get() : nullptr;
}

void KorvanmereTalkWindow::ShowOptionButtons()
{
    // Both option buttons are made in SetupButtons, so checking the first is enough.
    if (!buttonTellMeAbout)
        return;
    // Whatever is not Tell Me About lights Where Is, so one of the two is lit at any time.
    const bool tell = selectedTalkOption == TalkOption::TellMeAbout;
    buttonTellMeAbout->SetBackgroundTexture(
        pictures[static_cast<size_t>(tell ? P::TellMeAboutHighlighted : P::TellMeAboutGrayed)]);
    buttonWhereIs->SetBackgroundTexture(pictures[static_cast<size_t>(tell ? P::WhereIsGrayed : P::WhereIsHighlighted)]);
}

void KorvanmereTalkWindow::ShowCategoryButtons()
{
    // The four category buttons are made in one loop, so the first stands for all.
    if (!categoryButtons[0])
        return;
    // In Tell Me About all four go gray, though selectedTalkCategory still remembers the one to
    // return to.
    const bool whereIs = selectedTalkOption == TalkOption::WhereIs;
    for (size_t i = 0; i < 4; ++i)
    {
        const bool lit = whereIs && static_cast<int32_t>(selectedTalkCategory) == static_cast<int32_t>(i) + 1;
        categoryButtons[i]->SetBackgroundTexture(
            pictures[static_cast<size_t>(lit ? P::LocationHighlighted : P::LocationGrayed) + i]);
    }
}

} // namespace km
