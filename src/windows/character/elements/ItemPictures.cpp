/*
 * Reads item pictures through the shared ItemHelper; both public functions pass their own read as
 * a callback to one helper, which turns a runtime error into a log line and an empty ImageData.
 */
#include "windows/character/elements/ItemPictures.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace km {
namespace {

ImageData PictureOrNone(const KorvanmereCoreItem& item, const std::function<ImageData(ItemHelper&)>& read)
{
    try
    {
        // ItemHelper() is called inside the try, so a runtime_error raised while getting the
        // helper is handled like one from the read itself. Exceptions of other kinds still reach
        // the caller.
        return read(KorvanmereCore::ItemHelper());
    }
    catch (const std::runtime_error& error)
    {
        Log::Error("The picture of " + item.LongName() + " (archive " +
                   std::to_string(item.InventoryTextureArchive()) + ", record " +
                   std::to_string(item.InventoryTextureRecord()) + ") could not be read; it is shown without one: " +
                   error.what());
        return {};
    }
}

} // namespace

ImageData InventoryPictureOrNone(const KorvanmereCoreItem& item)
{
    return PictureOrNone(item, [&](ItemHelper& helper) { return helper.GetInventoryImage(item); });
}

ImageData PaperDollPictureOrNone(const KorvanmereCoreItem& item)
{
    return PictureOrNone(item, [&](ItemHelper& helper) { return helper.GetItemImage(item, true, true, false); });
}

} // namespace km
