#pragma once

#include <filesystem>

// Writes the HUD's pictures ("Crosshair.png", "DetectMarker.png" and
// "Icons/<set>-<mode>.png") into `folder`; throws when one cannot be written.
void DrawHudPictures(const std::filesystem::path& folder);
