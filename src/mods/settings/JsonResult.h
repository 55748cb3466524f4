#pragma once

#include <string>
#include <vector>

namespace km {

// The outcome of writing or reading one value as JSON: success or failure
// and the messages gathered on the way.
struct JsonResult
{
    bool Succeeded = true;
    std::vector<std::string> Messages;

    static JsonResult Fail(std::string message) { return JsonResult{false, {std::move(message)}}; }

    // Keeps success only when both succeeded and joins the messages.
    void Merge(const JsonResult& other)
    {
        Succeeded = Succeeded && other.Succeeded;
        Messages.insert(Messages.end(), other.Messages.begin(), other.Messages.end());
    }
    // The messages one per line.
    std::string FormattedMessages() const
    {
        std::string text;
        for (const std::string& message : Messages)
        {
            if (!text.empty())
                text += '\n';
            text += message;
        }
        return text;
    }
};

} // namespace km
