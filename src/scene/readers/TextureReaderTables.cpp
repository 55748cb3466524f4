// The texture reader's fixed tables: emissive textures and child sprites.
#include "scene/readers/TextureReader.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

namespace {

// One row of the emissive table before it is flattened. The order of the rows, and of the records
// within a row, carries over into emissiveTextures().
struct ArchiveRecords
{
    int32_t archive;
    std::vector<int32_t> records;
};

// Both ends count, so Range(0, 14) gives 15 records; a last below first gives an empty list.
std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> records;
    for (int32_t r = first; r <= last; ++r)
        records.push_back(r);
    return records;
}

// Keeps the parts in the order given and drops no duplicates, so a record named in two parts would
// take two places in the table.
std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> records;
    for (const auto& part : parts)
        records.insert(records.end(), part.begin(), part.end());
    return records;
}

// Textures that glow: lights, fire, lava, magic and the like, in table order.
const std::vector<ArchiveRecords>& EmissiveList()
{
    // The records listed here must add up to 182, the size of the array that emissiveTextures()
    // fills. A braced {2} is a list holding record 2, not a list of two records. Archive 210 has
    // gaps: 7, 10 and 12 are left out.
    static const std::vector<ArchiveRecords> list = {
        {87, {0}},
        {101, {2, 3, 5, 6, 7, 8, 9, 11, 12}},
        {190, {3, 4, 5}},
        {200, {7, 8, 9, 10}},
        {202, {2}},
        {208, {2}},
        {210, Join({Range(0, 6), {8, 9, 11}, Range(13, 29)})},
        {253, {10, 17, 18, 19, 22, 41, 48, 49, 50, 51, 52, 75, 77}},
        {273, Range(0, 14)},
        {278, Range(0, 14)},
        {280, Range(0, 19)},
        {281, Range(0, 19)},
        {290, Range(0, 19)},
        {356, {0, 2, 3}},
        {375, {0, 1}},
        {376, {0, 1}},
        {377, {0, 1}},
        {378, {0, 1}},
        {379, {0, 1}},
        {380, {3}},
        {400, {3, 2}},
        {405, {2}},
        {434, {3}},
        {473, Range(0, 14)},
    };
    return list;
}

// Archive -> its records in the emissive table, in table order.
const std::unordered_map<int32_t, std::vector<int32_t>>& FastEmissiveTextures()
{
    static const std::unordered_map<int32_t, std::vector<int32_t>> fast = [] {
        std::unordered_map<int32_t, std::vector<int32_t>> map;
        // The first row of an archive creates its list and the push_back fills it at once, so no
        // key has an empty list.
        for (const KorvanmereTextureIndex& index : TextureReader::emissiveTextures())
            map[index.archive].push_back(index.record);
        return map;
    }();
    return fast;
}

bool Contains(const std::vector<int32_t>& records, int32_t record)
{
    // Searched from front to back because the lists need not be sorted: archive 400 has 3 before
    // 2, which a binary search could miss.
    return std::find(records.begin(), records.end(), record) != records.end();
}

} // namespace

const std::array<KorvanmereTextureIndex, 182>& TextureReader::emissiveTextures()
{
    static const std::array<KorvanmereTextureIndex, 182> table = [] {
        std::array<KorvanmereTextureIndex, 182> entries{};
        size_t i = 0;
        // Filling through at() throws if the list grows past 182 records. If it shrinks, default
        // entries stay at the end and FastEmissiveTextures() would take them for real rows, so
        // change the array size along with the list.
        for (const ArchiveRecords& entry : EmissiveList())
            for (int32_t record : entry.records)
                entries.at(i++) = KorvanmereTextureIndex{entry.archive, record, 0};
        return entries;
    }();
    return table;
}

bool TextureReader::IsEmissive(int32_t archive, int32_t record)
{
    const auto& fast = FastEmissiveTextures();
    const auto it = fast.find(archive);
    return it != fast.end() && Contains(it->second, record);
}

bool TextureReader::IsEmissiveArchive(int32_t archive)
{
    // The key alone is enough, since an archive enters the map only together with a record.
    return FastEmissiveTextures().contains(archive);
}

bool TextureReader::IsChildNPCTexture(int32_t archive, int32_t record)
{
    static const std::unordered_map<int32_t, std::vector<int32_t>> children = {
        {181, {3}},
        {182, {4, 5, 6, 18, 36, 37, 38, 42, 43, 52, 53}},
        {184, {15}},
        {186, {4, 5, 6, 7, 19, 37, 38, 39, 43, 44, 53, 54}},
        {197, {3}},
        {334, {2, 3, 6, 9, 12}},
        {346, {2, 3, 12, 15, 16, 18}},
        {357, {5, 6, 7, 8}},
    };
    const auto it = children.find(archive);
    return it != children.end() && Contains(it->second, record);
}

} // namespace km
