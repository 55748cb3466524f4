/*
 * Turns a picture file of the data folder, given by its bare name, into a bitmap with its metadata
 * and, on request, an interface texture, and cuts rectangles out of such pictures. GetImageData
 * carries the loading: it checks the name and the content root, picks a reader by file type,
 * fetches bitmap and offsets, and lets replacement textures take precedence over textures built
 * from the bitmap. Cuts run either through colour arrays or through a copy on the graphics device;
 * both turn the caller's y from the top into rows counted from the bottom. Nothing is cached
 * between calls, and most failures are logged and returned as an empty value.
 */
#include "scene/readers/ImageReader.h"

#include "classic_data/files/TextCase.h"
#include "classic_data/images/BssFile.h"
#include "classic_data/images/CfaFile.h"
#include "classic_data/images/CifRciFile.h"
#include "classic_data/images/GfxFile.h"
#include "classic_data/images/ImgFile.h"
#include "classic_data/images/TextureFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/InterfaceServices.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

namespace km {

namespace {

// A name from an item or a mod must name a file of the data folder itself.
bool StaysInDataFolder(const std::string& filename)
{
    // The test for ".." is a plain substring search, so a harmless name such as "A..IMG" is
    // refused as well.
    return filename.find('/') == std::string::npos && filename.find('\\') == std::string::npos &&
           filename.find("..") == std::string::npos;
}

// Pairs each file type with its reader. GetImageData uses the result without a null test, which
// holds because ParseFileType either returns a type listed here or throws. A new type therefore
// needs a case here as well as an entry in ParseFileType.
std::unique_ptr<BaseImageFile> MakeReader(ImageTypes type)
{
    switch (type)
    {
    case ImageTypes::TEXTURE:
        return std::make_unique<TextureFile>();
    case ImageTypes::IMG:
        return std::make_unique<ImgFile>();
    case ImageTypes::CIF:
    case ImageTypes::RCI:
        return std::make_unique<CifRciFile>();
    case ImageTypes::CFA:
        return std::make_unique<CfaFile>();
    case ImageTypes::BSS:
        return std::make_unique<BssFile>();
    case ImageTypes::GFX:
        return std::make_unique<GfxFile>();
    case ImageTypes::None:
        break;
    }
    return nullptr;
}

std::vector<Color32> BitmapColors(const ImageData& imageData)
{
    // An index of -1 stands for "no transparent index", so alphaIndex has no effect while hasAlpha
    // is false.
    return imageData.kmBitmap.GetColor32(imageData.hasAlpha ? imageData.alphaIndex : -1);
}

// Warns when a rectangle of whole pixels reaches outside a w x h source.
void WarnIfOutside(int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcWidth, int32_t srcHeight)
{
    // The sums stay far from the int32_t limit, because callers pass positions held by Whole and
    // sizes already accepted by CutSizeFits. Example: x = 60 and width = 10 on a source 64 wide
    // gives 70 > 64 and a warning.
    if (x < 0 || y < 0 || x + width > srcWidth || y + height > srcHeight)
        Log::Warning(fmt::format("ImageReader: the rectangle ({0}, {1}, {2}, {3}) reaches outside the {4} x {5} "
                                 "picture; the pixels outside are transparent.",
                                 x, y, width, height, srcWidth, srcHeight));
}

// The integer part of a pixel coordinate; NaN counts as 0 and values far
// outside any texture are held at +-2^24, so that the cast is defined.
int32_t Whole(float value)
{
    // Up to 2^24 a float represents each integer exactly. NaN needs its own test, since std::clamp
    // would hand it through to the cast. The cast cuts towards zero: 3.9 becomes 3 and -0.5
    // becomes 0.
    constexpr float limit = 16777216.0f;
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp(value, -limit, limit));
}

// Sub-textures and cut colours are textures: no side above the largest texture.
bool CutSizeFits(int32_t width, int32_t height)
{
    // Only the upper bound is tested here. Zero and negative sizes pass, so callers deal with
    // those themselves, and they call this before they allocate pixels for the cut.
    constexpr int32_t largest = 16384;
    if (width <= largest && height <= largest)
        return true;
    Log::Error(fmt::format("ImageReader: a cut of {0} x {1} pixels is larger than any texture.", width, height));
    return false;
}

// The colours must number width x height; GetTexture checks this and GetSubColors returns exactly
// that many for an accepted size. The filter mode is asked for once, at creation, so a later
// change in the interface does not reach textures that already exist.
std::shared_ptr<Texture2D> UploadInterfaceTexture(std::vector<Color32> colors, int32_t width, int32_t height)
{
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32, false);
    texture->SetPixels32(std::move(colors));
    texture->Upload(false, false);
    texture->SetFilterMode(InterfaceServices::CurrentFilterMode());
    return texture;
}

} // namespace

