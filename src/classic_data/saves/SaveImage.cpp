/*
 * Serves the save thumbnail from raw file bytes: Load sets the file, and GetKMBitmap then builds a
 * new bitmap on each call.
 */
#include "classic_data/saves/SaveImage.h"

#include "classic_data/files/TextCase.h"

namespace km {

bool SaveImage::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    // Refusing here, before any state changes, leaves a previously loaded file in place.
    if (!TextCase::EqualsIgnoreCase(NameOf(filePath), "IMAGE.RAW"))
        return false;
    ResetFileBytes();
    return managedFile.Load(filePath, usage, readOnly);
}

KMSize SaveImage::GetSize(int32_t record)
{
    return record == 0 ? KMSize(Width, Height) : KMSize();
}

std::shared_ptr<KMBitmap> SaveImage::GetKMBitmap(int32_t record, int32_t frame)
{
    auto bitmap = std::make_shared<KMBitmap>();
    // Callers get an empty bitmap, not null.
    if (record != 0 || frame != 0 || FilePath().empty())
        return bitmap;
    const auto bytes = FileBytes();
    if (bytes.empty())
        return bitmap;
    bitmap->Assign(Width, Height, bytes.data(), bytes.size());
    return bitmap;
}

} // namespace km
