#pragma once

#include "player/transitions/FadeBehaviour.h"
#include "ui/elements/ElementRef.h"
#include "ui/elements/Panel.h"

namespace km {

// The screen fade's surface on a panel's background colour (the HUD's
// parent panel). Once the panel is gone it reads as clear and takes no
// colour.
class PanelFadeTarget : public IFadeTarget
{
public:
    explicit PanelFadeTarget(Panel* panel) : panel(panel) {}

    Color BackgroundColor() const override { return panel ? panel->BackgroundColor() : Color::clear(); }
    void SetBackgroundColor(const Color& color) override
    {
        if (Panel* target = panel.Get())
            target->SetBackgroundColor(color);
    }

private:
    ElementRef<Panel> panel;
};

} // namespace km
