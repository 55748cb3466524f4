/*
 * Turns console text with bold tags into Dear ImGui draw calls. Draw cuts the text at line breaks,
 * Parse splits each line into plain and bold spans, and DrawSpan puts them side by side. No bold
 * state passes from one line to the next, so a tag left open ends with its line.
 */
#include "ui/console/ConsoleRichText.h"


#include <imgui.h>


namespace km {

namespace ConsoleRichText {

namespace {

constexpr std::string_view boldOpen = "<b>";
constexpr std::string_view boldClose = "</b>";

void DrawSpan(const Span& span)
{
    if (!span.bold)
    {
        ImGui::TextUnformatted(span.text.data(), span.text.data() + span.text.size());
        return;
    }
    // Without a bold face loaded, the span is drawn twice a pixel apart.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // AddText does not move the cursor, so the TextUnformatted call below starts one pixel to the
    // left of this copy and alone advances the layout.
    ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 1.0f, at.y), ImGui::GetColorU32(ImGuiCol_Text),
                                        span.text.data(), span.text.data() + span.text.size());
    ImGui::TextUnformatted(span.text.data(), span.text.data() + span.text.size());
}

} // namespace

std::vector<Span> Parse(std::string_view line)
{
    std::vector<Span> spans;
    bool bold = false;
    std::string current;
    size_t i = 0;
    while (i < line.size())
    {
        // Only the tag that would change the state is looked for, so an opening tag inside bold
        // text is kept as text.
        const std::string_view tag = bold ? boldClose : boldOpen;
        if (line.substr(i, tag.size()) == tag)
        {
            if (!current.empty())
                spans.push_back({std::move(current), bold});
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            current.clear();
            bold = !bold;
            i += tag.size();
            continue;
        }
        current += line[i++];
    }
    if (!current.empty())
        spans.push_back({std::move(current), bold});
    return spans;
}

void Draw(std::string_view text)
{
    size_t start = 0;
    // The bound includes the size, so empty text, or text ending in a line break, still draws a
    // last empty line.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<Span> spans = Parse(line);
        // An empty line has no spans; the empty item keeps its height.
        if (spans.empty())
            ImGui::TextUnformatted("");
        for (size_t s = 0; s < spans.size(); ++s)
        {
            if (s > 0)
                ImGui::SameLine(0.0f, 0.0f);
            DrawSpan(spans[s]);
        }
        start = end + 1;
    }
}

} // namespace ConsoleRichText

} // namespace km
