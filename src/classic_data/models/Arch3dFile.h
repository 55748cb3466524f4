#pragma once

#include "classic_data/files/BsaFile.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/models/Arch3dPatch.h"
#include "classic_data/models/FaceUVTool.h"
#include "classic_data/models/KMMesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

// Reads the classic 3D models of "ARCH3D.BSA", a number-record archive whose
// record ids are the model ids. A model is read on demand and rebuilt into a
// KMMesh with one sub-mesh per texture. The archive's bytes get the model
// corrections as they load in memory mode.
class Arch3dFile
{
public:
    enum class MeshVersions : int32_t
    {
        Unknown = 0,
        Version25 = 1, // "v2.5"
        Version26 = 2, // "v2.6"
        Version27 = 3, // "v2.7"
    };

    struct FileHeader
    {
        int64_t Position = 0;
        std::string Version;
        int32_t PointCount = 0;
        int32_t PlaneCount = 0;
        uint32_t Radius = 0;
        uint64_t NullValue1 = 0;
        int32_t PlaneDataOffset = 0;
        int32_t ObjectDataOffset = 0;
        int32_t ObjectDataCount = 0;
        uint32_t Unknown2 = 0;
        uint64_t NullValue2 = 0;
        int32_t PointListOffset = 0;
        int32_t NormalListOffset = 0;
        uint32_t Unknown3 = 0;
        int32_t PlaneListOffset = 0;
    };

    struct PlaneHeader
    {
        int64_t Position = 0;
        uint8_t PlanePointCount = 0;
        uint8_t Unknown1 = 0;
        uint16_t Texture = 0;
        uint32_t Unknown2 = 0;
    };

    struct TextureIndex
    {
        int32_t Archive = 0;
        int32_t Record = 0;
        bool operator==(const TextureIndex&) const = default;
    };

    struct PurePlane
    {
        PlaneHeader Header;
        Arch3dFile::TextureIndex TextureIndex;
        std::array<uint8_t, 24> PlaneData{};
        std::vector<FaceUVTool::KMPurePoint> Points;
    };

    struct PureMesh
    {
        std::vector<TextureIndex> UniqueTextures;
        std::vector<PurePlane> Planes;
        KMMesh::KMPoint Size;
        KMMesh::KMPoint Centre;
    };

    struct MeshRecord
    {
        uint32_t ObjectId = 0;
        MeshVersions Version = MeshVersions::Unknown;
        std::unique_ptr<FileProxy> MemoryFile;
        FileHeader Header;
        Arch3dFile::PureMesh PureMesh;
        km::KMMesh KMMesh;
    };

    // Limits of the work buffers: a model uses at most 32 textures, puts at
    // most 512 faces on one texture; a face has at most 16 corner points and
    // a face of four or more points at most 24 points.
    static constexpr int32_t uniqueTextureBufferLength = 32;
    static constexpr int32_t subMeshBufferLength = 32;
    static constexpr int32_t planeBufferLength = 512;
    static constexpr int32_t pointBufferLength = 16;
    static constexpr int32_t cornerBufferLength = 16;
    static constexpr int32_t calculatedUVBufferLength = 24;

    // File units per model unit, and sixteenths per texel.
    static constexpr float pointDivisor = 256.0f;
    static constexpr float textureDivisor = 16.0f;

    Arch3dFile();
    Arch3dFile(const std::string& filePath, FileUsage usage, bool readOnly);
    ~Arch3dFile();
    Arch3dFile(const Arch3dFile&) = delete;
    Arch3dFile& operator=(const Arch3dFile&) = delete;

    static std::string Filename() { return "ARCH3D.BSA"; }

    // The corrections applied by the next Load (the built-in table unless
    // replaced; tests give an empty or a synthetic one).
    void SetCorrections(Arch3dPatch::Table corrections);
    const Arch3dPatch::Table& Corrections() const;

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly);

    int32_t Count() const { return bsaFile.Count(); }
    const std::vector<MeshRecord>& MeshRecords() const { return records; }
    const BsaFile& GetBsaFile() const { return bsaFile; }
    bool AutoDiscard() const { return autoDiscardValue; }
    void SetAutoDiscard(bool value) { autoDiscardValue = value; }

    int32_t GetRecordIndex(uint32_t id);
    uint32_t GetRecordId(int32_t record) const { return bsaFile.GetRecordId(record); }
    bool LoadRecord(int32_t record);
    void DiscardRecord(int32_t record);
    void DiscardAllRecords();
    KMMesh GetMesh(int32_t record);
    // Milliseconds to load every record once; -1 for an empty archive.
    int32_t Benchmark();

private:
    bool Read(int32_t record);
    void ReadMesh(MeshRecord& record);
    void DecomposeMesh(MeshRecord& record);
    int32_t FindCorners(const std::vector<FaceUVTool::KMPurePoint>& points);
    void WritePolygon(KMMesh::KMSubMesh& subMesh, PurePlane& plane);

    BsaFile bsaFile;
    std::vector<MeshRecord> records;
    std::unordered_map<uint32_t, int32_t> recordIndexLookup;
    bool autoDiscardValue = true;
    int32_t lastRecord = -1;
    FaceUVTool faceUVTool;
    std::shared_ptr<const Arch3dPatch::Table> corrections;

    std::array<int32_t, cornerBufferLength> cornerPointBuffer{};
    std::array<FaceUVTool::KMPurePoint, calculatedUVBufferLength> calculatedUVBuffer{};
};

} // namespace km
