/*
 * Asks the user for a path in a Dear ImGui window and hands the answer to a callback. Ask creates
 * the object that carries the box; OnDrawGui draws it and turns the user's input into Submit or
 * Cancel. Both end in Answer, which destroys the object and calls back. A path that ProblemWith
 * refuses leaves the box open with the reason shown.
 */
#include "engine/platform/PathBox.h"

#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/scene/SceneObject.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

namespace km {

namespace {

namespace fs = std::filesystem;

// Why the path does not do for the kind asked; empty when it does.
std::string ProblemWith(PathBox::Kind kind, const std::string& text)
{
    if (text.empty())
        return "Please enter a path.";
    // The error_code forms do not throw, so a path that cannot be examined is reported as not
    // there.
    std::error_code error;
    const fs::path path(text);
    switch (kind)
    {
    case PathBox::Kind::Folder:
        return fs::is_directory(path, error) ? "" : "There is no folder '" + text + "'.";
    case PathBox::Kind::File:
        return fs::is_regular_file(path, error) ? "" : "There is no file '" + text + "'.";
    case PathBox::Kind::SaveFile:
    {
        // A folder will do as a save target because DesktopPlatform::ExportFile adds the file's
        // name to it.
        if (fs::is_directory(path, error))
            return "";
        // A bare "save.zip" has no parent, so the working directory is checked; "out/save.zip"
        // checks "out".
        const fs::path folder = path.parent_path().empty() ? fs::current_path(error) : path.parent_path();
        return fs::is_directory(folder, error) ? "" : "There is no folder '" + folder.string() + "' to save in.";
    }
    }
    return "";
}

} // namespace

PathBox* PathBox::Ask(Kind kind, std::string title, PlatformBackend::PickCallback callback)
{
    std::string error;
    // On failure the callback runs before Ask returns, and the caller gets nullptr instead of a
    // box.
    if (!ImGuiLayer::Start(error))
    {
        Log::Error("Cannot ask for a path: " + error);
        if (callback)
            callback(std::nullopt);
        return nullptr;
    }
    SceneObject* object = SceneObject::Create("PathBox");
    SceneObject::DontDestroyOnLoad(object);
    auto* box = object->AddComponent<PathBox>();
    box->kind_ = kind;
    box->title_ = std::move(title);
    box->callback_ = std::move(callback);
    return box;
}

void PathBox::Answer(std::optional<std::string> path)
{
    if (answered_)
        return;
    answered_ = true;
    // Moved into a local first, so that calling it after Destroy does not touch this component's
    // members.
    PlatformBackend::PickCallback callback = std::move(callback_);
    SceneObject::Destroy(&sceneObject());
    if (callback)
        callback(std::move(path));
}

void PathBox::Submit(const std::string& path)
{
    problem_ = ProblemWith(kind_, path);
    if (problem_.empty())
        Answer(path);
}

void PathBox::Cancel() { Answer(std::nullopt); }

void PathBox::OnDrawGui(const GuiEvent& event)
{
    if (event.type != GuiEventType::Repaint || answered_ || !ImGuiLayer::started())
        return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot of one half centres the box. Position and size are set only as it appears, so the
    // user can move it afterwards.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    // A 1280 wide display gives min(560, 1152) = 560, a 400 wide one 360. Height 0 fits the
    // content.
    ImGui::SetNextWindowSize(ImVec2(std::min(560.0f, io.DisplaySize.x * 0.9f), 0.0f), ImGuiCond_Appearing);
    // Dear ImGui takes the window's identity from "###" onwards, so boxes with the same title stay
    // apart by instance ID.
    const std::string title = title_ + "###PathBox" + std::to_string(GetInstanceID());
    ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(kind_ == Kind::Folder ? "Folder:" : "File:");
    ImGui::SetNextItemWidth(-1.0f);
    // Focus goes to the next widget, so this has to come before the text field.
    if (ImGui::IsWindowAppearing())
        ImGui::SetKeyboardFocusHere();
    // The buffer includes the closing zero, so a path can have at most 1023 bytes.
    const bool entered =
        ImGui::InputText("##path", text_.data(), text_.size(), ImGuiInputTextFlags_EnterReturnsTrue);
    if (!problem_.empty())
        ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.35f, 1.0f), "%s", problem_.c_str());
    const bool ok = ImGui::Button("OK");
    ImGui::SameLine();
    const bool cancel = ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
    ImGui::End();
    // Acted on only after End, so Begin and End stay paired whatever the callback does. Enter or
    // OK wins over a cancel in the same frame.
    if (entered || ok)
        Submit(text_.data());
    else if (cancel)
        Cancel();
}

} // namespace km
