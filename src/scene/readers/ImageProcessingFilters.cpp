// Convolution kernels, sharpening, bump and normal maps of ImageProcessing.
#include "scene/readers/ImageProcessing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace km {

ImageProcessing::Filter::Filter() : Filter(3, 3) {}

ImageProcessing::Filter::Filter(int32_t width, int32_t height)
    : myFilter(static_cast<size_t>(std::max(width, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(height, 0)))),
      filterWidth(width), filterHeight(height)
{
}

ImageProcessing::Colors ImageProcessing::Filter::ApplyFilter(const Colors& colors, int32_t width,
                                                             int32_t height) const
{
    RequireSize(colors, width, height, "ApplyFilter");
    const bool covered = filterWidth >= 1 && filterHeight >= 1 &&
                         myFilter.size() >= static_cast<size_t>(filterWidth) &&
                         std::all_of(myFilter.begin(), myFilter.begin() + filterWidth, [&](const auto& column) {
                             return column.size() >= static_cast<size_t>(filterHeight);
                         });
    if (!covered)
        throw std::invalid_argument("ApplyFilter: the weights do not cover the filter's width and height");

    // The weights are the same for every pixel, so is their sum: a negative
    // sum leaves every pixel as it is.
    int64_t weightSum = 0;
    for (int32_t k = 0; k < filterWidth; ++k)
        for (int32_t l = 0; l < filterHeight; ++l)
            weightSum += myFilter[k][l];
    Colors result(colors);
    if (weightSum < 0 || colors.empty())
        return result;
    const int64_t divisor = weightSum == 0 ? 1 : weightSum;

    // The taps with a weight (zero weights add nothing), and the sample
    // whose alpha the result takes: the last kernel position.
    struct Tap
    {
        int32_t k;
        int32_t l;
        int64_t weight;
        int64_t offset; // from the pixel, for samples inside the array
    };
    const int32_t halfWidth = filterWidth / 2;
    const int32_t halfHeight = filterHeight / 2;
    std::vector<Tap> taps;
    for (int32_t k = 0; k < filterWidth; ++k)
        for (int32_t l = 0; l < filterHeight; ++l)
            if (myFilter[k][l] != 0)
                taps.push_back({k, l, myFilter[k][l], int64_t(l - halfHeight) * width + (k - halfWidth)});
    const int64_t alphaOffset = int64_t(filterHeight - 1 - halfHeight) * width + (filterWidth - 1 - halfWidth);

    // Sample columns and rows per kernel position: past an edge, the opposite edge.
    auto wrap = [](int64_t v, int32_t n) -> int32_t { return v < 0 ? n - 1 : (v >= n ? 0 : static_cast<int32_t>(v)); };
    std::vector<int32_t> sampleColumns(static_cast<size_t>(width) * filterWidth);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t k = 0; k < filterWidth; ++k)
            sampleColumns[static_cast<size_t>(x) * filterWidth + k] = wrap(int64_t(x) + k - halfWidth, width);
    std::vector<int32_t> sampleRows(static_cast<size_t>(height) * filterHeight);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t l = 0; l < filterHeight; ++l)
            sampleRows[static_cast<size_t>(y) * filterHeight + l] = wrap(int64_t(y) + l - halfHeight, height);

    // Kernels that sum to 0 or 1 (edge and shift kernels) need no division.
    const bool unitDivisor = divisor == 1;
    auto channel = [&](int64_t sum) {
        if (absolute && sum < 0)
            sum = -sum;
        return static_cast<uint8_t>(std::clamp<int64_t>(offset + (unitDivisor ? sum : sum / divisor), 0, 255));
    };
    // Pixels whose whole kernel lies inside the array read their samples by offset.
    const int32_t firstInnerX = halfWidth, endInnerX = width - (filterWidth - 1 - halfWidth);
    const int32_t firstInnerY = halfHeight, endInnerY = height - (filterHeight - 1 - halfHeight);
    for (int32_t y = 0; y < height; ++y)
    {
        const int32_t* rows = &sampleRows[static_cast<size_t>(y) * filterHeight];
        const bool innerRow = y >= firstInnerY && y < endInnerY;
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t index = static_cast<size_t>(y) * width + x;
            int64_t r = 0, g = 0, b = 0;
            uint8_t alpha;
            if (innerRow && x >= firstInnerX && x < endInnerX)
            {
                const Color32* pixel = colors.data() + index;
                for (const Tap& tap : taps)
                {
                    const Color32& sample = pixel[tap.offset];
                    r += tap.weight * sample.r;
                    g += tap.weight * sample.g;
                    b += tap.weight * sample.b;
                }
                alpha = pixel[alphaOffset].a;
            }
            else
            {
                const int32_t* columns = &sampleColumns[static_cast<size_t>(x) * filterWidth];
                for (const Tap& tap : taps)
                {
                    const Color32& sample = colors[static_cast<size_t>(rows[tap.l]) * width + columns[tap.k]];
                    r += tap.weight * sample.r;
                    g += tap.weight * sample.g;
                    b += tap.weight * sample.b;
                }
                alpha = colors[static_cast<size_t>(rows[filterHeight - 1]) * width + columns[filterWidth - 1]].a;
            }
            result[index] = {channel(r), channel(g), channel(b), alpha};
        }
    }
    return result;
}

