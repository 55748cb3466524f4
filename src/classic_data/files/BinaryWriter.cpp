/*
 * Gives the writer its stream; a null argument is replaced by a new MemoryStream.
 */
#include "classic_data/files/BinaryWriter.h"

#include "classic_data/files/MemoryStream.h"

namespace km {

BinaryWriter::BinaryWriter(std::shared_ptr<Stream> stream)
    : stream_(stream ? std::move(stream) : std::make_shared<MemoryStream>(nullptr, true))
{
}

} // namespace km
