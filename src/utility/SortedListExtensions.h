#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace km {

class SortedListExtensions
{
public:
    // Adds `item` under the lowest non-negative key not yet in use (the
    // first gap in the keys 0, 1, 2 ..., or the number of keys when there is
    // none) and returns that key. Meant for lists whose keys earlier calls
    // gave out; negative keys are passed over, so the key returned is
    // always free.
    template <typename T>
    static int32_t AddNext(std::map<int32_t, T>& sortedList, T item)
    {
        int32_t key = 0;
        for (auto it = sortedList.lower_bound(0); it != sortedList.end() && it->first == key; ++it)
            ++key;
        sortedList.emplace(key, std::move(item));
        return key;
    }
};

} // namespace km
