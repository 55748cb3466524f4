#pragma once

#include "engine/platform/JavaBridge.h"

#include <memory>

namespace km {

// The Java side of a desktop: there is no activity, and the app's two Java
// classes are implemented here in C++.
//
// The pointer-capture class captures over the platform's relative mouse
// mode (Input's pointer capture) and reports, once each, the motion (x right,
// y down), the mouse buttons 0 to 6 as the bits 1 to 64 (one press or
// release per call, the held mask as it was after it) and the scroll the
// mouse made while captured; nothing is gathered while not captured.
//
// The folder picker asks Platform::PickFolder and answers by a message to
// the named object and operation with the chosen path, or "" when cancelled;
// the desktop always has all-files access; a folder is shown through
// Platform::OpenFolder. Main thread only.
class DesktopJavaBridge final : public JavaBridgeBackend
{
public:
    static constexpr const char* PointerCaptureClassName = "com.example.androidinputcapture.PointerCaptureHelper";
    static constexpr const char* FolderPickerClassName = "com.brimhold.korvanmerecoreandroid.FolderPicker";

    DesktopJavaBridge();

    JavaClass FindClass(const std::string& name) override;
    JavaObject CurrentActivity() override { return nullptr; }

private:
    JavaClass pointerCapture_;
    JavaClass folderPicker_;
};

} // namespace km
