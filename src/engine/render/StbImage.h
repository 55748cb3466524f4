#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <span>
#include <vector>

// The stb image libraries behind a narrow interface, so that their
// implementation lives in one translation unit. Rows are top-down here.
namespace km::stb {

bool ImageInfo(std::span<const uint8_t> bytes, int& width, int& height, int& channels);
bool DecodeRgba(std::span<const uint8_t> bytes, int32_t& width, int32_t& height, std::vector<Color32>& pixels);
// Why the last decode on this thread failed.
const char* FailureReason();
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<Color32>& topDownPixels);
// One 8-bit grey channel.
std::vector<uint8_t> EncodeGreyPng(int32_t width, int32_t height, const std::vector<uint8_t>& topDownValues);
std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const std::vector<Color32>& topDownPixels,
                                int32_t quality);

} // namespace km::stb
