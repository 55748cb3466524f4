#pragma once

#include "scene/readers/ImageData.h"

namespace km {

class KorvanmereCoreItem;

// An item's pictures for the item lists and the paper doll. A picture whose
// file is missing or unreadable is logged as an error and comes back empty,
// so the item is still listed (without a picture) and the window stays up.
ImageData InventoryPictureOrNone(const KorvanmereCoreItem& item);
ImageData PaperDollPictureOrNone(const KorvanmereCoreItem& item);

} // namespace km
