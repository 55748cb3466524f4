#pragma once

#include <span>
#include <string>
#include <vector>

namespace km {

// Reads "BIO.DAT" of a classic save: the biography text, in pieces split at
// every zero character.
class BioFile
{
public:
    BioFile() = default;

    // Appends the file's pieces to Lines; false when it cannot be opened.
    bool Load(const std::string& filePath);
    // Appends the pieces of a whole file's bytes (decoded as UTF-8).
    void Read(std::span<const uint8_t> bytes);

    // Every piece, empty ones included.
    std::vector<std::string> Lines;
};

} // namespace km
