#include "classic_data/models/Arch3dPatch.h"

#include <algorithm>

namespace km {

const Arch3dPatch::Table& Arch3dPatch::patch()
{
    // The classic archive this table belongs to is at least as long as the
    // highest byte the corrections write. Only the corrections whose offsets
    // and bytes are known are listed; the bytes they replace are not known,
    // so they are checked by the archive's length and their own bounds.
    static const Table table = [] {
        Table t;
        t.minimumLength = 26110928;
        auto add = [&t](int32_t offset, std::vector<uint8_t> data) {
            t.corrections.push_back({offset, std::move(data), {}});
        };
        add(14515830, {0x00, 0xFC});
        add(22229232, {0x00, 0x04});
        add(22229240, {0x00, 0xFC});
        add(22229248, {0x00, 0x00});
        add(25344340, {0x00, 0x04});
        add(15616198, {0x00, 0x00, 0x60, 0xFA});
        add(15616206, {0x00, 0xFD, 0xA0, 0xFE});
        add(13837870, {0x80, 0x0B});
        add(13837904, {0x80, 0x0B});
        add(13806055, {0x08});
        return t;
    }();
    return table;
}

int32_t Arch3dPatch::Apply(const Table& table, std::vector<uint8_t>& bytes, int64_t firstByte, int64_t endByte)
{
    const int64_t length = static_cast<int64_t>(bytes.size());
    if (length < table.minimumLength)
        return 0;
    if (table.archiveLength && *table.archiveLength != length)
        return 0;

    firstByte = std::max<int64_t>(firstByte, 0);
    endByte = std::min(endByte, length);
    int32_t applied = 0;
    for (const Correction& c : table.corrections)
    {
        const int64_t end = static_cast<int64_t>(c.offset) + static_cast<int64_t>(c.data.size());
        if (c.offset < firstByte || end > endByte)
            continue;
        if (!c.expected.empty())
        {
            if (c.expected.size() != c.data.size() ||
                !std::equal(c.expected.begin(), c.expected.end(), bytes.begin() + c.offset))
                continue;
        }
        std::copy(c.data.begin(), c.data.end(), bytes.begin() + c.offset);
        ++applied;
    }
    return applied;
}

} // namespace km
