/*
 * Turns records of the model archive into meshes that are split by texture. Load opens the
 * archive, patches its bytes in memory mode and sizes one empty slot per record. LoadRecord then
 * fills a slot on demand: Read parses the header, ReadMesh copies faces and points in file units,
 * and DecomposeMesh scales them and groups the faces into sub-meshes. Parse errors are thrown
 * inside these steps and caught in Read, so callers see only false or an empty mesh. The corner
 * and texture coordinate buffers are members reused for each face, so one object must not load two
 * records at once.
 */
#include "classic_data/models/Arch3dFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/models/InternalTypes.h"
#include "classic_data/world/WorldText.h"

#include <chrono>
#include <iostream>
#include <stdexcept>

namespace km {

namespace {

// A model that breaks the format or overflows a work buffer.
class ModelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The match is exact and case-sensitive; other text gives Unknown. ReadMesh uses the result to
// choose the unit of the point offsets.
Arch3dFile::MeshVersions VersionOf(const std::string& text)
{
    if (text == "v2.7")
        return Arch3dFile::MeshVersions::Version27;
    if (text == "v2.6")
        return Arch3dFile::MeshVersions::Version26;
    if (text == "v2.5")
        return Arch3dFile::MeshVersions::Version25;
    return Arch3dFile::MeshVersions::Unknown;
}

// Early models store their first texture coordinates packed: values outside
// +-14335 (and -7168) lose the multiple of 8192 nearest to them (ties to the
// upper multiple).
int32_t UnpackTextureCoordinate(int32_t a)
{
    if (a == -7168 || a < -14335 || a > 14335)
    {
        // Adding half of 8192 and then dividing with rounding down finds the nearest multiple. C++
        // division rounds toward zero, so negative values need the separate branch. For 15000,
        // 19096 / 8192 gives 2 and the result is -1384; for -7168, the quotient is -1 and the
        // result is 1024.
        const int32_t shifted = a + 4096;
        const int32_t quotient = shifted >= 0 ? shifted / 8192 : -((-shifted + 8191) / 8192);
        return a - quotient * 8192;
    }
    return a;
}

// The factors are 1/256 for positions and normals and 1/16 for texture coordinates, so x = 512
// becomes 2.0 and u = 40 becomes 2.5. They must stay in step with pointDivisor, which scales the
// mesh's radius and size.
KMMesh::KMPoint ToMeshPoint(const FaceUVTool::KMPurePoint& p)
{
    constexpr float pointScale = 0.00390625f;
    constexpr float textureScale = 0.0625f;
    return {static_cast<float>(p.x) * pointScale,  static_cast<float>(p.y) * pointScale,
            static_cast<float>(p.z) * pointScale,  static_cast<float>(p.nx) * pointScale,
            static_cast<float>(p.ny) * pointScale, static_cast<float>(p.nz) * pointScale,
            static_cast<float>(p.u) * textureScale, static_cast<float>(p.v) * textureScale};
}

// Widening to double before any subtraction keeps the edge vectors in FindCorners exact and free
// of 32-bit overflow.
InternalTypes::Vector3 PositionOf(const FaceUVTool::KMPurePoint& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

} // namespace

Arch3dFile::Arch3dFile() = default;

// The result of Load is not reported here, so a caller that must know it default-constructs the
// object and calls Load itself. That is also the way to use another correction table, because this
// path runs before SetCorrections can be called.
Arch3dFile::Arch3dFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

Arch3dFile::~Arch3dFile() = default;

// Stores the table only. An archive that is already loaded keeps its bytes until Load runs again.
void Arch3dFile::SetCorrections(Arch3dPatch::Table table)
{
    corrections = std::make_shared<const Arch3dPatch::Table>(std::move(table));
}

// Without a table of its own the object falls back to the shared built-in one. A reference to an
// own table lasts only until SetCorrections replaces it.
const Arch3dPatch::Table& Arch3dFile::Corrections() const
{
    return corrections ? *corrections : Arch3dPatch::patch();
}

bool Arch3dFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!TextCase::EndsWithIgnoreCase(filePath, Filename()))
        return false;
    if (!bsaFile.Load(filePath, usage, readOnly, nullptr))
        return false;

