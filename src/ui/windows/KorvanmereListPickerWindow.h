#pragma once

#include "engine/Event.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class KorvanmereFont;
class ListBox;
class Panel;
class Texture2D;
class VerticalScrollBar;

// A popup list of strings on the classic picker background "PICK00I0.IMG",
// with a scroll bar and two arrow buttons. Callers fill ListBox, push the
// picker themselves and hear of the item the user uses through
// OnItemPicked; the picker never closes itself on a pick. Without its
// background picture the picker logs that once and cancels itself (OnCancel,
// then "wmCloseWindow"). Main thread only.
class KorvanmereListPickerWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "PICK00I0.IMG";

    // `rowsDisplayed` below 1 keeps the list box's own count (9), lowered at
    // setup to the rows of the font that fit the 72-unit list.
    KorvanmereListPickerWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous,
                               std::shared_ptr<KorvanmereFont> font = nullptr, int32_t rowsDisplayed = 0);
    ~KorvanmereListPickerWindow() override;

    km::ListBox& ListBox() const { return *listBox; }
    Panel* PickerPanel() const { return pickerPanel.get(); }
    // Made at setup; nullptr before.
    VerticalScrollBar* ScrollBar() const { return scrollBar.get(); }

    const std::shared_ptr<KorvanmereFont>& Font() const;
    // None sets the UI root's default font.
    void SetFont(std::shared_ptr<KorvanmereFont> font);
    int32_t RowsDisplayed() const;
    void SetRowsDisplayed(int32_t rows);

    // With the picked row's index and text.
    Event<int32_t, const std::string&>& OnItemPicked() { return onItemPicked; }

    void Update() override;

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Panel> pickerPanel;
    std::shared_ptr<km::ListBox> listBox;
    std::shared_ptr<VerticalScrollBar> scrollBar;
    bool missingPicture = false;
    bool rowsGiven = false;

    void FitRowsToList();
    Event<int32_t, const std::string&> onItemPicked;
};

} // namespace km
