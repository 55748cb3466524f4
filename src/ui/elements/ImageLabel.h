#pragma once

#include "ui/elements/TextLabel.h"

#include <memory>

namespace km {

class Texture2D;

// A text label that shows a picture in place of its text (the pictures in
// books). Its layout takes the label's MaxWidth: the picture is half of
// MaxWidth across (in pixels at the label's scale) and as high as its
// aspect asks, drawn stretched, its left edge half its width right of the
// label's rectangle. Without a picture (or with an empty one) it neither
// lays out nor draws, and keeps its size. Main thread only.
class ImageLabel : public TextLabel
{
public:
    using TextLabel::TextLabel;

    const std::shared_ptr<Texture2D>& Image() const { return image; }
    // Lays the label out again.
    void SetImage(std::shared_ptr<Texture2D> value);
    float ImageWidth() const { return imageWidth; }
    float ImageHeight() const { return imageHeight; }
    float ScaleFactor() const { return scaleFactor; }

    void RefreshLayout() override;
    // The picture alone: no background, no text.
    void Draw() override;

private:
    bool HasImage() const;

    std::shared_ptr<Texture2D> image;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    float scaleFactor = 0.0f;
};

} // namespace km
