#pragma once

#include "ControlsFixture.h"

#include "fixtures/images/CounterPictures.h"
#include "fixtures/images/PaletteFileWriter.h"

#include <gtest/gtest.h>

#include <optional>

namespace km::fixtures {

// The controls on a ready content root whose classic folder holds our two
// counter pictures and their palette. Frames of the hold helpers are 0.01 s
// of real time each.
class SpinnersFixture : public ControlsFixture
{
protected:
    static constexpr float Step = 0.01f;

    void SetUp() override
    {
        ValidatedCore(false);
        fixtures::WriteFile(Classic() / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        fixtures::WriteFile(Classic() / "CHAR02I1.IMG", CounterPictures::UpDown());
        fixtures::WriteFile(Classic() / "CHAR03I1.IMG", CounterPictures::LeftRight());
    }

    // Position and size in one.
    static Rect Placement(const BaseScreenComponent& part)
    {
        return Rect(part.Position().x, part.Position().y, part.Size().x, part.Size().y);
    }

    // Presses the left button at (x, y), holds it for `seconds` (moving to
    // `holdAt` after the press when given) and releases it where the
    // pointer then is.
    static void Hold(Vector2 at, float seconds, std::optional<Vector2> holdAt = std::nullopt)
    {
        MouseAt(at.x, at.y);
        MouseButton(true);
        Frame(Step);
        if (holdAt)
            MouseAt(holdAt->x, holdAt->y);
        for (float held = Step; held < seconds - Step / 2; held += Step)
            Frame(Step);
        MouseButton(false);
        Frame(Step);
    }
};

} // namespace km::fixtures
