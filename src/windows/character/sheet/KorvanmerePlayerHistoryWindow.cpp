/*
 * Shows the player's backstory a page at a time, with one text label per line. Setup loads the
 * picture and wires the buttons, the exit key and the mouse wheel. A page turn goes through
 * MoveNextPage or MovePreviousPage, which only shift pageStartLine, and then through LayoutPage,
 * which drops the old labels and builds new ones from that line on. pageStartLine is kept between
 * openings of the same window object, so both exit paths set it back to 0 themselves.
 */
#include "windows/character/sheet/KorvanmerePlayerHistoryWindow.h"

#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"

#include <stdexcept>

namespace km {

KorvanmerePlayerHistoryWindow::KorvanmerePlayerHistoryWindow(IUserInterfaceManager* uiManager,
                                                             std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous), 320, 200)
{
    SetScreenDimColor(Color(0, 0, 0, 0));
    SetAllowCancel(true);
}

KorvanmerePlayerHistoryWindow::~KorvanmerePlayerHistoryWindow() = default;

// Points at the player's own list instead of a copy, so use the result at once and do not store
// it. Null when there is no current player, which callers treat as nothing to show.
const std::vector<std::string>* KorvanmerePlayerHistoryWindow::BackStory() const
{
    const PlayerEntity* player = PlayerEntity::Current();
    return player ? &player->BackStory : nullptr;
}

void KorvanmerePlayerHistoryWindow::PlayOneShot(SoundClips clip) const
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(clip);
}

void KorvanmerePlayerHistoryWindow::Setup()
{
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName);
    if (!nativeTexture)
        throw std::runtime_error("KorvanmerePlayerHistoryWindow: Could not load native texture.");
    NativePanel()->SetBackgroundTexture(nativeTexture);
    if (KorvanmereUI* root = KorvanmereUI::Current())
        currentFont = root->GetFont(KorvanmereFont::FontName::FONT0003);

    using B = KorvanmereShortcut::Buttons;
    std::shared_ptr<Button> next = KorvanmereUI::AddButton(Rect(208, 188, 14, 8), NativePanel());
    next->SetHotkey(KorvanmereShortcut::GetBinding(B::HistoryNextPage));
    next->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { NextPageButton_OnClick(); }).Release();
    std::shared_ptr<Button> previous = KorvanmereUI::AddButton(Rect(181, 188, 14, 48), NativePanel());
    previous->SetHotkey(KorvanmereShortcut::GetBinding(B::HistoryPreviousPage));
    previous->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { PreviousPageButton_OnClick(); }).Release();
    std::shared_ptr<Button> exit = KorvanmereUI::AddButton(Rect(277, 187, 32, 10), NativePanel());
    exit->SetHotkey(KorvanmereShortcut::GetBinding(B::HistoryExit));
    exit->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ExitButton_OnClick(); }).Release();
    // The key has its own pair of actions and does not pass through ExitButton_OnClick, so a
    // change to what leaving does must be made in both places.
    KorvanmereUI::ActOnKeyRelease(
        *exit, isCloseWindowDeferred, [this] { PlayOneShot(SoundClips::ButtonClick); },
        [this] {
            pageStartLine = 0;
            CloseWindow();
        });

    LayoutPage();
    PlayOneShot(SoundClips::OpenBook);

    // The wheel turns pages silently; only the buttons play the page sound. At either end the move
    // returns false and the labels are left as they are.
    NativePanel()->OnMouseScrollDown.Add([this](BaseScreenComponent*) {
        if (MoveNextPage())
            LayoutPage();
    }).Release();
    NativePanel()->OnMouseScrollUp.Add([this](BaseScreenComponent*) {
        if (MovePreviousPage())
            LayoutPage();
    }).Release();
}

void KorvanmerePlayerHistoryWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // Drops a key press left over from an earlier opening, so that its release cannot close the
    // window now.
    isCloseWindowDeferred = false;
    // Before setup there is no font or picture to lay out with; Setup does the first layout and
    // plays the opening sound itself.
    if (!IsSetup())
        return;
    LayoutPage();
    PlayOneShot(SoundClips::OpenBook);
}

void KorvanmerePlayerHistoryWindow::ClearPage()
{
    // The panel holds the labels too, so each must leave it before the list is cleared, or old
    // lines would stay under the new page.
    for (const std::shared_ptr<TextLabel>& label : pageLabels)
        NativePanel()->Components().Remove(label.get());
    pageLabels.clear();
}

void KorvanmerePlayerHistoryWindow::LayoutPage()
{
    ClearPage();
    pageLines = 0;
    const std::vector<std::string>* lines = BackStory();
    if (!lines)
        return;
    float y = firstLineY;
    const float glyphHeight = currentFont ? static_cast<float>(currentFont->GlyphHeight() + extraLeading) : 0.0f;
    for (size_t i = static_cast<size_t>(pageStartLine); i < lines->size(); ++i)
    {
        std::shared_ptr<TextLabel> label =
            KorvanmereUI::AddTextLabel(currentFont, Vector2(lineX, y), (*lines)[i], NativePanel());
        label->SetHorizontalAlignment(HorizontalAlignment::None);
        label->SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
        label->SetShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor);
        label->SetShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
        pageLabels.push_back(label);
        if (++pageLines >= maxPageLines)
            break;
        y += glyphHeight;
    }
}

bool KorvanmerePlayerHistoryWindow::MoveNextPage()
{
    const std::vector<std::string>* lines = BackStory();
    // Refuses when no line would be left for the next page. With 42 lines, a start of 0 moves on
    // to 21, but 21 + 21 is not below 42, so that page is the last.
    if (!lines || pageStartLine + maxPageLines >= static_cast<int32_t>(lines->size()))
        return false;
    pageStartLine += maxPageLines;
    return true;
}

bool KorvanmerePlayerHistoryWindow::MovePreviousPage()
{
    // The start only ever changes by whole pages from 0, so any other value is at least 21 and the
    // subtraction cannot go negative.
    if (pageStartLine == 0)
        return false;
    pageStartLine -= maxPageLines;
    return true;
}

void KorvanmerePlayerHistoryWindow::NextPageButton_OnClick()
{
    if (!MoveNextPage())
        return;
    PlayOneShot(SoundClips::OpenBook);
    LayoutPage();
}

void KorvanmerePlayerHistoryWindow::PreviousPageButton_OnClick()
{
    if (!MovePreviousPage())
        return;
    PlayOneShot(SoundClips::OpenBook);
    LayoutPage();
}

void KorvanmerePlayerHistoryWindow::ExitButton_OnClick()
{
    PlayOneShot(SoundClips::ButtonClick);
    pageStartLine = 0;
    CloseWindow();
}

} // namespace km
