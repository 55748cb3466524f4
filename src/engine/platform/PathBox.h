#pragma once

#include "engine/platform/PlatformBackend.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace km {

// A small Dear ImGui window that asks for a path, where the desktop offers
// no picker of its own: a text field with OK and Cancel. The path must name
// an existing folder, an existing file, or a file in an existing folder
// (to save), as asked; otherwise the box says so and stays. Answers once.
class PathBox final : public Component
{
public:
    enum class Kind
    {
        Folder,
        File,
        SaveFile,
    };

    // Opens a box on an object of its own that outlives scene loads; when
    // Dear ImGui cannot start, the callback is told "cancelled" at once.
    static PathBox* Ask(Kind kind, std::string title, PlatformBackend::PickCallback callback);

    // What OK and Cancel do (also for tests).
    void Submit(const std::string& path);
    void Cancel();
    // Why the last path was refused; empty when none was.
    const std::string& problem() const { return problem_; }

protected:
    void OnDrawGui(const GuiEvent& event) override;

private:
    void Answer(std::optional<std::string> path);

    Kind kind_ = Kind::Folder;
    std::string title_;
    PlatformBackend::PickCallback callback_;
    std::array<char, 1024> text_{};
    std::string problem_;
    bool answered_ = false;
};

} // namespace km
