#pragma once

namespace km {

// Registers the classes of the title menu (Start), the new-character wizard
// (StartNewGameWizard) and the classic saves' window (LoadClassicGame) with
// the window factory.
void RegisterStartWindows();

} // namespace km