ImageProcessing::Colors ImageProcessing::Sharpen(const Colors& colors, int32_t width, int32_t height)
{
    // [x offset][y offset]: a sharpened centre column between two negative ones.
    Filter filter;
    filter.SetMyFilter({{-1, -1, -1}, {1, 12, 1}, {-1, -1, -1}});
    return filter.ApplyFilter(colors, width, height);
}

ImageProcessing::Colors ImageProcessing::GetBumpMap(const Colors& colors, int32_t width, int32_t height)
{
    RequireSize(colors, width, height, "GetBumpMap");
    const Colors grey = MakeAverageIntensity(colors);
    // [x offset][y offset]: the vertical and the horizontal Sobel kernel.
    Filter vertical;
    vertical.SetMyFilter({{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}});
    Filter horizontal;
    horizontal.SetMyFilter({{1, 2, 1}, {0, 0, 0}, {-1, -2, -1}});
    const Colors a = vertical.ApplyFilter(grey, width, height);
    const Colors b = horizontal.ApplyFilter(grey, width, height);
    Colors result(colors.size());
    for (size_t i = 0; i < result.size(); ++i)
    {
        auto sum = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::min(p + q, 255)); };
        result[i] = {sum(a[i].r, b[i].r), sum(a[i].g, b[i].g), sum(a[i].b, b[i].b), 255};
    }
    return result;
}

ImageProcessing::Colors ImageProcessing::ConvertBumpToNormals(const Colors& colors, int32_t width, int32_t height,
                                                              float strength)
{
    RequireSize(colors, width, height, "ConvertBumpToNormals");
    std::vector<float> intensity(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        intensity[i] = static_cast<float>((colors[i].r + colors[i].g + colors[i].b) / 3) / 255.0f;

    Colors result(colors.size());
    for (int32_t y = 0; y < height; ++y)
    {
        const float* row = &intensity[static_cast<size_t>(y) * width];
        const float* below = &intensity[static_cast<size_t>(std::max(y - 1, 0)) * width];
        const float* above = &intensity[static_cast<size_t>(std::min(y + 1, height - 1)) * width];
        for (int32_t x = 0; x < width; ++x)
        {
            const float dx = (row[std::min(x + 1, width - 1)] - row[std::max(x - 1, 0)]) * strength;
            const float dy = (above[x] - below[x]) * strength;
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            const float nx = -dx / length;
            const float ny = -dy / length;
            // The normal's x in alpha, its inverted y in the colour channels.
            // |nx| and |ny| stay below 1, so both values are at least 0 and
            // truncation rounds them down.
            const auto c = static_cast<uint8_t>(static_cast<int32_t>(255.0f - (ny + 1.0f) * 127.5f));
            const auto a = static_cast<uint8_t>(static_cast<int32_t>((nx + 1.0f) * 127.5f));
            result[static_cast<size_t>(y) * width + x] = {c, c, c, a};
        }
    }
    return result;
}

} // namespace km
