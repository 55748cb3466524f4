#pragma once

#include "classic_data/files/BinaryReader.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/tables/KMCareer.h"

#include <string>

namespace km {

// Reads a classic class file "CLASSnn.CFG" (one 74-byte career record) or a
// career record inside another record.
class ClassFile
{
public:
    static constexpr int32_t RecordLength = 74;

    ClassFile() = default;
    ClassFile(const std::string& filePath, FileUsage usage, bool readOnly);

    // False when the file name does not begin with "CLASS" and end with ".CFG"
    // (any case) or the file cannot be opened. A file shorter than a record
    // throws EndOfStreamError and leaves the career as it was.
    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);
    // Decodes one record at the reader's position; throws EndOfStreamError
    // (career unchanged) when the data end early.
    bool Load(BinaryReader& reader);

    const KMCareer& Career() const { return career; }

    // The stored fields of one record at the reader's position.
    static KMCareer::CFGData ReadCFGData(BinaryReader& reader);

private:
    FileProxy managedFile;
    KMCareer career;
};

} // namespace km
