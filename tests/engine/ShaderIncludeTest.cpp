/*
 * Writes small shader files to a temporary folder, points the library at it, and checks how a
 * shader is joined from its includes: the resulting text, the keywords and properties found in it,
 * and the null result when an include cannot be had. The files and the folder must be in place
 * before the first Find.
 */
#include "EngineTestBase.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <fstream>

namespace km {
namespace {

using ShaderIncludeTest = EngineTest;

TEST_F(ShaderIncludeTest, IncludedPiecesJoinTheShaderWithTheirDeclarationsAndLineMarks)
{
    fixtures::TempDir dir("km-shader-includes");
    const auto shaders = dir.Path() / "Shaders";
    std::filesystem::create_directories(shaders / "Parts");
    // Light names Fog by its path from the Shaders folder, not from its own folder.
    std::ofstream(shaders / "Parts" / "Light.glslinc") << "//! keywords KM_DEPTH_PASS\n//! include Parts/Fog\nfloat lit;\n";
    std::ofstream(shaders / "Parts" / "Fog.glslinc") << "float fogged;\n";
    std::ofstream(shaders / "Lit.glsl")
        << "//! property _Color Color 1 1 1 1\n//! include Parts/Light\n//! include Parts/Fog\nvoid main() {}\n";
    std::ofstream(shaders / "Broken.glsl") << "//! include Parts/Missing\n";
    std::ofstream(shaders / "Escaping.glsl") << "//! include ../Outside\n";
    // The file does exist, so a null result for Escaping comes from refusing the path.
    std::ofstream(dir.Path() / "Outside.glslinc") << "float outside;\n";
    ShaderLibrary::SetFolder(shaders);

    std::shared_ptr<Shader> lit = Shader::Find("Lit");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->keywords(), std::vector<std::string>{"KM_DEPTH_PASS"});
    EXPECT_NE(lit->FindProperty("_Color"), nullptr);
    // Each piece once, inside #line marks that give back the shader's own lines.
    EXPECT_EQ(lit->source(), "//! property _Color Color 1 1 1 1\n"
                             "#line 1 1\n//! keywords KM_DEPTH_PASS\n"
                             "#line 1 2\nfloat fogged;\n#line 3 1\n"
                             "float lit;\n#line 3 0\n"
                             "\n"
                             "void main() {}\n");
    fixtures::LogCapture log;
    EXPECT_EQ(Shader::Find("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("cannot include 'Parts/Missing'"));
    EXPECT_EQ(Shader::Find("Escaping"), nullptr);
    EXPECT_EQ(ShaderLibrary::AvailableNames(), (std::vector<std::string>{"Broken", "Escaping", "Lit"}));
}

} // namespace
} // namespace km