    // Corrections go into the in-memory image before any model is read, and
    // only into the records between the header and the directory.
    if (usage == FileUsage::UseMemory)
    {
        if (const auto& buffer = bsaFile.ManagedFile().Buffer())
        {
            const int64_t length = static_cast<int64_t>(buffer->size());
            // The directory takes 8 bytes per record at the end of the file: 1000 bytes with 10
            // records put its start at 920. The 4 passed below keeps the leading header bytes out
            // of reach in the same way.
            const int64_t directoryStart = length - static_cast<int64_t>(bsaFile.Count()) * 8;
            Arch3dPatch::Apply(Corrections(), *buffer, 4, directoryStart);
        }
    }

    // Slots and cached indexes belong to the previous archive, so they are dropped together.
    // Resetting lastRecord stops the next auto-discard from acting on an old index.
    records.clear();
    records.resize(static_cast<size_t>(std::max(bsaFile.Count(), 0)));
    recordIndexLookup.clear();
    lastRecord = -1;
    return true;
}

// Looks in the cache first, then scans the directory and remembers a hit. An id that is not found
// gives -1 and is not cached, so asking again repeats the full scan. If an id occurs twice, the
// index cached first stays, since emplace does not overwrite.
int32_t Arch3dFile::GetRecordIndex(uint32_t id)
{
    if (auto it = recordIndexLookup.find(id); it != recordIndexLookup.end())
        return it->second;
    for (int32_t i = 0; i < Count(); ++i)
    {
        if (bsaFile.GetRecordId(i) == id)
        {
            recordIndexLookup.emplace(id, i);
            return i;
        }
    }
    return -1;
}

bool Arch3dFile::LoadRecord(int32_t record)
{
    if (record < 0 || record >= Count() || static_cast<size_t>(record) >= records.size())
        return false;
    MeshRecord& mesh = records[static_cast<size_t>(record)];
    // A set MemoryFile marks the slot as loaded, so a repeated request costs nothing and leaves
    // lastRecord as it was.
    if (mesh.MemoryFile)
        return true;

    // With auto-discard on, the previously loaded model is released before the new one is read.
    // Data reached through MeshRecords is therefore emptied by the next load of a different
    // record.
    if (autoDiscardValue && lastRecord != -1)
        DiscardRecord(lastRecord);

    mesh.MemoryFile = bsaFile.GetRecordProxy(record);
    if (!mesh.MemoryFile)
        return false;

    if (!Read(record))
    {
        // MemoryFile is already set at this point. Without the discard, the next call would take
        // the half-read slot for a loaded one and return true.
        DiscardRecord(record);
        return false;
    }

    recordIndexLookup.emplace(mesh.ObjectId, record);
    lastRecord = record;
    return true;
}

bool Arch3dFile::Read(int32_t record)
{
    MeshRecord& mesh = records[static_cast<size_t>(record)];
    try
    {
        auto reader = mesh.MemoryFile->GetReader();
        if (!reader)
            throw ModelError("Model record has no data.");
        FileHeader& h = mesh.Header;
        h = FileHeader{};
        h.Position = 0;
        h.Version = FileProxy::ReadCString(*reader, 4);
        // The version text may end early at a zero byte, so the position is set explicitly to the
        // first field after its four bytes.
        reader->SetPosition(4);
        h.PointCount = reader->ReadInt32();
        h.PlaneCount = reader->ReadInt32();
        h.Radius = reader->ReadUInt32();
        h.NullValue1 = reader->ReadUInt64();
        h.PlaneDataOffset = reader->ReadInt32();
        h.ObjectDataOffset = reader->ReadInt32();
        h.ObjectDataCount = reader->ReadInt32();
        h.Unknown2 = reader->ReadUInt32();
        h.NullValue2 = reader->ReadUInt64();
        h.PointListOffset = reader->ReadInt32();
        h.NormalListOffset = reader->ReadInt32();
        h.Unknown3 = reader->ReadUInt32();
        h.PlaneListOffset = reader->ReadInt32();

        // The id and version must be set before ReadMesh, which uses them to decide on coordinate
        // unpacking and point offsets.
        mesh.ObjectId = bsaFile.GetRecordId(record);
        mesh.Version = VersionOf(h.Version);

        ReadMesh(mesh);
        DecomposeMesh(mesh);
        return true;
    }
    catch (const std::exception& e)
    {
        std::cout << "Failed to read model " << bsaFile.GetRecordId(record) << " (record " << record
                  << "): " << e.what() << std::endl;
        return false;
    }
}

