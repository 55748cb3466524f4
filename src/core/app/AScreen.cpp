/*
 * Answers from DisplaySize while it is set and from Screen otherwise, asking afresh on each call.
 */
#include "core/app/AScreen.h"

#include "engine/render/Screen.h"

namespace km {

std::function<AScreen::Size()> AScreen::DisplaySize;

int32_t AScreen::width() { return DisplaySize ? DisplaySize().width : Screen::width(); }

int32_t AScreen::height() { return DisplaySize ? DisplaySize().height : Screen::height(); }

void AScreen::Reset() { DisplaySize = nullptr; }

} // namespace km