ImageTypes ImageReader::ParseFileType(const std::string& filename)
{
    // Archives carry their type in front and a number as extension, as in "TEXTURE.210", so the
    // prefix is tested before the extension table. A name like "TEXTURE.IMG" thus counts as an
    // archive.
    if (TextCase::StartsWithIgnoreCase(filename, "TEXTURE."))
        return ImageTypes::TEXTURE;
    const std::pair<const char*, ImageTypes> extensions[] = {
        {".IMG", ImageTypes::IMG}, {".CIF", ImageTypes::CIF}, {".RCI", ImageTypes::RCI},
        {".CFA", ImageTypes::CFA}, {".BSS", ImageTypes::BSS}, {".GFX", ImageTypes::GFX},
    };
    for (const auto& [extension, type] : extensions)
        if (TextCase::EndsWithIgnoreCase(filename, extension))
            return type;
    // Unknown names end here instead of yielding None, which keeps None free to mark an empty
    // record.
    throw UnsupportedImageTypeError("ParseFileType could not match filename with a supported image type.");
}

// Each failure returns a fresh empty record and not the partly filled one, because GetTexture and
// other callers judge success by the type field. The classic file is read even when a replacement
// exists, since bitmap, size and offset come from it.
ImageData ImageReader::GetImageData(const std::string& filename, int32_t record, int32_t frame, bool hasAlpha,
                                    bool createTexture, bool createAllFrameTextures, int32_t alphaIndex)
{
    // Has to come before the name is joined to the folder path further down, as a separator or
    // ".." in the name would lead out of that folder.
    if (!StaysInDataFolder(filename))
    {
        Log::Error(fmt::format("ImageReader: '{0}' is not a file name of the data folder; it is not read.", filename));
        return {};
    }
    // The two exits for a missing or unready content root return without a log line, unlike the
    // other failures of this method.
    if (!KorvanmereCore::HasInstance())
        return {};
    const KorvanmereCore* root = KorvanmereCore::Instance();
    if (!root->IsReady() || !root->IsPathValidated())
        return {};

    ImageData data;
    try
    {
        data.type = ParseFileType(filename);
    }
    catch (const UnsupportedImageTypeError& error)
    {
        Log::Warning(fmt::format("ImageReader: '{0}': {1}", filename, error.what()));
        return {};
    }
    data.filename = filename;
    data.record = record;
    data.frame = frame;
    data.hasAlpha = hasAlpha;
    data.alphaIndex = alphaIndex;

    const std::filesystem::path folder(root->Vessa2Path());
    const std::string path = (folder / filename).string();
    std::unique_ptr<BaseImageFile> file = MakeReader(data.type);
    if (!file->Load(path, FileUsage::UseMemory, true))
    {
        Log::Error(fmt::format("ImageReader: cannot read the picture '{0}'.", path));
        return {};
    }
    // Formats that name a palette get it from the same folder, before any bitmap is fetched below.
    // Archives are left out of this step, and so are readers that report an empty palette name.
    if (data.type != ImageTypes::TEXTURE && !file->PaletteName().empty())
        file->LoadPalette((folder / file->PaletteName()).string());

    // Results of the switch that are needed after the try block. Textures are built from them only
    // once all reading has succeeded.
    std::shared_ptr<Texture2D> replacement;
    std::vector<std::shared_ptr<Texture2D>> replacedFrames;
    std::vector<std::shared_ptr<KMBitmap>> frameBitmaps;
    std::shared_ptr<KMBitmap> bitmap;
    try
    {
        switch (data.type)
        {
        case ImageTypes::TEXTURE: {
            auto& textures = static_cast<TextureFile&>(*file);
            bitmap = textures.GetKMBitmap(record, frame);
            data.offset = textures.GetOffset(record);
            data.scale = textures.GetScale(record);
            data.size = textures.GetSize(record);
            const int32_t archive = TextureReplacement::FileNameToArchive(filename);
            if (createTexture)
                TextureReplacement::TryImportTexture(archive, record, frame, replacement);
            // Every classic frame is read before replacements are tried, so the fallback after the
            // switch has its bitmaps and an unreadable frame still falls under the catch below. A
            // record with a single frame leaves animatedTextures empty even when all frames were
            // asked for.
            if (createAllFrameTextures && textures.GetFrameCount(record) > 1)
            {
                for (int32_t f = 0; f < textures.GetFrameCount(record); ++f)
                    frameBitmaps.push_back(textures.GetKMBitmap(record, f));
                if (TextureReplacement::TryImportTexture(archive, record, replacedFrames))
                    data.animatedTextures = replacedFrames;
            }
            break;
        }
        // An IMG file is read as one picture: record and frame are stored in the result but do not
        // influence what is fetched.
        case ImageTypes::IMG: {
            auto& image = static_cast<ImgFile&>(*file);
            bitmap = image.GetKMBitmap();
            data.offset = image.ImageOffset();
            data.size = image.GetSize(0);
            if (createTexture)
                TextureReplacement::TryImportImage(filename, false, replacement);
            break;
        }
        case ImageTypes::CIF:
        case ImageTypes::RCI: {
            auto& image = static_cast<CifRciFile&>(*file);
            bitmap = image.GetKMBitmap(record, frame);
            data.offset = image.GetOffset(record);
            data.size = image.GetSize(record);
            if (createTexture)
                TextureReplacement::TryImportCifRci(filename, record, frame, false, replacement);
            break;
        }
        // CFA, BSS and GFX come through here. They look for replacements in the same way as CIF
        // and RCI, by name, record and frame, and data.offset keeps its default.
        default:
            bitmap = file->GetKMBitmap(record, frame);
            data.size = file->GetSize(record);
            if (createTexture)
                TextureReplacement::TryImportCifRci(filename, record, frame, false, replacement);
            break;
        }
    }
    catch (const std::exception& error)
    {
        // Covers the replacement imports as well as the reader, so an exception from either costs
        // the caller the whole record, not just the texture.
        Log::Error(fmt::format("ImageReader: record {1} frame {2} of '{0}' cannot be read: {3}", path, record, frame,
                               error.what()));
        return {};
    }

    // Without a bitmap, kmBitmap keeps its default value and the size below is taken from that.
    if (bitmap)
        data.kmBitmap = *bitmap;
    // The size is that of the classic bitmap, even with a replacement texture: a 64 x 64 record
    // replaced by a 256 x 256 texture still reports 64 x 64. Callers rely on this to scale
    // rectangles with the srcSize overload of GetSubTexture.
    data.width = data.kmBitmap.Width;
    data.height = data.kmBitmap.Height;

    if (createTexture)
        data.texture = replacement ? replacement : GetTexture(BitmapColors(data), data.width, data.height);
    // Runs only when no replacement frames were taken, so the list holds either replacements or
    // classic frames, never a mixture, and the classic ones stand in frame order from 0.
    if (!frameBitmaps.empty() && data.animatedTextures.empty())
        for (const auto& frameBitmap : frameBitmaps)
            data.animatedTextures.push_back(
                GetTexture(frameBitmap->GetColor32(hasAlpha ? alphaIndex : -1), frameBitmap->Width, frameBitmap->Height));
    return data;
}

