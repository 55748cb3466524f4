#pragma once

#include "classic_data/savetree/SaveTreeBaseRecord.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace km {

// The save tree's records by record id, owned here and kept in the order
// they were added (the order in which the tree links them).
class RecordDictionary
{
public:
    using Records = std::vector<std::unique_ptr<SaveTreeBaseRecord>>;

    // Adds the record under its root's id; false (and the record is dropped)
    // when that id is already there.
    bool Add(std::unique_ptr<SaveTreeBaseRecord> record);
    void Clear();

    // Null when no record has the id.
    SaveTreeBaseRecord* Find(uint32_t recordId) const;
    bool Contains(uint32_t recordId) const { return byId.contains(recordId); }
    size_t Count() const { return records.size(); }

    // In insertion order.
    Records::const_iterator begin() const { return records.begin(); }
    Records::const_iterator end() const { return records.end(); }

private:
    Records records;
    std::unordered_map<uint32_t, SaveTreeBaseRecord*> byId;
};

} // namespace km
