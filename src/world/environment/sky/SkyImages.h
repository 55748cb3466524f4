#pragma once

#include "world/environment/sky/KorvanmereSky.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace km {

class ImgFile;
class SeededRandom;
class SkyFile;

// The pictures of the sky as colours: the two halves of a day sky frame and
// the starry night sky, from replacement textures of fixed names (with the
// setting AssetInjection) or else from the classic files of the data
// folder. The sky file and the night picture last read are kept, so that
// the next frame of the same sky reads no file.
class SkyImages
{
public:
    SkyImages();
    ~SkyImages();

    // The night picture number of a sky index: 3 for 0-7, 1 for 8-15, 2 for
    // 16-23, 0 for any other.
    static int32_t NightImageIndex(int32_t skyIndex);
    static std::string NightImageName(int32_t nightImage);

    // Frame 0-31 of the day sky `skyIndex`. False, with the reason in
    // `error`, when neither a replacement pair nor a whole classic frame is
    // there; `colors` is then left as it was.
    bool LoadDaySky(const std::string& dataFolder, int32_t skyIndex, int32_t frame, KorvanmereSky::SkyColors& colors,
                    std::string& error);
    // The night sky of `skyIndex`. The classic picture gets stars when
    // `showStars`: each pixel of palette index 17 to 31 becomes, with
    // `starChance`, one of the star colours, all drawn from `random`.
    bool LoadNightSky(const std::string& dataFolder, int32_t skyIndex, bool showStars, float starChance,
                      std::span<const uint8_t> starColorIndices, SeededRandom& random,
                      KorvanmereSky::SkyColors& colors, std::string& error);

private:
    static bool AssetInjection();
    static bool FromReplacements(const std::shared_ptr<Texture2D>& west, const std::shared_ptr<Texture2D>& east,
                                 KorvanmereSky::SkyColors& colors);
    bool ReplacementDaySky(int32_t skyIndex, int32_t frame, KorvanmereSky::SkyColors& colors);
    bool ReplacementNightSky(int32_t skyIndex, KorvanmereSky::SkyColors& colors);
    bool OpenSkyFile(const std::string& dataFolder, int32_t skyIndex, std::string& error);
    bool OpenNightImage(const std::string& dataFolder, int32_t nightImage, std::string& error);

    std::unique_ptr<SkyFile> skyFile;
    int32_t skyFileIndex = -1;
    // The last classic night picture read.
    std::unique_ptr<ImgFile> imgFile;
    int32_t imgFileIndex = -1;
};

} // namespace km
