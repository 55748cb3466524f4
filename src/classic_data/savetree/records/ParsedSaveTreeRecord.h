#pragma once

#include "classic_data/savetree/SaveTreeBaseRecord.h"

#include <span>
#include <utility>

namespace km {

// A save-tree record whose data are parsed into a value record as soon as it
// is read. Each kind says which records it parses and how.
template <typename Data>
class ParsedSaveTreeRecord : public SaveTreeBaseRecord
{
public:
    // Reads the record, then parses its data when the kind accepts it; a
    // parsed kind with fewer than 71 bytes throws.
    void Open(ByteCursor& reader, int32_t length) override
    {
        SaveTreeBaseRecord::Open(reader, length);
        parsedData = Data{};
        if (Parses())
            parsedData = Parse(RecordDataView());
    }

    // The base copy plus the parsed data when `other` is of the same kind.
    void CopyTo(SaveTreeBaseRecord& other) const override
    {
        SaveTreeBaseRecord::CopyTo(other);
        if (auto* same = dynamic_cast<ParsedSaveTreeRecord*>(&other))
            same->parsedData = parsedData;
    }

    const Data& ParsedData() const { return parsedData; }
    void SetParsedData(Data data) { parsedData = std::move(data); }

protected:
    // Whether this record's data are parsed (by default: its type is one of the kind's).
    virtual bool Parses() const = 0;
    virtual Data Parse(std::span<const uint8_t> data) const = 0;

    Data parsedData{};
};

} // namespace km
