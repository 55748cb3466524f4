#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/files/BsaFile.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/images/KMBitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

// Reads the town and dungeon blocks of "BLOCKS.BSA" by index or name into
// KMBlock records, parsing each block on first request and keeping it cached
// by index. Mods replace and add blocks and replace buildings through
// BlockReplacement.
class BlocksFile
{
public:
    struct BlockRecord
    {
        std::string Name;
        std::unique_ptr<FileProxy> MemoryFile; // none while not loaded
        km::KMBlock KMBlock;
    };

    static constexpr float RotationDivisor = 5.688889f; // classic rotation units per degree
    static constexpr float RMBDimension = 4096.0f;      // world units per town block side
    static constexpr float TileDimension = 256.0f;      // units per ground tile
    static constexpr float RDBDimension = 2048.0f;      // units per dungeon block side
    static constexpr float ScaleDivisor = 256.0f;       // classic units per scene unit

    BlocksFile();
    BlocksFile(const std::string& filePath, FileUsage usage, bool readOnly);
    ~BlocksFile();
    BlocksFile(const BlocksFile&) = delete;
    BlocksFile& operator=(const BlocksFile&) = delete;

    static std::string Filename() { return "BLOCKS.BSA"; }

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    bool AutoDiscard() const { return autoDiscardValue; }
    void SetAutoDiscard(bool value) { autoDiscardValue = value; }
    int32_t Count() const { return bsaFile.Count(); }
    const km::BsaFile& BsaFile() const { return bsaFile; }

    std::string GetBlockName(int32_t block) const;
    KMBlock::BlockTypes GetBlockType(int32_t block) const;
    static KMBlock::RdbTypes GetRdbType(const std::string& blockName);
    int32_t GetBlockIndex(const std::string& name);

    bool LoadBlock(int32_t block);
    void DiscardBlock(int32_t block);
    void DiscardAllBlocks();

    // The block of an index or a name; the empty block when there is none.
    KMBlock GetBlock(int32_t block);
    KMBlock GetBlock(const std::string& name);

    // The last block name with the same first four and last six characters.
    std::string SearchAlternateRMBName(const std::string& name);
    std::string CheckName(const std::string& name);

    // The block's 64 × 64 automap. With removeGroundFlats, every byte 251 of
    // the block's own automap data becomes 0 first.
    static KMBitmap GetBlockAutoMap(KMBlock& block, bool removeGroundFlats);

private:
    bool ReadBlock(int32_t block);
    void ReadRmbBlock(int32_t block, BinaryReader& reader);

    bool autoDiscardValue = true;
    int32_t lastBlock = -1;
    km::BsaFile bsaFile;
    std::vector<BlockRecord> blocks;
    std::unordered_map<std::string, int32_t> blockNameLookup;
};

} // namespace km
