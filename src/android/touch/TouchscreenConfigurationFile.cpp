/*
 * Carries record texts to and from files and turns failures into log lines, so callers see a
 * missing value or nothing at all instead of an exception.
 */
#include "android/touch/TouchscreenConfigurationFile.h"

#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace km {

void TouchscreenConfigurationFile::WriteText(const std::string& text, const std::filesystem::path& path,
                                             std::string_view kind, const std::string& name)
{
    // An empty text is not written, so a file already at that path keeps its content.
    if (text.empty())
        return;
    try
    {
        AtomicFile::Write(path, text);
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Failed to write {0} {1} to {2}: {3}", kind, name, path.string(), e.what()));
    }
}

void TouchscreenConfigurationFile::LogUnreadable(std::string_view recordType, std::string_view error)
{
    constexpr size_t longest = 200;
    // Cuts the error after 200 characters and adds three dots; an error of exactly 200 is shown
    // whole.
    const std::string shown =
        error.size() > longest ? std::string(error.substr(0, longest)) + "..." : std::string(error);
    Log::Message(fmt::format("Failed to deserialize json string into a {0} object due to error {1}", recordType, shown));
}

std::optional<std::string> TouchscreenConfigurationFile::ReadText(const std::filesystem::path& path)
{
    // An empty optional is logged and passed on, and Read then returns none without trying to
    // parse.
    auto text = FileText::Read(path);
    if (!text)
        Log::Message("TouchscreenButtonSerializable file path " + path.string() + " does not exist");
    return text;
}

} // namespace km
