#pragma once

#include <filesystem>
#include <string>

// Writes the touch controls' sprite sheet "linux_buttons" (PNG and the JSON
// of its named rectangles) into the folder; false with the reason in `error`.
bool WriteTouchButtonSheet(const std::filesystem::path& folder, std::string& error);
