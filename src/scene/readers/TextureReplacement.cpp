/*
 * Passes the readers' import, size, material and billboard requests to one exchangeable object,
 * and answers for it when there is none. The first part gives the interface plain defaults, so an
 * implementation overrides just what it supports. The shared state is the single pointer behind
 * Registered(): Register sets it, Reset empties it, and the forwarding methods look it up through
 * Current() on every call. Imports of textures and materials clear their output before asking and
 * report success only with a result in hand. MakeResults and AssignFiltermode work from a finished
 * material and the running core instead.
 */
#include "scene/readers/TextureReplacement.h"

#include "classic_data/images/TextureFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "scene/BillboardSummary.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReader.h"

#include <cctype>
#include <charconv>
#include <filesystem>

namespace km {

// ------------------------------------------------------------------ interface defaults

bool ITextureReplacement::TryImportTexture(int32_t, int32_t, int32_t, TextureMap, TextureImport, bool,
                                           std::shared_ptr<Texture2D>&)
{
    return false;
}
bool ITextureReplacement::TryImportTexture(int32_t, int32_t, int32_t, std::shared_ptr<Texture2D>&) { return false; }
bool ITextureReplacement::TryImportTexture(int32_t, int32_t, std::vector<std::shared_ptr<Texture2D>>&)
{
    return false;
}
bool ITextureReplacement::TryImportImage(const std::string&, bool, std::shared_ptr<Texture2D>&) { return false; }
bool ITextureReplacement::TryImportTexture(const std::string&, bool, std::shared_ptr<Texture2D>&) { return false; }
bool ITextureReplacement::TryImportCifRci(const std::string&, int32_t, int32_t, bool, std::shared_ptr<Texture2D>&)
{
    return false;
}
bool ITextureReplacement::TryGetSize(const std::string&, Vector2&) { return false; }
Vector2 ITextureReplacement::GetSize(const Texture2D& texture, const std::string&, bool)
{
    // The same answer TextureReplacement gives with nothing registered, so an implementation that
    // leaves the sizes alone does not shift the layout.
    return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}
Vector2 ITextureReplacement::GetSize(const Texture2D& texture, const std::string&, int32_t, int32_t)
{
    return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}
bool ITextureReplacement::TryImportTextureArray(int32_t, int32_t, TextureMap, std::optional<Color>,
                                                std::shared_ptr<TextureArray>&)
{
    return false;
}
bool ITextureReplacement::TextureExistsAmongLooseFiles(int32_t, int32_t, int32_t, TextureMap) { return false; }
bool ITextureReplacement::TryImportMaterial(int32_t, int32_t, int32_t, std::shared_ptr<Material>&) { return false; }
void ITextureReplacement::CustomizeMaterial(int32_t, int32_t, int32_t, Material&) {}
std::shared_ptr<Material> ITextureReplacement::GetStaticBillboardMaterial(SceneObject&, int32_t, int32_t,
                                                                          BillboardSummary&, Vector2&)
{
    // Null means no material of its own. The scale keeps what was passed in, which is (1, 1) when
    // the call came through TextureReplacement.
    return nullptr;
}

std::shared_ptr<Material> ITextureReplacement::GetMobileBillboardMaterial(int32_t, MeshFilter*,
                                                                          MobileBillboardImportedTextures&)
{
    return nullptr;
}
void ITextureReplacement::SetBillboardScale(int32_t, int32_t, Vector2&) {}

// ------------------------------------------------------------------ registration

namespace {

// A function-local static is built on first use, so a Register call made during static
// initialisation still finds a constructed pointer. It is returned by reference because Register
// and Reset write through it.
std::shared_ptr<ITextureReplacement>& Registered()
{
    static std::shared_ptr<ITextureReplacement> replacement;
    return replacement;
}

// The 2D texture set on a material's property, or null.
std::shared_ptr<Texture2D> TextureOf(const Material& material, const char* property)
{
    // The value is fetched only when the material has the property. The cast then turns an unset
    // texture, or one that is not 2D, into null, so callers need just one test.
    if (!material.Has(property))
        return nullptr;
    return std::dynamic_pointer_cast<Texture2D>(material.Get<std::shared_ptr<Texture>>(property));
}

} // namespace

void TextureReplacement::Register(std::shared_ptr<ITextureReplacement> replacement)
{
    // Releases the previous replacement, which is destroyed here if nothing else owns it. Passing
    // null has the same effect as Reset().
    Registered() = std::move(replacement);
}

// The pointer is borrowed from the registration. A later Register or Reset may destroy the object,
// so fetch it for each use and do not store it.
ITextureReplacement* TextureReplacement::Current() { return Registered().get(); }

void TextureReplacement::Reset() { Registered().reset(); }

// ------------------------------------------------------------------ forwarding

bool TextureReplacement::TryImportTexture(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                                          TextureImport textureImport, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    // Cleared first, so a texture left over from an earlier call cannot pass the closing test and
    // be taken for a new one.
    tex.reset();
    if (textureImport == TextureImport::None || !Current())
        return false;
    // The last test turns a reported success without a texture into false, so after true the
    // caller can use tex without checking it.
    return Current()->TryImportTexture(archive, record, frame, textureMap, textureImport, readOnly, tex) && tex;
}

bool TextureReplacement::TryImportTexture(int32_t archive, int32_t record, int32_t frame,
                                          std::shared_ptr<Texture2D>& tex)
{
    tex.reset();
    // The order matters: Current() is tested before it is dereferenced, and tex is read only after
    // the call has had its chance to fill it.
    return Current() && Current()->TryImportTexture(archive, record, frame, tex) && tex;
}

bool TextureReplacement::TryImportTexture(int32_t archive, int32_t record,
                                          std::vector<std::shared_ptr<Texture2D>>& frames)
{
    frames.clear();
    // An empty list counts as failure even when the replacement answers true, so after success
    // frames[0] exists. Single frames are not tested for null.
    return Current() && Current()->TryImportTexture(archive, record, frames) && !frames.empty();
}

bool TextureReplacement::TryImportImage(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    tex.reset();
    return Current() && Current()->TryImportImage(name, readOnly, tex) && tex;
}

bool TextureReplacement::TryImportTexture(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    tex.reset();
    return Current() && Current()->TryImportTexture(name, readOnly, tex) && tex;
}

bool TextureReplacement::TryImportCifRci(const std::string& name, int32_t record, int32_t frame, bool readOnly,
                                         std::shared_ptr<Texture2D>& tex)
{
    tex.reset();
    return Current() && Current()->TryImportCifRci(name, record, frame, readOnly, tex) && tex;
}

bool TextureReplacement::TryGetSize(const std::string& name, Vector2& size)
{
    // The size is not cleared first, unlike the import outputs, so a value the caller set
    // beforehand survives when nothing is registered.
    return Current() && Current()->TryGetSize(name, size);
}

Vector2 TextureReplacement::GetSize(const Texture2D& texture, const std::string& name, bool allowXml)
{
    // A registered replacement has the final say on the size; the texture's own measures are used
    // here only when there is none.
    if (Current())
        return Current()->GetSize(texture, name, allowXml);
    return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

Vector2 TextureReplacement::GetSize(const Texture2D& texture, const std::string& name, int32_t record, int32_t frame)
{
    if (Current())
        return Current()->GetSize(texture, name, record, frame);
    return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

bool TextureReplacement::TryImportTextureArray(int32_t archive, int32_t depth, TextureMap textureMap,
                                               std::optional<Color> fallbackColor, std::shared_ptr<TextureArray>& array)
{
    array.reset();
    return Current() && Current()->TryImportTextureArray(archive, depth, textureMap, fallbackColor, array) && array;
}

bool TextureReplacement::TextureExistsAmongLooseFiles(int32_t archive, int32_t record, int32_t frame,
                                                      TextureMap textureMap)
{
    return Current() && Current()->TextureExistsAmongLooseFiles(archive, record, frame, textureMap);
}

bool TextureReplacement::TryImportMaterial(int32_t archive, int32_t record, int32_t frame,
                                           std::shared_ptr<Material>& material)
{
    // Lets go of the caller's old material before asking, so with nothing registered the caller
    // ends with null and not with the previous material.
    material.reset();
    return Current() && Current()->TryImportMaterial(archive, record, frame, material) && material;
}

void TextureReplacement::CustomizeMaterial(int32_t archive, int32_t record, int32_t frame, Material& material)
{
    if (Current())
        Current()->CustomizeMaterial(archive, record, frame, material);
}

std::shared_ptr<Material> TextureReplacement::GetStaticBillboardMaterial(SceneObject& object, int32_t archive,
                                                                         int32_t record, BillboardSummary& summary,
                                                                         Vector2& scale)
{
    // Set before the call, so a replacement that supplies only a material need not touch the
    // scale, and a caller that multiplies by it keeps its own size.
    scale = Vector2(1.0f, 1.0f);
    return Current() ? Current()->GetStaticBillboardMaterial(object, archive, record, summary, scale) : nullptr;
}

std::shared_ptr<Material> TextureReplacement::GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                                         MobileBillboardImportedTextures& imported)
{
    // The imported textures are passed on as they are, without the clearing that the texture
    // imports do first.
    return Current() ? Current()->GetMobileBillboardMaterial(archive, meshFilter, imported) : nullptr;
}

void TextureReplacement::SetBillboardScale(int32_t archive, int32_t record, Vector2& size)
{
    if (Current())
        Current()->SetBillboardScale(archive, record, size);
}

// ------------------------------------------------------------------ helpers of our own

bool TextureReplacement::IsLinearTextureMap(TextureMap textureMap)
{
    // Every other map answers false, also one added to the enum later, so a new linear map has to
    // be listed here.
    return textureMap == TextureMap::Normal || textureMap == TextureMap::Height ||
           textureMap == TextureMap::MetallicGloss;
}

int32_t TextureReplacement::FileNameToArchive(const std::string& filename)
{
    constexpr size_t prefixLength = 8; // "TEXTURE."
    // A name of exactly eight characters is refused too, as it leaves no digits to read. The
    // prefix is skipped by length and not compared.
    if (filename.size() <= prefixLength)
        return -1;
    const char* first = filename.data() + prefixLength;
    const char* last = filename.data() + filename.size();
    int32_t archive = -1;
    // from_chars skips no spaces, takes no plus sign and throws nothing. "TEXTURE.012" is read in
    // base 10 as 12. "TEXTURE.12a" stops at the a, so end differs from last and the answer is -1;
    // a number too large for int32_t sets error and gives -1 as well.
    const auto [end, error] = std::from_chars(first, last, archive);
    if (error != std::errc() || end != last)
        return -1;
    return archive;
}

GetTextureResults TextureReplacement::MakeResults(const Material& material, int32_t archive, int32_t record)
{
    GetTextureResults results;
    results.albedoMap = TextureOf(material, MaterialReader::Uniforms::MainTex);
    results.normalMap = TextureOf(material, MaterialReader::Uniforms::BumpMap);
    results.emissionMap = TextureOf(material, MaterialReader::Uniforms::EmissionMap);
    results.singleRect = Rect(0, 0, 1, 1);
    results.isWindow = ClimateSwaps::IsExteriorWindow(archive, record);
    // The property decides, not the texture in it, so isEmissive can be true while emissionMap is
    // null.
    results.isEmissive = material.Has(MaterialReader::Uniforms::EmissionMap);

    // The instance is asked for only once it is known to exist, and its texture reader may still
    // be null. In either case the maps and flags above are returned without a texture file.
    if (KorvanmereCore::HasInstance())
        if (const TextureReader* reader = KorvanmereCore::Instance()->MaterialReader().TextureReader())
        {
            auto file = std::make_shared<TextureFile>();
            const std::string path =
                (std::filesystem::path(reader->Vessa2Path()) / TextureFile::IndexToFileName(archive)).string();
            // The file is handed over only after it has loaded, so callers never receive one whose
            // load failed.
            if (file->Load(path, FileUsage::UseMemory, true))
                results.textureFile = std::move(file);
        }
    return results;
}

void TextureReplacement::AssignFiltermode(Material& material)
{
    if (!KorvanmereCore::HasInstance())
        return;
    const FilterMode filter = KorvanmereCore::Instance()->MaterialReader().MainFilterMode;
    // Fetching by the base type Texture also reaches textures that are not 2D. The filter is set
    // on the texture object itself, so other materials that share the texture change with it.
    for (const char* property : MaterialReader::Uniforms::Textures)
        if (material.Has(property))
            if (const auto texture = material.Get<std::shared_ptr<Texture>>(property))
                texture->SetFilterMode(filter);
}

} // namespace km