void Arch3dFile::ReadMesh(MeshRecord& mesh)
{
    const FileHeader& h = mesh.Header;
    if (h.PlaneCount < 0)
        throw ModelError("Model has a negative face count.");
    // Every face entry takes at least 8 bytes, so a count the record cannot
    // hold is refused before anything is allocated for it.
    if (static_cast<int64_t>(h.PlaneCount) * 8 > mesh.MemoryFile->Length())
        throw EndOfStreamError();

    // Each reader keeps its own position. Faces and normals are read straight through, while
    // points and the per-face data are reached by jumps that must not disturb them.
    auto planeReader = mesh.MemoryFile->GetReader();
    auto normalReader = mesh.MemoryFile->GetReader();
    auto pointReader = mesh.MemoryFile->GetReader();
    auto dataReader = mesh.MemoryFile->GetReader();
    planeReader->SetPosition(h.PlaneListOffset);
    normalReader->SetPosition(h.NormalListOffset);

    PureMesh& pure = mesh.PureMesh;
    pure = PureMesh{};
    pure.Planes.resize(static_cast<size_t>(h.PlaneCount));

    // The bounds start at zero, so the box includes the model's origin: points with x from 256 to
    // 512 give a Size.X of 2, not 1.
    int32_t minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    const bool unpack = mesh.ObjectId <= 904;
    const int64_t pointList = h.PointListOffset;

    for (int32_t i = 0; i < h.PlaneCount; ++i)
    {
        PurePlane& plane = pure.Planes[static_cast<size_t>(i)];
        plane.Header.Position = planeReader->Position();
        plane.Header.PlanePointCount = planeReader->ReadByte();
        plane.Header.Unknown1 = planeReader->ReadByte();
        plane.Header.Texture = planeReader->ReadUInt16();
        plane.Header.Unknown2 = planeReader->ReadUInt32();

        // The list holds one normal per face in face order, so exactly one is read per pass, and
        // it is copied to every point of that face.
        const int32_t nx = normalReader->ReadInt32();
        const int32_t ny = normalReader->ReadInt32();
        const int32_t nz = normalReader->ReadInt32();

        // The upper 9 bits are the archive and the lower 7 the record: 3205 is 25 * 128 + 5, so
        // archive 25, record 5.
        const TextureIndex texture{plane.Header.Texture >> 7, plane.Header.Texture & 0x7F};
        bool known = false;
        for (const TextureIndex& t : pure.UniqueTextures)
            if (t == texture)
            {
                known = true;
                break;
            }
        if (!known)
        {
            if (pure.UniqueTextures.size() >= static_cast<size_t>(uniqueTextureBufferLength))
                throw ModelError("Model uses more than 32 textures.");
            // Textures are kept in order of first use. DecomposeMesh builds sub-mesh j from entry
            // j, so this order is also the sub-mesh order.
            pure.UniqueTextures.push_back(texture);
        }
        plane.TextureIndex = texture;

        plane.Points.resize(plane.Header.PlanePointCount);
        for (size_t k = 0; k < plane.Points.size(); ++k)
        {
            const int32_t offset = planeReader->ReadInt32();
            int32_t u = planeReader->ReadInt16();
            int32_t v = planeReader->ReadInt16();
            if (unpack && k < 3)
            {
                u = UnpackTextureCoordinate(u);
                v = UnpackTextureCoordinate(v);
            }
            // Version 2.5 offsets are a third of the byte offset, the later ones are bytes. The
            // second 12-byte point is thus offset 4 in version 2.5 and offset 12 in 2.6 and 2.7.
            switch (mesh.Version)
            {
            case MeshVersions::Version25: pointReader->SetPosition(pointList + 3 * static_cast<int64_t>(offset)); break;
            case MeshVersions::Version26:
            case MeshVersions::Version27: pointReader->SetPosition(pointList + offset); break;
            default: pointReader->SetPosition(pointList); break;
            }
            FaceUVTool::KMPurePoint& p = plane.Points[k];
            p.x = pointReader->ReadInt32();
            p.y = pointReader->ReadInt32();
            p.z = pointReader->ReadInt32();
            p.nx = nx;
            p.ny = ny;
            p.nz = nz;
            p.u = u;
            p.v = v;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            minZ = std::min(minZ, p.z);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            maxZ = std::max(maxZ, p.z);
        }

        // The data blocks are 24 bytes each, so face 2 starts 48 bytes after PlaneDataOffset. The
        // multiplication is done in 64 bits so that it cannot overflow.
        dataReader->SetPosition(static_cast<int64_t>(h.PlaneDataOffset) + 24 * static_cast<int64_t>(i));
        dataReader->ReadExact(plane.PlaneData.data(), plane.PlaneData.size());

        pure.Size = {};
        // The difference of two 32-bit extremes may need 33 bits, hence the wider type.
        pure.Size.X = static_cast<float>(static_cast<int64_t>(maxX) - minX) / pointDivisor;
        pure.Size.Y = static_cast<float>(static_cast<int64_t>(maxY) - minY) / pointDivisor;
        pure.Size.Z = static_cast<float>(static_cast<int64_t>(maxZ) - minZ) / pointDivisor;
        pure.Centre = {};
        pure.Centre.X = pure.Size.X * 0.5f;
        pure.Centre.Y = pure.Size.Y * 0.5f;
        pure.Centre.Z = pure.Size.Z * 0.5f;
    }
}

