#pragma once

#include "android/canvas/CanvasPointer.h"
#include "engine/Connection.h"
#include "engine/Event.h"

#include <string>

namespace km {

class CanvasRect;

// A one-line text field on a touch canvas. A tap (or `ActivateInputField`)
// gives it the focus, which opens the system keyboard on its text; each
// change raises `onValueChanged`, the keyboard's submit key raises
// `onSubmit` and then `onEndEdit`, closing the keyboard otherwise raises
// `onEndEdit` alone. Either way the focus is gone afterwards.
class CanvasTextField : public CanvasPointerHandler
{
public:
    CanvasTextField(CanvasRect& parent, std::string name);
    ~CanvasTextField() override;

    CanvasRect* rect = nullptr;
    CanvasRect* textRect = nullptr;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;
    bool interactable = true;

    const std::string& text() const { return text_; }
    // Raises the change only when the text differs.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    void OnPointerClick(const CanvasPointerEvent&) override;

private:
    void EndEdit(bool submitted);
    std::string text_;
    bool focused_ = false;
    Connection changed_, submitted_, ended_;
};

} // namespace km
