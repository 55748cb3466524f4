#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace km {

// The byte corrections of the classic model archive "ARCH3D.BSA", written
// into the archive's in-memory image before any model is read.
//
// The corrections are tied to one layout of the archive, so each is applied
// only where it fits: the archive must have the length the table expects
// (at least its minimum, and exactly its length when one is given), the
// correction must lie inside the file, and the bytes it replaces must be the
// ones it expects (when it names them). A correction that does not fit is
// skipped; applying the table never throws.
class Arch3dPatch
{
public:
    struct Correction
    {
        int32_t offset = 0;             // absolute offset in the archive file
        std::vector<uint8_t> data;      // bytes written there, in file order
        std::vector<uint8_t> expected;  // bytes that must stand there first; empty: not checked
    };

    struct Table
    {
        int64_t minimumLength = 0;           // the archive must be at least this long
        std::optional<int64_t> archiveLength; // when set, the archive must be exactly this long
        std::vector<Correction> corrections;  // in application order
    };

    // The built-in table, created on first use and shared by every load.
    static const Table& patch();

    // Writes every correction of the table that fits into `bytes` and lies
    // wholly inside [firstByte, endByte) (the archive's record area, so that
    // no correction can change the header or directory already read);
    // returns how many were written.
    static int32_t Apply(const Table& table, std::vector<uint8_t>& bytes, int64_t firstByte, int64_t endByte);
};

} // namespace km
