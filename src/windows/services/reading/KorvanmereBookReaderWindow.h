#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereBaseWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class KorvanmereCoreItem;
class KorvanmereFont;
class LocalizedBook;
class Panel;

// The text of a book on the classic book screen: the book's markup becomes
// a column of text and image labels in a clipped page area, scrolled by 24
// units with the page buttons or the mouse wheel. A book is given first
// through OpenBook; each push starts it again at its first line. A book
// that does not open leaves the reader empty (IsBookOpen false). Made once
// by the UI root (window type BookReader). Main thread only.
class KorvanmereBookReaderWindow : public KorvanmereBaseWindow
{
public:
    explicit KorvanmereBookReaderWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereBookReaderWindow() override;

    // --- constants ---
    static constexpr const char* nativeImgName = "BOOK00I0.IMG";
    static constexpr const char* textFolderName = "Text";
    static constexpr const char* bookImagesPath = "Books/BookImages";
    static constexpr float scrollAmount = 24.0f;
    // An image of a book is at most this large (file bytes, pixels a side).
    static constexpr size_t maxImageBytes = 4u * 1024u * 1024u;
    static constexpr int32_t maxImageSide = 2048;
    static constexpr Vector2 pagePanelPositionClassic{10, 21};
    static constexpr Vector2 pagePanelSizeClassic{300, 159};
    static constexpr Vector2 pagePanelPositionSDF{40, 21};
    static constexpr Vector2 pagePanelSizeSDF{270, 159};

    // --- opening ---
    // The book of an item catalogue id.
    void OpenBook(int32_t id);
    // A book item (group Books, no artifact); any other item throws
    // "Item is not a valid book for book reader UI.".
    void OpenBook(const KorvanmereCoreItem* target);
    // The book of that file name (nothing for an empty name).
    void OpenBook(const std::string& filename);
    bool IsBookOpen() const { return isBookOpen; }
    void SetIsBookOpen(bool value) { isBookOpen = value; }

    // --- the page ---
    const std::vector<std::shared_ptr<TextLabel>>& BookLabels() const { return bookLabels; }
    Panel* PagePanel() const { return pagePanel.get(); }
    float MaxHeight() const { return maxHeight; }
    float ScrollPosition() const { return scrollPosition; }
    int32_t CurrentPage() const { return currentPage; }
    // Scrolls by `amount` units (negative moves on) within the book.
    void ScrollBook(float amount);
    void NextPage() { ScrollBook(-scrollAmount); }
    void PreviousPage() { ScrollBook(scrollAmount); }

    // Six hexadecimal digits as red, green, blue; else the default text colour.
    static Color TryParseColor(const std::string& text);
    // The text as a decimal number, or 1.
    static float TryParseScale(const std::string& text);

    void OnPush() override;

protected:
    void Setup() override;

private:
    void CreateBookLabels(const LocalizedBook& book);
    std::shared_ptr<TextLabel> CreateLabel(std::shared_ptr<KorvanmereFont> font,
                                           TextLabel::HorizontalTextAlignmentSetting alignment, const Color& colour,
                                           const std::string& text, float scale) const;
    std::shared_ptr<TextLabel> CreateImageLabel(const std::string& filename) const;
    void LayoutBookLabels();
    void ClearBook();

    bool isBookOpen = false;
    std::vector<std::shared_ptr<TextLabel>> bookLabels;
    std::shared_ptr<Panel> pagePanel;
    Vector2 pagePanelPosition = pagePanelPositionClassic;
    Vector2 pagePanelSize = pagePanelSizeClassic;
    float maxHeight = 0.0f;
    float scrollPosition = 0.0f;
    int32_t currentPage = 0;
    std::shared_ptr<Button> nextPageButton, previousPageButton, exitButton;
};

} // namespace km
