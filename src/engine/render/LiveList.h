#pragma once

#include <algorithm>
#include <vector>

namespace km {

// Every live object of a kind, in creation order: cameras, lights and
// renderers join in their constructor and leave in their destructor, so that
// the render pipeline walks them without searching the scene.
template <typename T>
class LiveList
{
public:
    static const std::vector<T*>& All() { return Items(); }

protected:
    LiveList() { Items().push_back(static_cast<T*>(this)); }
    ~LiveList() { std::erase(Items(), static_cast<T*>(this)); }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

private:
    static std::vector<T*>& Items()
    {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace km
