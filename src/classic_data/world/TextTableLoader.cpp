/*
 * Runs the shared load sequence of a text table: check the name, load the file, decode it to text,
 * then hand the text to the caller's parse. An exception from decoding or parsing is reported and
 * answered with clear, while the early returns call neither function.
 */
#include "classic_data/world/TextTableLoader.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/Utf8.h"
#include "classic_data/world/WorldText.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <iostream>

namespace km {

void TextTableLoader::Load(FileProxy& proxy, const std::string& filePath, FileUsage usage, bool readOnly,
                           std::string_view expectedName, std::string_view readerName,
                           const std::function<void(std::string_view)>& parse, const std::function<void()>& clear)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, expectedName))
        return;
    if (!proxy.Load(filePath, usage, readOnly))
        return;
    if (proxy.Usage() != FileUsage::UseMemory || !proxy.Buffer())
        return;
    const auto& buffer = *proxy.Buffer();
    try
    {
        const std::string text = Utf8::Decode(buffer.data(), buffer.size());
        // A byte-order mark is not part of the first line.
        const std::string_view body = std::string_view(text).substr(text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
        // The body is a view into the local text, so parse must copy whatever it keeps after this
        // call.
        parse(body);
    }
    catch (const std::exception& e)
    {
        const std::string message = fmt::format("{0}: '{1}' could not be read: {2}", readerName, filePath, e.what());
        std::cout << message << std::endl;
        Log::Error(message);
        clear();
    }
}

} // namespace km
