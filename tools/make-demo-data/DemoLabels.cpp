// The table of words on the demo's pictures and the painter that puts them
// there (see DemoLabels.h).
#include "DemoLabels.h"

#include "DemoFont.h"

#include <stdexcept>

namespace km::demo {

namespace {

std::vector<PictureLabel>& LabelTable()
{
    // Built on the first call, so registration objects in other source files can add labels during
    // static initialization, whichever file initializes first.
    static std::vector<PictureLabel> labels;
    return labels;
}

[[noreturn]] void Refuse(const PictureLabel& label, const std::string& why)
{
    throw std::runtime_error("label \"" + label.text + "\" on " + label.picture + ": " + why);
}

} // namespace

const std::vector<PictureLabel>& PictureLabels()
{
    return LabelTable();
}

PictureLabelRegistration::PictureLabelRegistration(std::vector<PictureLabel> labels)
{
    auto& table = LabelTable();
    // Appends without looking for duplicates; labels of one picture are painted in this order, so
    // a later one covers an earlier one where they overlap.
    for (auto& label : labels)
        table.push_back(std::move(label));
}

LabelOrigin PlaceLabel(const PictureLabel& label)
{
    const int textWidth = DemoTextWidth(label.font, label.text) - 1; // no spacing after the last glyph
    const int textHeight = 8 * DemoFontStyle(label.font).scale;
    if (textWidth > label.rect.width || textHeight > label.rect.height)
        Refuse(label, "does not fit its rectangle");
    LabelOrigin origin;
    // The fit check above keeps the spare width from going negative. A text 21 wide in a rectangle
    // 32 wide starts (32 - 21) / 2 = 5 pixels in, the odd pixel falling on the right.
    origin.x = label.rect.x + (label.align == LabelAlign::Centre ? (label.rect.width - textWidth) / 2 : 0);
    origin.y = label.rect.y + (label.rect.height - textHeight) / 2;
    return origin;
}

void StampLabels(std::string_view picture, std::vector<uint8_t>& pixels, int width, int height)
{
    for (const auto& label : LabelTable())
    {
        if (label.picture != picture)
            continue;
        const LabelRect& r = label.rect;
        if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height)
            Refuse(label, "its rectangle leaves the picture");
        const LabelOrigin origin = PlaceLabel(label);
        int x = origin.x;
        for (const char c : label.text)
        {
            // Through unsigned char, since a plain char may be signed and would make codes above
            // 127 negative.
            const int code = static_cast<unsigned char>(c);
            if (code == ' ')
            {
                // A space paints nothing, and its advance must agree with what DemoTextWidth
                // measures, or centring drifts.
                x += DemoFontFixedWidth(label.font) - 1;
                continue;
            }
            const DemoGlyph glyph = DemoFontGlyph(label.font, code);
            for (int gy = 0; gy < 16; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                {
                    // Bit 15 is the leftmost column: gx = 3 tests 0x1000.
                    if (!(glyph.rows[gy] & (0x8000u >> gx)))
                        continue;
                    const int px = x + gx;
                    const int py = origin.y + gy;
                    // Without the width test, a pixel past the right edge would land in the next
                    // row.
                    if (px >= 0 && py >= 0 && px < width && py < height)
                        pixels[static_cast<size_t>(py) * width + px] = label.ink;
                }
            x += glyph.width + 1;
        }
    }
}

} // namespace km::demo
