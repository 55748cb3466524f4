#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

// One item in a container. The game rules make the items and derive their
// item type from this; scene code only keeps and passes them on.
class ContainerItem
{
public:
    virtual ~ContainerItem() = default;
};
using ContainerItemPtr = std::shared_ptr<ContainerItem>;

// The items of a container, in order. The game rules' collection derives
// from this and stacks matching items; this base keeps every item apart.
class ContainerItems
{
public:
    virtual ~ContainerItems() = default;

    // Adds at the back (a null item is ignored).
    virtual void AddItem(ContainerItemPtr item);
    virtual void Clear();
    // Replaces the contents.
    virtual void Import(const std::vector<ContainerItemPtr>& items);
    virtual int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    const std::vector<ContainerItemPtr>& Items() const { return items_; }

protected:
    std::vector<ContainerItemPtr> items_;
};

} // namespace km
