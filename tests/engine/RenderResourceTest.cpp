/*
 * Exercises shader parsing, materials, the shader library, textures, image codecs and meshes,
 * mostly by feeding small literal inputs and comparing exact results. Shader text goes through
 * Shader::Parse or, by way of files in a temporary folder, through Shader::Find, and a Material
 * then layers its own values, keywords and queue over what the shader declared. Pixel tests push
 * data through a format or codec and read it back, while the upload test looks at the commands the
 * recording device kept. Global keywords and the library folder are static state, so a test that
 * touches them affects whatever runs after it unless that state is put back.
 */
#include "EngineTestBase.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "fixtures/TempDir.h"

#include <cmath>
#include <fstream>

namespace km {
namespace {

using RenderResourceTest = EngineTest;

// Six property lines, two keywords and the state lines below feed the expected values of two
// tests. The blend and zwrite lines name properties instead of fixed modes, so a material can
// change its render state by setting numbers. Keyword order matters as well: the first keyword is
// bit 0 of the variant mask and the second is bit 1.
constexpr const char* LitShader = R"(// a test surface
//! property _MainTex 2D white
//! property _Color Color 1 0.5 0.25 1
//! property _Mode Int 0
//! property _SrcBlend Int 1
//! property _DstBlend Int 0
//! property _ZWrite Int 1
//! keywords _NORMALMAP _EMISSION
//! queue Geometry+1
//! tag RenderType Opaque
//! blend _SrcBlend _DstBlend
//! zwrite _ZWrite
void main() {}
)";

TEST_F(RenderResourceTest, ShaderHeadersDeclarePropertiesKeywordsQueueTagsAndState)
{
    auto shader = Shader::Parse("Test/Lit", LitShader);
    // An ASSERT, since the next line dereferences the result of FindProperty and is only
    // meaningful once the properties were parsed.
    ASSERT_EQ(shader->properties().size(), 6u);
    EXPECT_EQ(shader->FindProperty("_MainTex")->defaultTexture, "white");
    EXPECT_EQ(shader->keywords(), (std::vector<std::string>{"_NORMALMAP", "_EMISSION"}));
    // Geometry stands for 2000 and the header adds 1.
    EXPECT_EQ(shader->renderQueue(), 2001);
    EXPECT_EQ(shader->GetTag("RenderType"), "Opaque");

    Material material(shader);
    EXPECT_EQ(material.Get<Color>("_Color"), Color(1, 0.5f, 0.25f, 1)); // the default
    // The defaults 1 and 0 take the source whole and nothing of the destination, which counts as
    // not blending.
    EXPECT_FALSE(material.renderState().blends());
    // The fade setup of the standard material: blend from properties, no depth writes.
    material.Set("_SrcBlend", 5);
    // With 5 as source and 10 as destination the pair reads as SrcAlpha and OneMinusSrcAlpha. The
    // numbers are the values of BlendMode, so renumbering that enum would break shaders and
    // materials that store them as Int properties.
    material.Set("_DstBlend", 10);
    material.Set("_ZWrite", 0);
    const RenderState state = material.renderState();
    EXPECT_EQ(state.srcBlend, BlendMode::SrcAlpha);
    EXPECT_EQ(state.dstBlend, BlendMode::OneMinusSrcAlpha);
    EXPECT_FALSE(state.zWrite);
}

TEST_F(RenderResourceTest, BadShaderHeadersNameTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"//! property _Color Color 1 1\n", "line 1"},
        {"\n//! property _X Banana 1\n", "line 2"},
        {"//! queue Sideways\n", "unknown queue"},
        {"//! blend SrcAlpha Sideways\n", "Sideways"},
        {"//! frobnicate\n", "unknown declaration"},
        {"//! property _A Float 1\n//! property _A Float 2\n", "declared twice"},
    };
    for (const auto& [source, message] : cases)
    {
        try
        {
            // The returned shader is dropped because a return is already the failure. ADD_FAILURE
            // does not leave the loop, so the remaining cases still run.
            Shader::Parse("Test/Bad", source);
            ADD_FAILURE() << "accepted: " << source;
        }
        catch (const ShaderError& e)
        {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Test/Bad"), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderResourceTest, MaterialsSetGetCopyAndChooseVariantsWithGlobalKeywords)
{
    Material material(Shader::Parse("Test/Lit", LitShader));
    // A float goes into a property declared as Int and is read back as an integer.
    material.Set("_Mode", 2.0f);
    EXPECT_EQ(material.Get<int32_t>("_Mode"), 2); // numbers convert
    material.Set("_Undeclared", 3.0f);
    EXPECT_FALSE(material.Has("_Undeclared"));
    EXPECT_TRUE(material.Has("_MainTex"));
    EXPECT_EQ(material.Get<float>("_Undeclared"), 3.0f); // kept, though never drawn with
    auto texture = std::make_shared<Texture2D>(2, 2);
    material.Set("_MainTex", texture);
    // Asking for a plain Texture pointer gives the very object that was set as a shared pointer to
    // a Texture2D.
    EXPECT_EQ(material.Get<Texture*>("_MainTex"), texture.get());

    EXPECT_EQ(material.VariantMask(), 0u);
    material.SetKeyword("_EMISSION", true);
    material.SetKeyword("_UNKNOWN", true); // not the shader's: no variant bit
    // _EMISSION is the second declared keyword, so its bit is 1 << 1 = 2. _UNKNOWN adds nothing.
    EXPECT_EQ(material.VariantMask(), 2u);
    // A global keyword is combined with the material's own at the time of the query: 2 | 1 = 3,
    // with no call on the material. Switching it off again brings back 2 and also keeps it from
    // leaking into later tests.
    ShaderGlobals::SetKeyword("_NORMALMAP", true);
    EXPECT_EQ(material.VariantMask(), 3u);
    ShaderGlobals::SetKeyword("_NORMALMAP", false);
    EXPECT_EQ(material.VariantMask(), 2u);

    material.SetRenderQueue(3000);
    material.SetOverrideTag("RenderType", "Transparent");
    // The copy gets an id of its own but starts with the queue, tags, values and keywords of the
    // source. The writes below go to the copy, and the source must still show 2 and _EMISSION
    // afterwards.
    Material copy(material);
    EXPECT_NE(copy.id(), material.id());
    copy.Set("_Mode", 3);
    copy.SetKeyword("_EMISSION", false);
    EXPECT_EQ(material.Get<int32_t>("_Mode"), 2);
    EXPECT_TRUE(material.HasKeyword("_EMISSION"));
    EXPECT_EQ(copy.renderQueue(), 3000);
    EXPECT_EQ(copy.GetTag("RenderType"), "Transparent");
    // A queue of -1 removes the override, so the shader's 2001 shows through again instead of
    // 3000.
    material.SetRenderQueue(-1);
    EXPECT_EQ(material.renderQueue(), 2001);
}

TEST_F(RenderResourceTest, ShaderLibraryFindsFilesByNameAndRefusesPathsOutsideItsFolder)
{
    fixtures::TempDir dir("km-shaders");
    std::filesystem::create_directories(dir.Path() / "Shaders" / "Korvanmere");
    // The stream is a temporary, so it is flushed and closed at the end of the statement. A named
    // stream still open at the lookup could leave the file empty on disk.
    std::ofstream(dir.Path() / "Shaders" / "Korvanmere" / "Test.glsl") << "//! property _Color Color 1 1 1 1\n";
    std::ofstream(dir.Path() / "Shaders" / "Broken.glsl") << "//! property _Color Colour\n";
    // This file is a valid shader lying next to the library folder, so a null result for it below
    // comes from the path check and not from a parse error.
    std::ofstream(dir.Path() / "Outside.glsl") << "//! queue Overlay\n";
    ShaderLibrary::SetFolder(dir.Path() / "Shaders");
    auto shader = Shader::Find("Korvanmere/Test");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name(), "Korvanmere/Test");
    // Compares the shared pointers, so a second parse giving an equal shader would still fail
    // here.
    EXPECT_EQ(Shader::Find("Korvanmere/Test"), shader); // read once
    EXPECT_EQ(Shader::Find("Korvanmere/Missing"), nullptr);
    EXPECT_EQ(Shader::Find("Broken"), nullptr); // logged
    EXPECT_EQ(Shader::Find("../Outside"), nullptr);
    // The path enters an existing folder before it climbs out, so a check of the first path
    // segment alone would let it through.
    EXPECT_EQ(Shader::Find("Korvanmere/../../Outside"), nullptr);
    // Names come from the files present, without parsing them: Broken is listed although finding
    // it gives null. Subfolders become part of the name, with a forward slash and no extension.
    EXPECT_EQ(ShaderLibrary::AvailableNames(), (std::vector<std::string>{"Broken", "Korvanmere/Test"}));
}

TEST_F(RenderResourceTest, FourBitFormatsQuantiseAndRawDataRoundTripsInEachFormat)
{
    // Four-bit channels can hold the multiples of 17. The second pixel consists of such values
    // (136 = 8 * 17, 204 = 12 * 17) and survives unchanged, while 8 and 9 sit on either side of
    // the rounding point: 8 goes down to 0 and 9 goes up to 17.
    const std::vector<Color32> pixels = {{0, 8, 9, 255}, {136, 68, 204, 119}};
    struct Case
    {
        TextureFormat format;
        std::vector<uint8_t> raw;
        std::vector<Color32> stored;
    };
    // The 32-bit formats list their bytes in the order of the name. The 4444 formats pack a pixel
    // into 16 bits with the first named channel highest, low byte first in memory: 136, 68, 204,
    // 119 becomes 0x84C7 in RGBA4444, stored as C7 84, and 0x784C in ARGB4444, stored as 4C 78.
    const Case cases[] = {
        {TextureFormat::RGBA32, {0, 8, 9, 255, 136, 68, 204, 119}, pixels},
        {TextureFormat::ARGB32, {255, 0, 8, 9, 119, 136, 68, 204}, pixels},
        {TextureFormat::RGBA4444, {0x1F, 0x00, 0xC7, 0x84}, {{0, 0, 17, 255}, {136, 68, 204, 119}}},
        {TextureFormat::ARGB4444, {0x01, 0xF0, 0x4C, 0x78}, {{0, 0, 17, 255}, {136, 68, 204, 119}}},
    };
    for (const Case& c : cases)
    {
        Texture2D texture(2, 1, c.format, false);
        texture.SetPixels32(pixels);
        EXPECT_EQ(texture.GetPixels32(), c.stored) << static_cast<int>(c.format);
        EXPECT_EQ(texture.GetRawTextureData(), c.raw) << static_cast<int>(c.format);
        // A second texture starts from the raw bytes alone, which shows that reading them back
        // does not depend on pixels set earlier.
        Texture2D loaded(2, 1, c.format, false);
        loaded.LoadRawTextureData(c.raw);
        EXPECT_EQ(loaded.GetPixels32(), c.stored) << static_cast<int>(c.format);
    }
    Texture2D texture(2, 1, TextureFormat::RGBA4444, false);
    // Two pixels of two bytes need 4 bytes, so 3 are refused.
    EXPECT_THROW(texture.LoadRawTextureData(std::vector<uint8_t>(3)), std::invalid_argument);
}

TEST_F(RenderResourceTest, UploadWithoutReadabilityReleasesThePixels)
{
    Texture2D texture(4, 4, TextureFormat::RGBA32, true);
    texture.SetName("wall");
    // The sizes are 4, 2 and 1.
    EXPECT_EQ(texture.mipmapCount(), 3);
    texture.Upload(true, true);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_THROW(texture.GetPixel32(0, 0), std::logic_error);
    const auto uploads = Graphics::recorder().CommandsOf<UploadCommand>();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].name, "wall");
    // The levels hold 16, 4 and 1 texels of four bytes each, 84 bytes in a single command.
    EXPECT_EQ(uploads[0].bytes, (16 + 4 + 1) * 4); // with its mips
}

