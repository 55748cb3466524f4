#pragma once

#include "mods/settings/EnhancedKeyedCollection.h"
#include "mods/settings/KeyedCollectionConverter.h"
#include "mods/settings/Section.h"

#include <memory>
#include <string>

namespace km {

// The sections of a definition in display order, found by name (case-sensitive).
class SectionCollection : public EnhancedKeyedCollection<std::string, std::shared_ptr<Section>>
{
protected:
    std::string GetKeyForItem(const std::shared_ptr<Section>& item) const override { return item->Name(); }
};

using SectionCollectionConverter =
    KeyedCollectionConverter<SectionCollection, std::string, std::shared_ptr<Section>>;

} // namespace km
