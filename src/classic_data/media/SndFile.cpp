/*
 * Serves sounds from an archive by index, reading a record on its first request and pairing its
 * samples with a generated WAV header. Load sizes a cache with one slot per record, GetSound fills
 * a slot, GetStream joins the two parts into one block, and DiscardSound empties a slot again.
 * Load must come first, because it makes the slots that GetSound checks the index against.
 */
#include "classic_data/media/SndFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace km {

namespace {

void PutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Writes the low byte first whatever the host's byte order, as RIFF needs: 11025 (0x2B11) becomes
// 11 2B 00 00.
void PutU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

SndFile::SndFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool SndFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename()))
        return false;
    if (!bsaFile.Load(filePath, usage, readOnly, nullptr))
        return false;
    // Clearing before the resize drops sounds cached from an earlier archive; resize alone would
    // keep them in the slots that both archives have.
    sounds.clear();
    sounds.resize(static_cast<size_t>(std::max<int32_t>(Count(), 0)));
    return true;
}

int32_t SndFile::GetRecordIndex(uint32_t id) const
{
    for (int32_t i = 0; i < Count(); ++i)
    {
        if (bsaFile.GetRecordId(i) == id)
            return i;
    }
    return -1;
}

std::vector<uint8_t> SndFile::BuildWaveHeader(uint32_t dataLength)
{
    std::vector<uint8_t> header(44);
    uint8_t* h = header.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 1000 samples store 1036 here for a
    // file of 1044 bytes.
    PutU32(h + 4, dataLength + 36);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1); // PCM
    PutU16(h + 22, 1); // one channel
    PutU32(h + 24, SampleRate);
    PutU32(h + 28, SampleRate); // bytes per second
    PutU16(h + 32, 1);          // bytes per sample frame
    PutU16(h + 34, 8);          // bits per sample
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataLength);
    return header;
}

bool SndFile::GetSound(int32_t sound, KMSound& soundOut)
{
    soundOut = KMSound{};
    if (!IsValidIndex(sound) || static_cast<size_t>(sound) >= sounds.size())
        return false;

    SoundRecord& slot = sounds[sound];
    // A slot counts as cached only when both parts are present; otherwise the record is read
    // again.
    if (!slot.Sound.WaveHeader || !slot.Sound.WaveData)
    {
        slot.MemoryFile = bsaFile.GetRecordProxy(sound);
        if (!slot.MemoryFile)
            return false;
        try
        {
            const auto& buffer = slot.MemoryFile->Buffer();
            if (!buffer)
                throw std::runtime_error("the sound record holds no data");
            slot.Sound.WaveHeader =
                std::make_shared<const std::vector<uint8_t>>(BuildWaveHeader(static_cast<uint32_t>(buffer->size())));
            slot.Sound.Name = slot.MemoryFile->FileName();
            slot.Sound.WaveData = buffer;
        }
        catch (const std::exception& error)
        {
            // The header may already be stored when a later step throws, so the whole slot is
            // emptied and the next request starts afresh.
            DiscardSound(sound);
            std::cout << "SndFile: sound " << sound << ": " << error.what() << std::endl;
            return false;
        }
    }
    soundOut = slot.Sound;
    return true;
}

std::optional<std::vector<uint8_t>> SndFile::GetStream(int32_t sound)
{
    KMSound data;
    if (!GetSound(sound, data) || !data.WaveHeader || !data.WaveData)
        return std::nullopt;
    // The stream is a copy, so a caller may change it without touching the cached arrays.
    std::vector<uint8_t> stream;
    stream.reserve(data.WaveHeader->size() + data.WaveData->size());
    stream.insert(stream.end(), data.WaveHeader->begin(), data.WaveHeader->end());
    stream.insert(stream.end(), data.WaveData->begin(), data.WaveData->end());
    return stream;
}

void SndFile::DiscardSound(int32_t sound)
{
    if (sound < 0 || static_cast<size_t>(sound) >= sounds.size())
        return;
    SoundRecord& slot = sounds[sound];
    if (slot.MemoryFile)
        slot.MemoryFile->Close();
    slot.MemoryFile.reset();
    slot.Sound = KMSound{};
}

} // namespace km
