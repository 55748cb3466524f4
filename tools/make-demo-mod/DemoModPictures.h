#pragma once

#include <filesystem>

namespace km::demo {

// The fair's replacement pictures, drawn here, under `folder`/"Textures":
// the title menu "PICK03I0.IMG.png" at twice the classic size (its buttons
// where the classic menu has them) with "PICK03I0.IMG.xml" giving the
// classic 320 x 200, and the taverns' wall "340_1-0.png".
void WriteDemoModPictures(const std::filesystem::path& folder);

} // namespace km::demo
