#pragma once

#include <string_view>

namespace km {

// The product's version strings.
class VersionInfo
{
public:
    static constexpr std::string_view KorvanmereCoreProductName = "Korvanmere Core";
    static constexpr std::string_view KorvanmereCoreStatus = "Release";
    static constexpr std::string_view KorvanmereCoreVersion = "1.1.1";
    // The tool-kit version printed in front of every kit log message.
    static constexpr std::string_view KorvanmereToolsForSceneVersion = "1.9.2";
    static constexpr std::string_view KorvanmereCoreForAndroidVersion = "1.1.1.8";

    // The Android build's version on mobile platforms, the core version elsewhere.
    static std::string_view KorvanmereCoreVersionPlatformIndependent();
};

} // namespace km
