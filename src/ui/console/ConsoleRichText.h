#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace km {

// The console's output with its "<b>" and "</b>" tags: split into spans
// for drawing, bold spans in the bold face.
namespace ConsoleRichText {

struct Span
{
    std::string text;
    bool bold = false;
};

// The spans of one line of text (no line breaks in it), tags removed.
std::vector<Span> Parse(std::string_view line);
// Draws the text line by line in the current Dear ImGui window.
void Draw(std::string_view text);

} // namespace ConsoleRichText

} // namespace km
