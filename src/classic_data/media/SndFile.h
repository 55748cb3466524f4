#pragma once

#include "classic_data/files/BsaFile.h"
#include "classic_data/files/FileProxy.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// One classic sound: its record name, the 44-byte WAV header built for it
// and its samples (8-bit unsigned mono at 11,025 Hz). The arrays are shared
// with the reader's cache; absent (null) until read.
struct KMSound
{
    std::string Name;
    std::shared_ptr<const std::vector<uint8_t>> WaveHeader;
    std::shared_ptr<const std::vector<uint8_t>> WaveData;
};

// Reader of the sound archive "KORVAN.SND": a number-record archive whose
// records are bare samples. Sounds are read on first request and cached.
class SndFile
{
public:
    static constexpr int32_t SampleRate = 11025;
    static constexpr std::string_view Filename() { return "KORVAN.SND"; }

    struct SoundRecord
    {
        std::unique_ptr<FileProxy> MemoryFile;
        KMSound Sound;
    };

    SndFile() = default;
    SndFile(const std::string& filePath, FileUsage usage, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    int32_t Count() const { return bsaFile.Count(); }
    const km::BsaFile& BsaFile() const { return bsaFile; }

    // Index of the first record with this id; -1 when none.
    int32_t GetRecordIndex(uint32_t id) const;
    bool IsValidIndex(int32_t sound) const { return sound >= 0 && sound < Count(); }

    // The sound at an index. False (and an empty sound) for a bad index or
    // when the record cannot be read.
    bool GetSound(int32_t sound, KMSound& soundOut);
    // A complete WAV file (header then samples); none when the sound is missing.
    std::optional<std::vector<uint8_t>> GetStream(int32_t sound);
    // Forgets the cached sound so that the next request reads it again.
    void DiscardSound(int32_t sound);

    // The 44-byte RIFF/WAVE header for `dataLength` bytes of 8-bit mono samples.
    static std::vector<uint8_t> BuildWaveHeader(uint32_t dataLength);

private:
    km::BsaFile bsaFile;
    std::vector<SoundRecord> sounds;
};

} // namespace km