TEST_F(RenderResourceTest, PngRoundTripsJpegStaysCloseAndDamagedBytesGiveNoImage)
{
    // Alpha falls by one with each column, so a codec that drops or premultiplies alpha would not
    // give the same pixels back. The largest values, 240 and 224, stay within a byte.
    std::vector<Color32> pixels(16 * 8);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 32),
                                                       static_cast<uint8_t>(128), static_cast<uint8_t>(255 - x)};
    const std::vector<uint8_t> png = Image::EncodePng(16, 8, pixels);
    std::string error;
    std::optional<Image> decoded = Image::Decode(png, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    EXPECT_EQ(decoded->pixels, pixels); // bottom row first both ways

    // JPEG carries no alpha, so the input is made opaque and the sum below leaves alpha out.
    std::vector<Color32> opaque = pixels;
    for (Color32& p : opaque)
        p.a = 255;
    std::optional<Image> jpeg = Image::Decode(Image::EncodeJpeg(16, 8, opaque, 75), error);
    ASSERT_TRUE(jpeg) << error;
    double squared = 0.0;
    // The bytes are promoted to int before the subtraction, so a negative difference does not
    // wrap.
    for (size_t i = 0; i < opaque.size(); ++i)
        for (auto [a, b] : {std::pair{opaque[i].r, jpeg->pixels[i].r}, std::pair{opaque[i].g, jpeg->pixels[i].g},
                            std::pair{opaque[i].b, jpeg->pixels[i].b}})
            squared += (a - b) * (a - b);
    // The mean runs over 16 * 8 * 3 = 384 channel values. A limit of 30 dB allows a mean squared
    // error of about 65, or roughly 8 steps per channel.
    const double psnr = 10.0 * std::log10(255.0 * 255.0 / (squared / (opaque.size() * 3.0)));
    EXPECT_GT(psnr, 30.0);

    // Three kinds of damage: a file that begins properly and stops halfway, no bytes at all, and
    // bytes without an image signature.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    for (const std::vector<uint8_t>& bad : {truncated, std::vector<uint8_t>{}, std::vector<uint8_t>(64, 0x42)})
    {
        // Cleared on each pass, so that a message left by the previous input cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(Image::Decode(bad, error));
        EXPECT_FALSE(error.empty());
    }
    // A chunk that claims a gigabyte is refused before the decoder grows a buffer for it.
    std::vector<uint8_t> hugeChunk = png;
    // The signature takes 8 bytes and the header chunk 8 for length and type, 13 for data and 4
    // for its checksum, so the next chunk starts at 33. PNG lengths are big-endian: 0x43 in the
    // first byte claims at least 0x43000000, about 1.12 billion bytes.
    const size_t firstDataChunk = 8 + 8 + 13 + 4; // after the signature and the header chunk
    hugeChunk[firstDataChunk] = 0x43;
    error.clear();
    EXPECT_FALSE(Image::Decode(hugeChunk, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
    // A later failure says its own reason, not the refusal's.
    error.clear();
    EXPECT_FALSE(Image::Decode(std::vector<uint8_t>(64, 0x42), error));
    EXPECT_EQ(error.find("past the end"), std::string::npos) << error;

    Texture2D texture(2, 2);
    // A failed load leaves the texture at its old size, while a good one replaces the 2 by 2 size
    // with that of the image. The error argument may be left out.
    EXPECT_FALSE(texture.LoadImage(truncated, &error));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.width(), 16);
}

TEST_F(RenderResourceTest, MeshesCheckTheirIndicesAndKeepSubMeshesApart)
{
    Mesh mesh;
    const Vector3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 2}};
    mesh.SetVertices(vertices);
    const int32_t first[] = {0, 1, 2};
    const int32_t second[] = {1, 3, 2, 2, 3, 0};
    // Sub-mesh 1 is filled before sub-mesh 0 on purpose: the later call must not overwrite it, and
    // its start has to move.
    mesh.SetTriangles(second, 1);
    mesh.SetTriangles(first, 0);
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(0), std::vector<int32_t>(std::begin(first), std::end(first)));
    EXPECT_EQ(mesh.GetTriangles(1), std::vector<int32_t>(std::begin(second), std::end(second)));
    // Start 3 and count 6: the three indices of sub-mesh 0 come first, although they were set
    // last.
    EXPECT_EQ(mesh.GetSubMesh(1), (SubMesh{3, 6}));
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 2));
    // With four vertices the highest valid index is 3.
    const int32_t outside[] = {0, 1, 4};
    EXPECT_THROW(mesh.SetTriangles(outside, 0), std::invalid_argument);
    // Two indices do not make a whole triangle.
    const int32_t partial[] = {0, 1};
    EXPECT_THROW(mesh.SetTriangles(partial, 0), std::invalid_argument);
    // Read after all position changes, so that a difference after SetUVs can come from that call
    // alone.
    const uint32_t version = mesh.streamVersion(MeshStream::Positions);
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh.SetUVs(uv);
    EXPECT_EQ(mesh.streamVersion(MeshStream::Positions), version); // only the UVs go up again
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.subMeshCount(), 0);
}

} // namespace
} // namespace km
