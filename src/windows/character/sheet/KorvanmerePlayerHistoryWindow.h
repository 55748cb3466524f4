#pragma once

#include "sound/SoundClips.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class KorvanmereFont;
class TextLabel;
class Texture2D;

// The character's backstory as pages of 21 lines on the logbook picture,
// with next-page, previous-page and exit buttons. The UI root keeps one
// instance (type PlayerHistory) and pushes it on
// "kmuiOpenPlayerHistoryWindow". Every layout reads the backstory afresh.
// Closing by Exit returns the next opening to the first page; the back
// control keeps the page. Main thread only.
class KorvanmerePlayerHistoryWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "LGBK00I0.IMG";
    static constexpr int32_t extraLeading = 0;
    static constexpr int32_t maxPageLines = 21;
    static constexpr float firstLineY = 25.0f;
    static constexpr float lineX = 20.0f;

    explicit KorvanmerePlayerHistoryWindow(IUserInterfaceManager* uiManager,
                                           std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmerePlayerHistoryWindow() override;

    void OnPush() override;

    void LayoutPage();
    void ClearPage();
    bool MoveNextPage();
    bool MovePreviousPage();
    // The button actions: a page turn with its sound, and the exit.
    void NextPageButton_OnClick();
    void PreviousPageButton_OnClick();
    void ExitButton_OnClick();

    int32_t PageStartLine() const { return pageStartLine; }
    int32_t PageLines() const { return pageLines; }
    const std::vector<std::shared_ptr<TextLabel>>& PageLabels() const { return pageLabels; }

protected:
    void Setup() override;

private:
    const std::vector<std::string>* BackStory() const;
    void PlayOneShot(SoundClips clip) const;

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<KorvanmereFont> currentFont;
    std::vector<std::shared_ptr<TextLabel>> pageLabels;
    int32_t pageLines = 0;
    int32_t pageStartLine = 0;
    bool isCloseWindowDeferred = false;
};

} // namespace km
