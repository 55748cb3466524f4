/*
 * Shows a scrollable list of strings on a fixed background picture and passes on the row the user
 * picks. The list box exists from construction, so callers can fill it and choose font and row
 * count early; Setup places it and makes the scroll bar. After that, Update keeps list and bar in
 * step, and a null scroll bar tells it that setup has not succeeded.
 */
#include "ui/windows/KorvanmereListPickerWindow.h"

#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

KorvanmereListPickerWindow::KorvanmereListPickerWindow(IUserInterfaceManager* manager,
                                                       std::shared_ptr<IUserInterfaceWindow> previous,
                                                       std::shared_ptr<KorvanmereFont> font, int32_t rowsDisplayed)
    : KorvanmerePopupWindow(manager, std::move(previous)), pickerPanel(std::make_shared<Panel>()),
      listBox(std::make_shared<km::ListBox>())
{
    // With the default arguments the font falls back to the UI default, and the row count of 0 is
    // ignored, which leaves Setup free to lower the list box's own count.
    SetFont(std::move(font));
    SetRowsDisplayed(rowsDisplayed);
}

KorvanmereListPickerWindow::~KorvanmereListPickerWindow() = default;

const std::shared_ptr<KorvanmereFont>& KorvanmereListPickerWindow::Font() const { return listBox->Font(); }

void KorvanmereListPickerWindow::SetFont(std::shared_ptr<KorvanmereFont> font)
{
    if (!font && KorvanmereUI::HasInstance())
    {
        try
        {
            font = KorvanmereUI::DefaultFont();
        }
        catch (const std::exception&)
        {
            // The list box takes the default font itself once one can be loaded.
        }
    }
    listBox->SetFont(std::move(font));
}

int32_t KorvanmereListPickerWindow::RowsDisplayed() const { return listBox->RowsDisplayed(); }

void KorvanmereListPickerWindow::SetRowsDisplayed(int32_t rows)
{
    // A count below 1 changes nothing, so passing 0 does not undo a count given earlier.
    if (rows >= 1)
    {
        listBox->SetRowsDisplayed(rows);
        rowsGiven = true;
    }
}

// Has to run after the list box got its size, since it divides that height into rows.
void KorvanmereListPickerWindow::FitRowsToList()
{
    // A caller's count stands; the default never draws rows below the
    // list's well, where the mouse could not reach them.
    const std::shared_ptr<KorvanmereFont>& font = listBox->Font();
    // The height test also keeps the division below from dividing by zero when the spacing is 0.
    if (rowsGiven || !font || font->GlyphHeight() <= 0)
        return;
    const int32_t spacing = listBox->RowSpacing();
    // The last row needs no spacing after it, hence one spacing added to the height. For a 72 high
    // list, glyphs of 10 and a spacing of 1: 73 / 11 = 6 rows, which take 65 units, while 7 would
    // take 76.
    const int32_t fitting = (static_cast<int32_t>(listBox->Size().y) + spacing) / (font->GlyphHeight() + spacing);
    // The count is lowered here and not raised. A font too tall for even one row gives 0 and
    // leaves the count alone.
    if (fitting >= 1 && fitting < listBox->RowsDisplayed())
        listBox->SetRowsDisplayed(fitting);
}

void KorvanmereListPickerWindow::Setup()
{
    // Stops a repeated setup after a failed load before it tries the file, logs or cancels again.
    if (missingPicture)
        return;
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName);
    if (!nativeTexture)
    {
        // Said once; the picker goes away instead of failing every frame.
        missingPicture = true;
        Log::Error(std::string("KorvanmereListPickerWindow: Could not load native texture ") + nativeImgName +
                   "; the list picker is cancelled.");
        // Nothing has been added to the native panel yet and the scroll bar is still null, so
        // Update does no more than the base class's part.
        CancelWindow();
        return;
    }

    pickerPanel->SetSize(TextureReplacement::GetSize(*nativeTexture, nativeImgName));
    pickerPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    pickerPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    pickerPanel->SetBackgroundTexture(nativeTexture);
    pickerPanel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    nativePanel->Components().Add(pickerPanel);

    // Positions from here on are relative to the picker panel and match places in the picture.
    listBox->SetPosition(Vector2(26.0f, 27.0f));
    listBox->SetSize(Vector2(138.0f, 72.0f));
    FitRowsToList();
    listBox->OnUseSelectedItem.Add([this] {
        onItemPicked.Raise(listBox->SelectedIndex(), listBox->SelectedItem());
    }).Release();
    pickerPanel->Components().Add(listBox);

    std::shared_ptr<Button> up = KorvanmereUI::AddButton(Rect(179.0f, 10.0f, 9.0f, 9.0f), pickerPanel.get());
    // The arrows move the selection by one row; the scroll bar moves the visible part of the list.
    up->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { listBox->SelectPrevious(); }).Release();
    std::shared_ptr<Button> down = KorvanmereUI::AddButton(Rect(179.0f, 108.0f, 9.0f, 9.0f), pickerPanel.get());
    down->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { listBox->SelectNext(); }).Release();

    scrollBar = std::make_shared<VerticalScrollBar>();
    scrollBar->SetPosition(Vector2(181.0f, 23.0f));
    scrollBar->SetSize(Vector2(5.0f, 82.0f));
    scrollBar->OnScroll.Add([this] { listBox->SetScrollIndex(scrollBar->ScrollIndex()); }).Release();
    pickerPanel->Components().Add(scrollBar);
}

void KorvanmereListPickerWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!scrollBar)
        return;
    // Refreshed on every update, so rows the caller adds or removes while the picker is open
    // change the bar too.
    scrollBar->SetTotalUnits(listBox->Count());
    scrollBar->SetDisplayUnits(RowsDisplayed());
    // While the thumb is dragged the bar leads and the list follows; otherwise the list leads. The
    // silent setter keeps the copied index from coming back to the list through OnScroll.
    if (scrollBar->DraggingThumb())
        listBox->SetScrollIndex(scrollBar->ScrollIndex());
    else
        scrollBar->SetScrollIndexWithoutRaisingScrollEvent(listBox->ScrollIndex());
}

} // namespace km
