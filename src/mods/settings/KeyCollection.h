#pragma once

#include "mods/settings/EnhancedKeyedCollection.h"
#include "mods/settings/Key.h"

#include <memory>
#include <string>

namespace km {

// A section's keys in display order, found by name (case-sensitive).
class KeyCollection : public EnhancedKeyedCollection<std::string, std::shared_ptr<Key>>
{
protected:
    std::string GetKeyForItem(const std::shared_ptr<Key>& item) const override { return item->Name(); }
};

} // namespace km
