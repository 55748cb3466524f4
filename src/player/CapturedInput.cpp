#include "player/CapturedInput.h"

#include "engine/input/Input.h"

namespace km {

bool CapturedInput::IsPointerCaptured() { return Input::pointerCaptured(); }
void CapturedInput::SetPointerCaptured(bool captured) { Input::SetPointerCaptured(captured); }

Vector3 CapturedInput::mousePosition()
{
    return IsPointerCaptured() ? Input::capturedPointerPosition() : Input::mousePosition();
}

float CapturedInput::GetAxis(std::string_view axisName)
{
    // While captured the motion is the relative motion the platform sends,
    // at the same 0.1 per pixel as the mouse axes.
    if (IsPointerCaptured() && (axisName == "Mouse X" || axisName == "Mouse Y"))
    {
        const Vector2 delta = Input::mouseDelta();
        return (axisName == "Mouse X" ? delta.x : delta.y) * Input::MouseAxisScale;
    }
    return Input::GetAxisRaw(axisName);
}

bool CapturedInput::GetKey(int32_t key)
{
    const int32_t mouse0 = static_cast<int32_t>(KeyCode::Mouse0);
    if (key >= mouse0 && key <= static_cast<int32_t>(KeyCode::Mouse6))
        return GetMouseButton(key - mouse0);
    return Input::GetKey(static_cast<KeyCode>(key));
}

bool CapturedInput::GetMouseButton(int32_t button) { return Input::GetMouseButton(button); }
bool CapturedInput::GetMouseButtonDown(int32_t button) { return Input::GetMouseButtonDown(button); }
bool CapturedInput::GetMouseButtonUp(int32_t button) { return Input::GetMouseButtonUp(button); }

} // namespace km