// Changes the triangle coordinates of the pure mesh in place, so it must run once per ReadMesh; a
// second run would add the differences again.
void Arch3dFile::DecomposeMesh(MeshRecord& mesh)
{
    PureMesh& pure = mesh.PureMesh;
    KMMesh& out = mesh.KMMesh;
    out = KMMesh{};
    out.ObjectId = static_cast<int32_t>(mesh.ObjectId);
    out.Radius = static_cast<float>(mesh.Header.Radius) / pointDivisor;

    auto subMeshes = std::make_shared<std::vector<KMMesh::KMSubMesh>>(pure.UniqueTextures.size());
    for (size_t j = 0; j < pure.UniqueTextures.size(); ++j)
    {
        (*subMeshes)[j].TextureArchive = pure.UniqueTextures[j].Archive;
        (*subMeshes)[j].TextureRecord = pure.UniqueTextures[j].Record;
    }

    for (PurePlane& plane : pure.Planes)
    {
        size_t j = 0;
        while (j < pure.UniqueTextures.size() && !(pure.UniqueTextures[j] == plane.TextureIndex))
            ++j;
        if (j == pure.UniqueTextures.size())
            throw ModelError("GetSubMesh() index not found.");
        KMMesh::KMSubMesh& subMesh = (*subMeshes)[j];
        if (subMesh.Planes.size() >= static_cast<size_t>(planeBufferLength))
            throw ModelError("Model puts more than 512 faces on one texture.");

        if (plane.Points.size() <= 3)
        {
            if (plane.Points.size() < 3)
                throw ModelError("Model has a face with fewer than three points.");
            auto& p = plane.Points;
            // Points 1 and 2 store differences from the point before, so the sums must run in this
            // order. Stored u values 16, 32, -8 become 16, 48, 40, which ToMeshPoint scales to 1,
            // 3 and 2.5.
            p[1].u += p[0].u;
            p[1].v += p[0].v;
            p[2].u += p[1].u;
            p[2].v += p[1].v;
            KMMesh::KMPlane& written = subMesh.Planes.emplace_back();
            written.Points = {ToMeshPoint(p[0]), ToMeshPoint(p[1]), ToMeshPoint(p[2])};
            written.UVGenerationMethod = KMMesh::UVGenerationMethods::TriangleOnly;
        }
        else
        {
            WritePolygon(subMesh, plane);
        }

        // Both branches append exactly one face, so back() is the one just written. A face of n
        // points counts as n - 2 triangles: four corners add 4 vertices and 2 triangles.
        const int32_t count = static_cast<int32_t>(subMesh.Planes.back().Points.size());
        out.TotalVertices += count;
        subMesh.TotalTriangles += count - 2;
    }

    for (const KMMesh::KMSubMesh& subMesh : *subMeshes)
        out.TotalTriangles += subMesh.TotalTriangles;
    out.SubMeshes = std::move(subMeshes);
    out.Size = pure.Size;
    out.Centre = pure.Centre;
}

// Writes the indexes of the corners to cornerPointBuffer and returns how many there are. The
// entries hold only until the next call, so WritePolygon uses them before moving on.
int32_t Arch3dFile::FindCorners(const std::vector<FaceUVTool::KMPurePoint>& points)
{
    // A point is a corner when its edges are not in line: points on the
    // straight line between their neighbours are dropped. The angle is
    // measured in double against the single-precision limit.
    constexpr double cornerAngle = 0.001f;
    const size_t n = points.size();
    int32_t count = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const InternalTypes::Vector3 a = PositionOf(points[i]);
        const InternalTypes::Vector3 b = PositionOf(points[(i + 1) % n]);
        const InternalTypes::Vector3 c = PositionOf(points[(i + 2) % n]);
        // The middle point of three neighbours is tested, and the indexes wrap around. For (0,0),
        // (1,0), (2,0), (2,2), (0,2), point 1 lies in line and is dropped, and the buffer gets 2,
        // 3, 4, 0. The outline keeps its direction but does not start at point 0.
        if (InternalTypes::Vector3::Angle(b - a, c - a) > cornerAngle)
        {
            if (count >= cornerBufferLength)
                throw ModelError("Model has a face with more than 16 corners.");
            cornerPointBuffer[static_cast<size_t>(count++)] = static_cast<int32_t>((i + 1) % n);
        }
    }
    return count;
}

