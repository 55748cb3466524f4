// A sprite-batch mesh build of 16,250 quads (65,000 vertices): a data pass,
// then vertices, UVs and tangents after it, with indices and normals beside
// them, as worker jobs in batches of 128 against the same loops run serially
// on one thread; and the cost of scheduling and completing one empty job.
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeBuffer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using km::Allocator;
using km::NativeBuffer;
using km::Vector2;
using km::Vector3;
using km::Vector4;

// At four vertices a quad the highest index is 64,999, which still fits the uint16_t index buffer.
// More than 16,384 quads would wrap the indices round to the first vertices.
constexpr int32_t Quads = 16250;
constexpr int32_t Vertices = Quads * 4;
constexpr int32_t Batch = 128;

// Each pass writes only the slots that belong to its own index, so one pass can run in parallel
// without locks. Between passes the order matters: Data fills sizes and origins, which Vertex and
// Tangent read.
struct Mesh
{
    NativeBuffer<Vector3> positions{Quads, Allocator::Persistent};
    NativeBuffer<Vector2> sizes{Quads, Allocator::Persistent};
    NativeBuffer<Vector3> origins{Quads, Allocator::Persistent};
    NativeBuffer<Vector3> vertices{Vertices, Allocator::Persistent};
    NativeBuffer<Vector2> uvs{Vertices, Allocator::Persistent};
    NativeBuffer<Vector4> tangents{Vertices, Allocator::Persistent};
    NativeBuffer<Vector3> normals{Vertices, Allocator::Persistent};
    NativeBuffer<uint16_t> indices{Quads * 6, Allocator::Persistent};

    Mesh()
    {
        // Lays the quads on a grid 128 wide: quad 300 stands at x 44, z 2. No pass writes
        // positions, so every iteration starts from the same input.
        for (int32_t i = 0; i < Quads; ++i)
            positions[i] = Vector3(static_cast<float>(i % 128), 0.0f, static_cast<float>(i / 128));
    }

    void Data(int32_t i)
    {
        const float width = 1.0f + static_cast<float>(i % 7) * 0.25f;
        const float height = 2.0f + static_cast<float>(i % 5) * 0.5f;
        // The inner cast drops the fraction, and for these sizes it gives 0 (at most 4.0 * 3 /
        // 256, about 0.05). Quad 1 is thus 1.25 * 0.025 = 0.03125 wide and 2.5 * 0.025 = 0.0625
        // high.
        sizes[i] = Vector2((width + static_cast<float>(static_cast<int32_t>(width * 3.0f / 256.0f))) * 0.025f,
                           (height + static_cast<float>(static_cast<int32_t>(height * 3.0f / 256.0f))) * 0.025f);
        // Raises the origin by half the height just stored in sizes, so this line must follow the
        // one above.
        origins[i] = positions[i] + Vector3(0.0f, sizes[i].y * 0.5f, 0.0f);
    }
    void Vertex(int32_t i)
    {
        // All four vertices share one point; only their UVs and tangents tell the corners apart.
        for (int32_t k = 0; k < 4; ++k)
            vertices[i * 4 + k] = origins[i];
    }
    void Uv(int32_t i)
    {
        // Picks a cell of a 16 by 9 grid: quad 20 gets x = 4/16 and y = 2/9.
        const float x = static_cast<float>(i % 16) / 16.0f, y = static_cast<float>(i % 9) / 9.0f;
        const float w = 1.0f / 16.0f, h = 1.0f / 9.0f;
        uvs[i * 4 + 0] = Vector2(x, y + h);
        uvs[i * 4 + 1] = Vector2(x + w, y + h);
        uvs[i * 4 + 2] = Vector2(x, y);
        uvs[i * 4 + 3] = Vector2(x + w, y);
    }
    void Tangent(int32_t i)
    {
        // Corners run in the same order as in Uv: z is 1 where x + w is used, and w is 1 where y +
        // h is used.
        const Vector2 s = sizes[i];
        tangents[i * 4 + 0] = Vector4(s.x, s.y, 0, 1);
        tangents[i * 4 + 1] = Vector4(s.x, s.y, 1, 1);
        tangents[i * 4 + 2] = Vector4(s.x, s.y, 0, 0);
        tangents[i * 4 + 3] = Vector4(s.x, s.y, 1, 0);
    }
    void Index(int32_t i)
    {
        const auto v = static_cast<uint16_t>(i * 4);
        // Two triangles with the same winding share the edge v + 1 to v + 2: quad 2 gives 8, 9, 10
        // and 11, 10, 9.
        const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 3), static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 1)};
        for (int32_t k = 0; k < 6; ++k)
            indices[i * 6 + k] = quad[k];
    }
    // Takes a vertex index, not a quad index, so it must run over Vertices.
    void Normal(int32_t v) { normals[v] = Vector3(0.0f, 0.70710677f, 0.70710677f); }
};

template <typename Body>
void Serially(int32_t count, Body body)
{
    for (int32_t i = 0; i < count; ++i)
        body(i);
}

void BM_MeshBuildSerial(benchmark::State& state)
{
    Mesh mesh;
    for (auto _ : state)
    {
        // Each pass as a plain loop the compiler can inline and unroll.
        Serially(Quads, [&](int32_t i) { mesh.Data(i); });
        Serially(Quads, [&](int32_t i) { mesh.Vertex(i); });
        Serially(Quads, [&](int32_t i) { mesh.Uv(i); });
        Serially(Quads, [&](int32_t i) { mesh.Tangent(i); });
        Serially(Quads, [&](int32_t i) { mesh.Index(i); });
        Serially(Vertices, [&](int32_t v) { mesh.Normal(v); });
        benchmark::DoNotOptimize(mesh.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Vertices);
}

void BM_MeshBuildJobs(benchmark::State& state)
{
    km::Jobs::SetWorkerCount(static_cast<int32_t>(state.range(0)));
    Mesh mesh;
    Mesh* m = &mesh;
    for (auto _ : state)
    {
        using km::Jobs;
        const km::JobHandle data = Jobs::ScheduleParallelFor(Quads, Batch, [m](int32_t i) { m->Data(i); });
        // Only the first three jobs wait for data. Indices and normals read nothing it writes, so
        // they may overlap it.
        const km::JobHandle all = Jobs::WhenAll({
            Jobs::ScheduleParallelFor(Quads, Batch, [m](int32_t i) { m->Vertex(i); }, data),
            Jobs::ScheduleParallelFor(Quads, Batch, [m](int32_t i) { m->Uv(i); }, data),
            Jobs::ScheduleParallelFor(Quads, Batch, [m](int32_t i) { m->Tangent(i); }, data),
            Jobs::ScheduleParallelFor(Quads, Batch, [m](int32_t i) { m->Index(i); }),
            Jobs::ScheduleParallelFor(Vertices, Batch * 4, [m](int32_t v) { m->Normal(v); }),
        });
        // The jobs hold a raw pointer to the mesh and write the same buffers each time, so all
        // must finish before the next iteration or the end of the function.
        km::JobHandle(all).Complete();
        benchmark::DoNotOptimize(mesh.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Vertices);
}

void BM_ScheduleAndCompleteEmptyJob(benchmark::State& state)
{
    km::Jobs::SetWorkerCount(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        km::Jobs::Schedule([] {}).Complete();
}

BENCHMARK(BM_MeshBuildSerial)->Unit(benchmark::kMicrosecond);
// Wall-clock time is used because the calling thread's CPU time would leave out the work done on
// the workers.
BENCHMARK(BM_MeshBuildJobs)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScheduleAndCompleteEmptyJob)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
