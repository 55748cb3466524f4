#pragma once

#include <filesystem>
#include <string>

// Writes the interface's control pictures ("checkbox_checked.png",
// "HSliderThumbLeft.png", ...) into `folder`; false, with the reason in
// `error`, when one cannot be written.
bool DrawControlPictures(const std::filesystem::path& folder, std::string& error);
