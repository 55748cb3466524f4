/*
 * Copies each patch over the bytes in list order, checking its range just before the copy and
 * never changing the size.
 */
#include "classic_data/files/PatchList.h"

#include "classic_data/files/FileErrors.h"

#include <algorithm>
#include <string>

namespace km {

void PatchList::ApplyTo(std::vector<uint8_t>& bytes) const
{
    for (const Patch& patch : *this)
    {
        // Skipped ahead of the range check, so an empty patch is harmless at any offset.
        if (patch.data.empty())
            continue;
        // The negative test must precede the unsigned cast. Four bytes at offset 6 just fit a file
        // of 10.
        if (patch.offset < 0 || static_cast<uint64_t>(patch.offset) + patch.data.size() > bytes.size())
            throw IndexOutOfRangeError("Patch at offset " + std::to_string(patch.offset) + " of " +
                                       std::to_string(patch.data.size()) + " bytes reaches outside the file of " +
                                       std::to_string(bytes.size()) + " bytes.");
        std::copy(patch.data.begin(), patch.data.end(), bytes.begin() + patch.offset);
    }
}

} // namespace km