std::shared_ptr<Texture2D> ImageReader::GetTexture(const std::string& filename, int32_t record, int32_t frame,
                                                   bool hasAlpha, int32_t alphaIndex)
{
    ImageData data = GetImageData(filename, record, frame, hasAlpha, true, false, alphaIndex);
    return data.type == ImageTypes::None ? nullptr : data.texture;
}

std::shared_ptr<Texture2D> ImageReader::GetTexture(const std::vector<Color32>& colors, int32_t srcWidth,
                                                   int32_t srcHeight)
{
    if (srcWidth < 1 || srcHeight < 1)
        return nullptr;
    // Multiplied as size_t, because a product of two int32_t sides can overflow: 65536 x 65536 is
    // already 2^32.
    const size_t count = static_cast<size_t>(srcWidth) * static_cast<size_t>(srcHeight);
    // An empty array is allowed and means a blank texture, while any other mismatch is refused.
    // For 8 x 8 pixels, 0 or 64 colours are accepted and 63 give null.
    if (!colors.empty() && colors.size() != count)
    {
        Log::Error(fmt::format("ImageReader: {0} colours do not make a {1} x {2} texture.", colors.size(), srcWidth,
                               srcHeight));
        return nullptr;
    }
    return UploadInterfaceTexture(colors.empty() ? std::vector<Color32>(count) : colors, srcWidth, srcHeight);
}