void Arch3dFile::WritePolygon(KMMesh::KMSubMesh& subMesh, PurePlane& plane)
{
    auto& points = plane.Points;
    const int32_t corners = FindCorners(points);
    if (corners < 3)
        throw ModelError("Model has a face with fewer than three corners.");

    KMMesh::UVGenerationMethods method = KMMesh::UVGenerationMethods::Unknown;
    // This must come before the computation, because the loop below reads one entry of the fixed
    // buffer for each point of the face.
    if (points.size() > calculatedUVBuffer.size())
        throw ModelError("Model has a face with more than 24 points.");
    // Coordinates are computed from the full point list, not just the corners, because the corner
    // indexes refer to that list. If the tool returns false, the stored coordinates are kept and
    // the method stays Unknown.
    if (faceUVTool.ComputeFaceUVCoordinates(points, calculatedUVBuffer))
    {
        for (size_t k = 0; k < points.size(); ++k)
        {
            points[k].u = calculatedUVBuffer[k].u;
            points[k].v = calculatedUVBuffer[k].v;
        }
        method = KMMesh::UVGenerationMethods::ModifiedMatrixGenerator;
    }

    KMMesh::KMPlane& written = subMesh.Planes.emplace_back();
    written.Points.reserve(static_cast<size_t>(corners));
    for (int32_t k = 0; k < corners; ++k)
        written.Points.push_back(ToMeshPoint(points[static_cast<size_t>(cornerPointBuffer[static_cast<size_t>(k)])]));
    written.UVGenerationMethod = method;
}

// Resetting MemoryFile marks the slot as not loaded. The header, texture list and sizes stay
// behind until the next read replaces them. Discarding an empty slot or an index out of range does
// no harm, so LoadRecord need not check first.
void Arch3dFile::DiscardRecord(int32_t record)
{
    if (record < 0 || static_cast<size_t>(record) >= records.size())
        return;
    MeshRecord& mesh = records[static_cast<size_t>(record)];
    mesh.MemoryFile.reset();
    mesh.PureMesh.Planes.clear();
    // clear() alone keeps the capacity, so this asks for the memory back as well.
    mesh.PureMesh.Planes.shrink_to_fit();
    mesh.KMMesh.SubMeshes.reset();
    mesh.ObjectId = 0;
    mesh.Version = MeshVersions::Unknown;
    mesh.KMMesh.ObjectId = 0;
    mesh.KMMesh.TotalVertices = 0;
}

void Arch3dFile::DiscardAllRecords()
{
    for (int32_t i = 0; i < static_cast<int32_t>(records.size()); ++i)
        DiscardRecord(i);
}

// Returns a copy that shares the sub-meshes, so it stays usable after the record is discarded. A
// failed load gives a default mesh.
KMMesh Arch3dFile::GetMesh(int32_t record)
{
    if (!LoadRecord(record))
        return KMMesh{};
    return records[static_cast<size_t>(record)].KMMesh;
}

int32_t Arch3dFile::Benchmark()
{
    if (Count() <= 0)
        return -1;
    const bool autoDiscard = autoDiscardValue;
    autoDiscardValue = true;
    // Slots that are still loaded would return at once and shorten the measured time.
    DiscardAllRecords();
    auto ticks = [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // One tick is 100 nanoseconds, so 10000 ticks make a millisecond.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
    };
    const uint32_t start = ticks();
    for (int32_t i = 0; i < Count(); ++i)
        LoadRecord(i);
    const uint32_t end = ticks();
    autoDiscardValue = autoDiscard;
    // Unsigned subtraction stays right when the counter wraps: from 4294967290 to 20 is 26 ticks.
    // The signed result covers runs of up to about 214 seconds.
    return static_cast<int32_t>(end - start) / 10000;
}

} // namespace km
