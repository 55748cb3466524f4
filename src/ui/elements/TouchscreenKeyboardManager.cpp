#include "ui/elements/TouchscreenKeyboardManager.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace km {

namespace {

std::vector<TextBox*>& Boxes()
{
    static std::vector<TextBox*> boxes;
    return boxes;
}

} // namespace

void TouchscreenKeyboardManager::RegisterTextbox(TextBox* box)
{
    if (box && !IsRegistered(box))
        Boxes().push_back(box);
}

void TouchscreenKeyboardManager::UnregisterTextbox(TextBox* box)
{
    std::vector<TextBox*>& boxes = Boxes();
    boxes.erase(std::remove(boxes.begin(), boxes.end(), box), boxes.end());
}

bool TouchscreenKeyboardManager::IsRegistered(const TextBox* box)
{
    const std::vector<TextBox*>& boxes = Boxes();
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

const std::vector<TextBox*>& TouchscreenKeyboardManager::RegisteredTextboxes() { return Boxes(); }

bool TouchscreenKeyboardManager::SubmittedInput() { return Input::textSubmitted(); }

void TouchscreenKeyboardManager::Reset() { Boxes().clear(); }

} // namespace km
