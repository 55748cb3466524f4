#include "engine/Random.h"

#include "engine/jobs/Jobs.h"
#include "engine/math/Mathf.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace km {

namespace {

constexpr int32_t DefaultSeed = 0x2F6B1D3;

// xorshift128: small, fast and good enough for game randomness.
struct Xorshift128
{
    uint32_t x = 1, y = 2, z = 3, w = 4;

    void Seed(uint32_t seed)
    {
        // Spread the seed over the four words as a linear congruential series.
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
        if ((x | y | z | w) == 0)
            w = 1;
    }

    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

// The mapping of 32 random bits onto the numbers drawn, shared by the
// engine generator and RandomSequence.
int32_t RangeOf(uint32_t bits, int32_t minInclusive, int32_t maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noting.
    const uint64_t scaled = (static_cast<uint64_t>(bits) * span) >> 32;
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(scaled));
}

float ValueOf(uint32_t bits)
{
    // 24 bits so that 1.0 is reachable and every result is an exact float.
    return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1u);
}

struct GlobalState
{
    std::mutex mutex;
    Xorshift128 generator;
    std::atomic<uint32_t> generation{1};

    GlobalState() { generator.Seed(static_cast<uint32_t>(DefaultSeed)); }
};

GlobalState& Global()
{
    static GlobalState state;
    return state;
}

struct ThreadState
{
    uint32_t generation = 0;
    Xorshift128 generator;
};

ThreadState& CallingThreadState()
{
    // Jobs draw from their own state, so that a job the main thread happens
    // to run while it waits does not shift the main-thread sequence.
    thread_local ThreadState threadState;
    thread_local ThreadState jobState;
    return Jobs::IsInJob() ? jobState : threadState;
}

Xorshift128& ThreadGenerator()
{
    ThreadState& state = CallingThreadState();
    auto& global = Global();
    const uint32_t generation = global.generation.load(std::memory_order_acquire);
    if (state.generation != generation)
    {
        std::lock_guard lock(global.mutex);
        state.generator.Seed(global.generator.Next());
        state.generation = generation;
    }
    return state.generator;
}

void Reseed(uint32_t seed)
{
    auto& global = Global();
    ThreadState& own = CallingThreadState();
    // The calling thread takes the first draw under the same lock, so its
    // sequence depends only on the seed, whatever other threads draw.
    std::lock_guard lock(global.mutex);
    global.generator.Seed(seed);
    own.generator.Seed(global.generator.Next());
    own.generation = global.generation.fetch_add(1, std::memory_order_acq_rel) + 1;
}

} // namespace

void Random::InitState(int32_t seed) { Reseed(static_cast<uint32_t>(seed)); }

void Random::Reset() { Reseed(static_cast<uint32_t>(DefaultSeed)); }

RandomState Random::State()
{
    const Xorshift128& generator = ThreadGenerator();
    return {generator.x, generator.y, generator.z, generator.w};
}

void Random::SetState(const RandomState& state)
{
    Xorshift128& generator = ThreadGenerator();
    generator.x = state.x;
    generator.y = state.y;
    generator.z = state.z;
    // An all-zero state would only ever give zeros.
    generator.w = (state.x | state.y | state.z | state.w) == 0 ? 1 : state.w;
}

uint32_t Random::NextUInt32() { return ThreadGenerator().Next(); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive)
{
    // No draw for an empty range.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    return RangeOf(NextUInt32(), minInclusive, maxExclusive);
}

float Random::value() { return ValueOf(NextUInt32()); }

RandomSequence::RandomSequence(int32_t seed)
{
    // As InitState: the global generator seeded, the thread's seeded from its first draw.
    Xorshift128 global;
    global.Seed(static_cast<uint32_t>(seed));
    Xorshift128 own;
    own.Seed(global.Next());
    state_ = {own.x, own.y, own.z, own.w};
}

uint32_t RandomSequence::NextUInt32()
{
    Xorshift128 generator;
    generator.x = state_.x;
    generator.y = state_.y;
    generator.z = state_.z;
    generator.w = state_.w;
    const uint32_t bits = generator.Next();
    state_ = {generator.x, generator.y, generator.z, generator.w};
    return bits;
}

int32_t RandomSequence::Range(int32_t minInclusive, int32_t maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    return RangeOf(NextUInt32(), minInclusive, maxExclusive);
}

float RandomSequence::value() { return ValueOf(NextUInt32()); }

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle()
{
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere()
{
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation()
{
    // Uniform rotation from three uniform numbers.
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

} // namespace km
