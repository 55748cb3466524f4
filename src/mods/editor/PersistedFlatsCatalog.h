#pragma once

#include "mods/editor/SharedCatalog.h"

namespace km::RmbBlockEditor {

// The block editor's flats catalog, "flats-catalog.json".
class PersistedFlatsCatalog : public SharedCatalog<PersistedFlatsCatalog>
{
public:
    static Catalog& Get();
    // A fresh shared catalog (between tests).
    static void ResetStatics();
};

} // namespace km::RmbBlockEditor