std::vector<Color32> ImageReader::GetColors(const ImageData& imageData)
{
    // These colours have the texture's own size, which for a replacement can differ from
    // imageData.width and imageData.height.
    if (imageData.texture && imageData.texture->isReadable())
        return imageData.texture->GetPixels32();
    // The caller's record is const, so the texture is built on a copy and dropped afterwards.
    // Repeated calls for a record without a readable texture repeat that work.
    ImageData copy = imageData;
    UpdateTexture(copy);
    return copy.texture ? copy.texture->GetPixels32() : std::vector<Color32>();
}

void ImageReader::UpdateTexture(ImageData& imageData)
{
    // A replacement texture held by the record is lost here, as the new one comes from the classic
    // bitmap alone. If the size is below 1, the texture becomes null.
    imageData.texture = GetTexture(BitmapColors(imageData), imageData.width, imageData.height);
}

void ImageReader::UpdateTexture(ImageData& imageData, const Color& maskColor)
{
    // Two indices are treated in one pass: alphaIndex, when hasAlpha is set, and 255, which takes
    // maskColor.
    const std::vector<Color32> colors = imageData.kmBitmap.GetColor32(imageData.hasAlpha ? imageData.alphaIndex : -1,
                                                                      255, maskColor, false);
    imageData.texture = GetTexture(colors, imageData.width, imageData.height);
}

void ImageReader::UpdateMaskTexture(ImageData& imageData)
{
    // hasAlpha and alphaIndex play no part in the mask. When no colours come back, the previous
    // maskTexture is kept.
    const std::vector<Color32> colors = imageData.kmBitmap.GetColor32(-1, 255, Color::black(), true);
    if (!colors.empty())
        imageData.maskTexture = GetTexture(colors, imageData.width, imageData.height);
}

Rect ImageReader::ConvertToRelativeSubRect(const Rect& subRect, int32_t srcWidth, int32_t srcHeight)
{
    // Example: (16, 8, 32, 16) in a 64 x 32 picture becomes (0.25, 0.25, 0.5, 0.5). y is still
    // measured from the top, and both source sides must be above 0 for the fractions to mean
    // anything.
    const auto w = static_cast<float>(srcWidth);
    const auto h = static_cast<float>(srcHeight);
    return Rect(subRect.x / w, subRect.y / h, subRect.width / w, subRect.height / h);
}

std::shared_ptr<Texture2D> ImageReader::GetSubTexture(const std::shared_ptr<Texture2D>& texture, const Rect& subRect,
                                                      const KMSize& srcSize)
{
    if (!texture)
        return nullptr;
    // With equal sizes the pixels are used as they are. Going through fractions could land just
    // under a whole number, and Whole would then drop a pixel.
    if (texture->width() == srcSize.Width && texture->height() == srcSize.Height)
        return GetSubTexture(texture, subRect, false);
    // Example: (16, 8, 32, 16) of a 64 x 32 picture cuts (32, 16, 64, 32) from a 128 x 64
    // replacement.
    return GetSubTexture(texture, ConvertToRelativeSubRect(subRect, srcSize.Width, srcSize.Height), true);
}

