#pragma once

#include "mods/editor/SharedCatalog.h"

namespace km::RmbBlockEditor {

// The block editor's models catalog, "models-catalog.json".
class PersistedModelsCatalog : public SharedCatalog<PersistedModelsCatalog>
{
public:
    static Catalog& Get();
    // A fresh shared catalog (between tests).
    static void ResetStatics();
};

} // namespace km::RmbBlockEditor
