#pragma once

#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <string>

namespace km::fixtures {

// The lines a message box shows, each ended by a line feed.
inline std::string TextOf(const KorvanmereMessageBox& box)
{
    std::string text;
    for (const auto& line : box.Label()->TextLabels())
        text += line->Text() + "\n";
    return text;
}

} // namespace km::fixtures