std::shared_ptr<Texture2D> ImageReader::GetSubTexture(const std::shared_ptr<Texture2D>& texture, const Rect& subRect,
                                                      bool useRelativeCoords)
{
    if (!texture)
        return nullptr;
    Rect rect = subRect;
    if (useRelativeCoords)
    {
        const auto w = static_cast<float>(texture->width());
        const auto h = static_cast<float>(texture->height());
        rect = Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
    }

    // On the graphics side when the setting asks for it and the device can;
    // else from the pixels.
    const bool deviceCopy = KorvanmereCore::Settings().AccelerateUICopyTexture() &&
                            texture->format() == TextureFormat::ARGB32 && SystemInfo::copyTextureSupport();
    // The colour overload makes its own flip of y and its own size checks, so rect is handed on
    // unchanged with y from the top.
    if (!deviceCopy)
    {
        if (texture->isReadable())
            return GetSubTexture(texture->GetPixels32(), rect, texture->width(), texture->height());
        Log::Error(fmt::format("ImageReader: the texture '{0}' has no readable pixels to cut from.", texture->name()));
        return nullptr;
    }

    const int32_t width = Whole(rect.width);
    const int32_t height = Whole(rect.height);
    if (width < 1 || height < 1 || !CutSizeFits(width, height))
        return nullptr;
    const int32_t x = Whole(rect.x);
    // Flips y to count from the bottom row. In a texture 64 high, a rectangle at y = 8 with height
    // 16 starts at row 64 - 8 - 16 = 40.
    const int32_t y = Whole(static_cast<float>(texture->height()) - rect.y - rect.height);
    WarnIfOutside(x, y, width, height, texture->width(), texture->height());

    // Only the part inside the source is copied; the rest stays transparent.
    const int32_t left = std::max(x, 0);
    // Example in x: x = -4 and width = 16 on a source 64 wide give left = 0 and right = 12, so 12
    // columns are copied to column left - x = 4 of the target, and its first 4 stay blank.
    const int32_t bottom = std::max(y, 0);
    const int32_t right = std::min(x + width, texture->width());
    const int32_t top = std::min(y + height, texture->height());
    auto sub = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32, false);
    // A rectangle wholly outside the source would yield a region of zero or negative size, so the
    // copy is skipped and the blank texture returned.
    if (right > left && top > bottom)
        Graphics::CopyTexture(*texture, PixelRect{left, bottom, right - left, top - bottom}, *sub, left - x,
                              bottom - y);
    sub->SetFilterMode(InterfaceServices::CurrentFilterMode());
    return sub;
}

std::shared_ptr<Texture2D> ImageReader::GetSubTexture(const ImageData& imageData, const Rect& subRect)
{
    // The rectangle is taken in pixels of the texture itself. For a replacement of another size,
    // the srcSize overload does the scaling.
    if (imageData.texture)
        return GetSubTexture(imageData.texture, subRect, false);
    // Only reached without a texture, so GetColors builds from the bitmap and its colours match
    // the record's width and height.
    return GetSubTexture(GetColors(imageData), subRect, imageData.width, imageData.height);
}

std::shared_ptr<Texture2D> ImageReader::GetSubTexture(const std::vector<Color32>& colors, const Rect& subRect,
                                                      int32_t srcWidth, int32_t srcHeight)
{
    if (colors.empty())
        return nullptr;
    // The one flip on the pixel path. GetSubColors expects rows from the bottom and must not flip
    // again.
    const Rect fromBottom(subRect.x, static_cast<float>(srcHeight) - subRect.y - subRect.height, subRect.width,
                          subRect.height);
    const int32_t width = Whole(subRect.width);
    const int32_t height = Whole(subRect.height);
    if (width < 1 || height < 1 || !CutSizeFits(width, height))
        return nullptr;
    return UploadInterfaceTexture(GetSubColors(colors, fromBottom, srcWidth, srcHeight), width, height);
}

std::vector<Color32> ImageReader::GetSubColors(const std::vector<Color32>& colors, const Rect& subRect,
                                               int32_t srcWidth, int32_t srcHeight)
{
    // Negative sizes count as 0 and lead to an empty result without a log line.
    const int32_t width = std::max(Whole(subRect.width), 0);
    const int32_t height = std::max(Whole(subRect.height), 0);
    const int32_t x = Whole(subRect.x);
    const int32_t y = Whole(subRect.y);
    if (!CutSizeFits(width, height))
        return {};
    std::vector<Color32> sub(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (sub.empty())
        return sub;
    // Negative sides are ruled out first, as the cast to size_t would make huge numbers of them.
    // The blank cut is returned at full size, so an upload that expects width x height colours
    // still works.
    if (srcWidth < 0 || srcHeight < 0 ||
        colors.size() != static_cast<size_t>(srcWidth) * static_cast<size_t>(srcHeight))
    {
        Log::Error(fmt::format("ImageReader: {0} colours are no {1} x {2} picture; the cut is transparent.",
                               colors.size(), srcWidth, srcHeight));
        return sub;
    }
    WarnIfOutside(x, y, width, height, srcWidth, srcHeight);
    ImageProcessing::CopyColors(colors, sub, KMSize(srcWidth, srcHeight), KMSize(width, height), KMPosition(x, y),
                                KMPosition(0, 0), KMSize(width, height));
    return sub;
}

} // namespace km
