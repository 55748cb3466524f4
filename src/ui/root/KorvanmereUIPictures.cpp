// The classic-picture loaders and the parchment popup style of the UI root.
#include "ui/root/KorvanmereUI.h"

#include "classic_data/images/CifRciFile.h"
#include "classic_data/images/ImgFile.h"
#include "classic_data/saves/SaveImage.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReader.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Panel.h"

#include <fmt/format.h>

#include <filesystem>

namespace km {

namespace {

// The nine parchment border pieces of "SPOP.RCI" and the size of record 0,
// loaded once.
struct Parchment
{
    // The index is the record number in the file; SetKorvanmerePopupStyle hands pieces 0 to 8 to
    // the panel by that position, so the order must be kept.
    std::vector<std::shared_ptr<Texture2D>> textures;
    Vector2Int size;
    // Set only after every record has been added, so a failed open or palette load leaves it false
    // and the next request tries again.
    bool loaded = false;
};

// The static local is built on the first call and returned by reference, so loading, styling and
// resetting all work on the same object.
Parchment& ParchmentTextures()
{
    static Parchment parchment;
    return parchment;
}

// Asks HasInstance before Instance, and gives null both when there is no core and when the core is
// not ready yet, so callers need a single test.
KorvanmereCore* ReadyCore()
{
    KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    return core && core->IsReady() ? core : nullptr;
}

// Falls back to Point filtering when a texture is loaded while no UI root exists.
FilterMode CurrentFilterMode()
{
    const KorvanmereUI* root = KorvanmereUI::Current();
    return root ? root->GlobalFilterMode() : FilterMode::Point;
}

// Textures are released from the CPU after upload, unless the readers keep
// them readable.
bool Release(bool readOnly) { return readOnly && !MaterialReader::RootReadableTextures(); }

// A file name of the classic data folder; one that leads elsewhere is refused.
bool IsPlainName(const std::string& name, std::string_view loader)
{
    // Any ".." is refused, even inside a name such as "A..IMG", and so is an empty name.
    // "SPOP.RCI" passes.
    if (!name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
        name.find("..") == std::string::npos)
        return true;
    Log::Error(fmt::format("{0}: '{1}' is not a file name of the classic data folder; refused.", loader, name));
    return false;
}

// Without a core the folder is empty and the name resolves against the working directory. An
// absolute name would replace the folder when joined, which is why the loaders that take a
// caller's file name run IsPlainName first.
std::string DataPath(const std::string& name)
{
    const KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    const std::string folder = core ? core->Vessa2Path() : std::string();
    return (std::filesystem::path(folder) / name).string();
}

// Loads the file's palette when it names one; false (logged) when that palette is missing.
bool LoadPalette(BaseImageFile& file, std::string_view loader)
{
    // An empty palette name counts as success: the file names no separate palette, so there is
    // nothing to load.
    const std::string palette = file.PaletteName();
    if (palette.empty())
        return true;
    if (file.LoadPalette(DataPath(palette)))
        return true;
    Log::Error(fmt::format("{0}: the palette {1} of {2} is missing from the classic data folder.", loader, palette,
                           file.FileName()));
    return false;
}

// The name is checked before any path is built, and each kind of failure is logged once here, so
// callers just return null.
bool OpenImg(ImgFile& img, const std::string& name, bool readOnly, std::string_view loader)
{
    if (!IsPlainName(name, loader))
        return false;
    if (img.Load(DataPath(name), FileUsage::UseMemory, readOnly))
        return true;
    Log::Error(fmt::format("{0}: the picture {1} is missing from the classic data folder or cannot be read.", loader,
                           name));
    return false;
}

// Unlike OpenImg, this does not check the name; GetTextureFromCifRci does so before calling.
bool OpenCifRci(CifRciFile& file, const std::string& name, std::string_view loader)
{
    if (file.Load(DataPath(name), FileUsage::UseMemory, true))
        return true;
    Log::Error(fmt::format("{0}: the picture set {1} is missing from the classic data folder or cannot be read.",
                           loader, name));
    return false;
}

// A texture of an indexed picture (palette index 0 transparent), uploaded
// without mipmaps; none, logged, for an empty picture.
std::shared_ptr<Texture2D> Picture(const BaseImageFile& file, const std::shared_ptr<KMBitmap>& bitmap,
                                   TextureFormat format, const std::string& name, bool readOnly,
                                   std::string_view loader)
{
    // The pointer is tested first, so a null bitmap is reported as empty instead of being
    // dereferenced.
    if (!bitmap || bitmap->Width <= 0 || bitmap->Height <= 0)
    {
        Log::Error(fmt::format("{0}: {1} holds no picture.", loader, name));
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(bitmap->Width, bitmap->Height, format, false);
    texture->SetPixels32(file.GetColor32(*bitmap, 0));
    texture->SetName(name);
    // The upload comes after the pixels are set because it may release the CPU copy; with readOnly
    // true and readable textures off, that copy is dropped.
    texture->Upload(false, Release(readOnly));
    return texture;
}

// Passes null straight through, so a loader can wrap a result that may have failed. The filter
// mode is read at this moment; this code does not revisit textures when the root's mode changes
// later.
std::shared_ptr<Texture2D> Finish(std::shared_ptr<Texture2D> texture)
{
    if (texture)
        texture->SetFilterMode(CurrentFilterMode());
    return texture;
}

} // namespace

// Assigning a fresh value drops the cached references and clears the loaded flag, so the next
// parchment popup reads the file again.
void KorvanmereUI::ResetParchmentTextures() { ParchmentTextures() = Parchment{}; }

// ------------------------------------------------------------- IMG

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromImg(ImgFile& img, TextureFormat format, bool readOnly)
{
    // Loads no palette itself: a file that names one must have had it loaded by the caller, as the
    // overload by name does.
    return Finish(Picture(img, img.GetKMBitmap(), format, img.FileName(), readOnly, "GetTextureFromImg"));
}

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromImg(const std::string& name, TextureFormat format, bool readOnly)
{
    // For callers that do not need the picture's offset; the value is thrown away.
    KMPosition offset;
    return GetTextureFromImg(name, offset, format, readOnly);
}

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromImg(const std::string& name, KMPosition& offset,
                                                           TextureFormat format, bool readOnly)
{
    // Reset before the first possible return, so a failed load leaves (0, 0) and not a stale
    // value.
    offset = KMPosition(0, 0);
    const KorvanmereCore* core = ReadyCore();
    if (!core || !core->IsPathValidated())
        return nullptr;
    ImgFile img;
    // The classic file is opened even when a replacement exists, because the offset returned below
    // comes from it. A replacement therefore cannot stand in for a missing classic file.
    if (!OpenImg(img, name, true, "GetTextureFromImg"))
        return nullptr;
    std::shared_ptr<Texture2D> texture;
    // A replacement that reports success but delivers no texture is treated as absent, and the
    // classic picture is used. The palette is needed only on that path.
    if (!TextureReplacement::TryImportImage(name, readOnly, texture) || !texture)
    {
        if (!LoadPalette(img, "GetTextureFromImg"))
            return nullptr;
        texture = GetTextureFromImg(img, format, readOnly);
        if (!texture)
            return nullptr;
    }
    offset = img.ImageOffset();
    // The classic texture already has its filter mode from the inner overload; this call is what
    // gives a replacement the same setting.
    return Finish(std::move(texture));
}

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromImg(const std::string& name, const Rect& subRect,
                                                           TextureFormat format, bool readOnly)
{
    ImgFile img;
    // This overload goes directly to the classic file: it looks for no replacement and does not
    // ask whether the core is ready.
    if (!OpenImg(img, name, readOnly, "GetTextureFromImg") || !LoadPalette(img, "GetTextureFromImg"))
        return nullptr;
    const std::shared_ptr<KMBitmap> bitmap = img.GetKMBitmap();
    if (!bitmap || bitmap->Width <= 0 || bitmap->Height <= 0)
    {
        Log::Error(fmt::format("GetTextureFromImg: {0} holds no picture.", name));
        return nullptr;
    }
    // Fractions are cut off, so a width of 15.9 copies 15 columns and a width of 0.9 becomes 0 and
    // is refused below.
    const int32_t w = static_cast<int32_t>(subRect.width);
    const int32_t h = static_cast<int32_t>(subRect.height);
    if (w <= 0 || h <= 0)
    {
        Log::Error(fmt::format("GetTextureFromImg: the part {0} x {1} of {2} is empty.", w, h, name));
        return nullptr;
    }
    const std::vector<Color32> colors = img.GetColor32(*bitmap, 0);
    std::vector<Color32> part(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The colours run bottom row first, so the part's first row is this far up.
    const int32_t sourceRow = bitmap->Height - static_cast<int32_t>(subRect.y) - h;
    // subRect.y counts from the top while the rows run from the bottom. In a picture 200 high, y =
    // 10 and h = 50 give source row 200 - 10 - 50 = 140, so rows 140 to 189 are copied, which are
    // rows 10 to 59 from the top.
    ImageProcessing::CopyColors(colors, part, KMSize(bitmap->Width, bitmap->Height), KMSize(w, h),
                                KMPosition(static_cast<int32_t>(subRect.x), sourceRow), KMPosition(0, 0),
                                KMSize(w, h));
    auto texture = std::make_shared<Texture2D>(w, h, format, false);
    texture->SetPixels32(std::move(part));
    texture->SetName(name);
    // The caller's readOnly affected only how the file was opened; whether the CPU copy goes here
    // depends on the readers' setting alone.
    texture->Upload(false, Release(true));
    return Finish(std::move(texture));
}

// Gives the bitmap without loading the file's palette, so a caller that wants colours must obtain
// one separately.
std::shared_ptr<KMBitmap> KorvanmereUI::GetImgBitmap(const std::string& name)
{
    if (!ReadyCore())
        return nullptr;
    ImgFile img;
    if (!OpenImg(img, name, true, "GetImgBitmap"))
        return nullptr;
    return img.GetKMBitmap();
}

// ---------------------------------------------------------- CIF, RCI

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromCifRci(const std::string& name, int32_t record,
                                                              int32_t frame, TextureFormat format)
{
    // Discards the record's offset; otherwise identical to the overload below.
    KMPosition offset;
    return GetTextureFromCifRci(name, record, offset, frame, format);
}

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromCifRci(const std::string& name, int32_t record,
                                                              KMPosition& offset, int32_t frame,
                                                              TextureFormat format)
{
    offset = KMPosition(0, 0);
    if (!ReadyCore() || !IsPlainName(name, "GetTextureFromCifRci"))
        return nullptr;
    CifRciFile file;
    if (!OpenCifRci(file, name, "GetTextureFromCifRci"))
        return nullptr;
    // The order matters: the record is proved valid before GetFrameCount is asked about it. Both
    // numbers start at 0, so a file of 9 records accepts 0 to 8.
    if (record < 0 || record >= file.RecordCount() || frame < 0 || frame >= file.GetFrameCount(record))
    {
        Log::Error(fmt::format("GetTextureFromCifRci: {0} has no record {1} frame {2}.", name, record, frame));
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture;
    // Replacements are tried only after the range check, so one cannot add a record or frame that
    // the classic file lacks.
    if (!TextureReplacement::TryImportCifRci(name, record, frame, true, texture) || !texture)
    {
        if (!LoadPalette(file, "GetTextureFromCifRci"))
            return nullptr;
        // The texture name identifies the exact picture: record 2, frame 0 of "SPOP.RCI" becomes
        // "SPOP.RCI_2-0".
        texture = Picture(file, file.GetKMBitmap(record, frame), format, fmt::format("{0}_{1}-{2}", name, record, frame),
                          true, "GetTextureFromCifRci");
        if (!texture)
            return nullptr;
    }
    // The offset belongs to the record, so all its frames share it.
    offset = file.GetOffset(record);
    return Finish(std::move(texture));
}

// ------------------------------------------------------------- others

std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromSaveImage(SaveImage& image, TextureFormat format)
{
    if (!ReadyCore())
        return nullptr;
    // The caller supplies an image that is already loaded; "IMAGE.RAW" serves only as the
    // texture's name and in the log.
    return Finish(Picture(image, image.GetKMBitmap(), format, "IMAGE.RAW", true, "GetTextureFromSaveImage"));
}

// Tries a replacement first, then the resource under the exact name, then the name with ".png"
// added. A missing resource gives null without a log entry, while one that cannot be decoded is
// logged. The filter mode is not set here.
std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromResources(const std::string& name)
{
    std::shared_ptr<Texture2D> texture;
    if (TextureReplacement::TryImportTexture(name, true, texture) && texture)
        return texture;
    std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(name);
    if (!bytes)
        bytes = Resources::LoadBytes(name + ".png");
    if (!bytes)
        return nullptr;
    texture = std::make_shared<Texture2D>(1, 1);
    std::string error;
    if (!texture->LoadImage(*bytes, &error))
    {
        Log::Error(fmt::format("GetTextureFromResources: the resource {0} is no picture: {1}", name, error));
        return nullptr;
    }
    texture->SetName(name);
    return texture;
}

// On failure size keeps whatever the caller had in it, so test the returned pointer before using
// it.
std::shared_ptr<Texture2D> KorvanmereUI::GetTextureFromResources(const std::string& name, Vector2& size)
{
    std::shared_ptr<Texture2D> texture = GetTextureFromResources(name);
    if (!texture)
        return nullptr;
    // A size found by TryGetSize takes precedence; the texture's own pixel dimensions are the
    // fallback.
    if (!TextureReplacement::TryGetSize(name, size))
        size = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return texture;
}

std::shared_ptr<Texture2D> KorvanmereUI::CreateSolidTexture(const Color& color, int32_t dim)
{
    if (dim < 1)
        return nullptr;
    auto texture = std::make_shared<Texture2D>(dim, dim, TextureFormat::ARGB32, false);
    // Both factors are widened before multiplying, so a large dim does not overflow 32-bit
    // arithmetic. A dim of 4 fills 16 pixels.
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(dim) * static_cast<size_t>(dim), color.ToColor32()));
    texture->SetName("Solid colour");
    texture->Upload(false, Release(true));
    // Always Point, whatever the root's global filter mode is.
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

// --------------------------------------------------------- popup style

bool KorvanmereUI::LoadParchmentTextures()
{
    // Works on the shared cache: the first success fills it and later calls return at once, until
    // ResetParchmentTextures empties it.
    Parchment& parchment = ParchmentTextures();
    if (parchment.loaded)
        return true;
    CifRciFile file;
    if (!OpenCifRci(file, parchmentBorderRCIFile, "SetKorvanmerePopupStyle") ||
        !LoadPalette(file, "SetKorvanmerePopupStyle"))
        return false;
    // Record 0 alone sets the size, which later becomes the border size for the whole frame.
    const KMSize size = file.GetSize(0);
    parchment.size = Vector2Int(size.Width, size.Height);
    // Takes frame 0 of each record in file order, so vector index and record number stay equal.
    for (int32_t record = 0; record < file.RecordCount(); ++record)
        parchment.textures.push_back(TextureReader::CreateFromAPIImage(file, record, 0, 0, false, true));
    parchment.loaded = true;
    return true;
}

void KorvanmereUI::SetKorvanmerePopupStyle(PopupStyle style, Panel& panel)
{
    const KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    // Leaves the panel entirely untouched when there is no core or its path is not validated.
    if (!core || !core->IsPathValidated())
        return;
    // The background is cleared before the style is examined, so a failed parchment load still
    // leaves a transparent panel, with no border set here.
    panel.SetBackgroundTexture(nullptr);
    panel.SetBackgroundColor(Color::clear());
    // The style is tested first, so other styles never cause the border file to be read.
    if (style == PopupStyle::Parchment && LoadParchmentTextures())
    {
        const Parchment& parchment = ParchmentTextures();
        // A file with fewer than nine records yields null for the missing pieces instead of
        // reading past the end of the vector.
        const auto piece = [&](size_t index) -> std::shared_ptr<Texture> {
            return index < parchment.textures.size() ? parchment.textures[index] : nullptr;
        };
        panel.SetBorderTextures(piece(0), piece(1), piece(2), piece(3), piece(4), piece(5), piece(6), piece(7),
                                piece(8), CurrentFilterMode(), Border<Vector2Int>(parchment.size));
    }
    // Applied for every style, and also when the parchment textures could not be loaded.
    panel.SetMargins(Margins::All, 10);
}

} // namespace km
