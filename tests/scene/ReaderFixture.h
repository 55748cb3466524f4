/*
 * Prepares a temporary classic data folder, the shaders and clean reader statics, so that a test
 * can drive the texture and material readers against files it writes itself. The constructor
 * writes the folder and points the settings at it, but the content root is only made on the first
 * call to Root or Reader. A test therefore writes its archives first and asks for a reader
 * afterwards. Stub likewise registers its texture replacement only when a test first calls it.
 */
#pragma once

#include "classic_data/images/KMPalette.h"
#include "core/content/ContentRootFixture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/scene/RecordingTextureReplacement.h"
#include "fixtures/scene/TextureArchives.h"
#include "scene/readers/InterfaceServices.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// A ready content root over a classic data folder that holds the palette,
// empty texture archives (enough to validate) and the archives a test
// writes; the scene shaders registered with the properties the readers
// set; every reader static reset before and after.
class ReaderFixture : public ContentRootFixture
{
protected:
    ReaderFixture()
    {
        // Reset first, so that a replacement or cached static left by an earlier test cannot
        // affect this one.
        ResetReaders();
        WriteValidFolder(Folder());
        fixtures::WriteFile(Folder() / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        // Loaded from the same file that lies in the data folder, so Colour gives the values a
        // test can expect from textures decoded with that palette.
        palette.Load((Folder() / "ART_PAL.COL").string());
        // The setting takes the parent folder, "classic", and not VESSA2 itself.
        KorvanmereCore::Settings().SetMyKorvanmerePath(Folder().parent_path().string());
        RegisterShaders();
    }

    // The replacement registered by Stub is shared, so without this reset it would outlive the
    // test and answer in the next one.
    ~ReaderFixture() override { ResetReaders(); }

    static void ResetReaders()
    {
        TextureReplacement::Reset();
        InterfaceServices::Reset();
        MaterialReader::ResetStatics();
    }

    std::filesystem::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    void WriteArchive(int32_t archive, const std::vector<TextureRecordLayout>& records) const
    {
        TextureFileWriter writer;
        writer.records = records;
        // The number is padded to three digits: archive 7 becomes TEXTURE.007 and 140 becomes
        // TEXTURE.140.
        fixtures::WriteFile(Folder() / fmt::format("TEXTURE.{0:03}", archive), writer.Build());
    }

    // Takes the bytes as they are, for contents that TextureFileWriter would not produce, such as
    // a cut file.
    void WriteArchiveBytes(int32_t archive, const std::vector<uint8_t>& bytes) const
    {
        fixtures::WriteFile(Folder() / fmt::format("TEXTURE.{0:03}", archive), bytes);
    }

    // The content root, made ready over Folder() on first use.
    KorvanmereCore* Root()
    {
        // Later calls return the same root, so changes to the settings after the first call do not
        // create a new one.
        if (!root)
            root = CreateRoot();
        return root;
    }
    MaterialReader& Reader() { return Root()->MaterialReader(); }

    RecordingTextureReplacement& Stub()
    {
        // One stub per test: repeated calls return the same object, with whatever it has recorded
        // so far.
        if (!stub)
        {
            stub = std::make_shared<RecordingTextureReplacement>();
            TextureReplacement::Register(stub);
        }
        return *stub;
    }

    // The opaque colour of a palette index.
    Color32 Colour(int32_t index) const
    {
        return Color32(palette.GetRed(index), palette.GetGreen(index), palette.GetBlue(index), 255);
    }

    static void RegisterShaders()
    {
        // Three shaders share this one property list, so a material made from one of them offers
        // the same texture slots as the others.
        const char* surface = "//! property _MainTex 2D white\n"
                              "//! property _BumpMap 2D bump\n"
                              "//! property _EmissionMap 2D black\n"
                              "//! property _EmissionColor Color 0 0 0 1\n"
                              "//! keywords _NORMALMAP _EMISSION\n";
        for (const char* name : {"Korvanmere/Default", "Korvanmere/Billboard", "Standard"})
            ShaderLibrary::Register(Shader::Parse(name, surface));
        ShaderLibrary::Register(Shader::Parse("Korvanmere/Tilemap", "//! property _TileAtlasTex 2D white\n"));
        ShaderLibrary::Register(Shader::Parse("Korvanmere/TilemapTextureArray",
                                              "//! property _TileTexArr 2DArray white\n"
                                              "//! property _TileNormalMapTexArr 2DArray bump\n"
                                              "//! property _TileParallaxMapTexArr 2DArray black\n"
                                              "//! property _TileMetallicGlossMapTexArr 2DArray black\n"
                                              "//! property _Smoothness Float 0.5\n"
                                              "//! keywords _NORMALMAP _PARALLAXMAP _METALLICGLOSSMAP\n"));
    }

    KMPalette palette;
    // Not owned here: the fixture only remembers what CreateRoot returned and never deletes it.
    KorvanmereCore* root = nullptr;
    std::shared_ptr<RecordingTextureReplacement> stub;
};

} // namespace km::fixtures
