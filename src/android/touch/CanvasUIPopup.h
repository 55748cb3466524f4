#pragma once

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasPointer.h"
#include "android/canvas/CanvasTextField.h"

#include <functional>
#include <memory>
#include <string>

namespace km {

// The one question box of the touch controls, on a canvas of its own above
// the others: a message, a yes button, an optional no button and an optional
// text field. It never blocks: the work behind a question runs when it is
// answered, after the box has closed (so that work may ask again at once).
// A new question replaces an unanswered one. Main thread only.
class CanvasUIPopup
{
public:
    using Action = std::function<void()>;
    using InputAction = std::function<void(const std::string&)>;

    CanvasUIPopup();
    ~CanvasUIPopup();
    CanvasUIPopup(const CanvasUIPopup&) = delete;
    CanvasUIPopup& operator=(const CanvasUIPopup&) = delete;

    Canvas canvas{"PopupCanvas"};
    float canvasHeightWithoutInputField = 289.6f;
    float canvasHeightWithInputField = 330.0f;

    // Empty captions show the buttons' own; an input action shows the text
    // field, empty and focused, and receives its text when yes is pressed.
    void Open(std::string text, Action yesAction, Action noAction = {}, std::string yesCaption = {},
              std::string noCaption = {}, bool showNoButton = true, InputAction inputAction = {});
    void Close();
    void OnYesPressed();
    void OnNoPressed();

    // The layouts' two kinds of question: two buttons (no second caption: one), or "Okay" alone.
    void Show(std::string text, std::string yesCaption, std::string noCaption = {}, Action onYes = {},
              Action onNo = {});
    void ShowOkay(std::string text, Action onOkay = {});
    // Presses yes or no (does nothing while closed).
    void Answer(bool yes);

    bool IsOpen() const { return canvas.enabled; }
    const std::string& Text() const;
    const std::string& YesCaption() const;
    const std::string& NoCaption() const;
    bool IsNoButtonShown() const;
    bool IsInputFieldShown() const;
    float Height() const;
    CanvasTextField& InputField() { return *inputField_; }
    CanvasRect& YesButton() { return *yesButton_; }
    CanvasRect& NoButton() { return *noButton_; }

private:
    class Press;
    CanvasRect* panel_ = nullptr;
    CanvasRect* message_ = nullptr;
    CanvasRect* yesButton_ = nullptr;
    CanvasRect* noButton_ = nullptr;
    CanvasRect* inputFieldContainer_ = nullptr;
    std::unique_ptr<CanvasTextField> inputField_;
    std::unique_ptr<Press> yesPress_, noPress_;
    // Takes the presses that miss the buttons.
    CanvasPointerHandler swallow_;
    Action yesAction_, noAction_;
    InputAction inputAction_;
    std::string defaultYesCaption_, defaultNoCaption_;
};

} // namespace km
