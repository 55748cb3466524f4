/*
 * Lends render targets from one shared pool and takes them back for reuse. Get marks an entry as
 * borrowed, Release clears the mark, and EndFrame ages the idle entries and drops the old ones.
 */
#include "engine/render/TemporaryTargets.h"

#include "engine/render/RenderTexture.h"

#include <vector>

namespace km {

namespace {

// A released target survives three EndFrame calls and goes at the fourth, when its count reaches
// 4.
constexpr int32_t FramesKept = 3;

struct Entry
{
    std::shared_ptr<RenderTexture> target;
    bool inUse = false;
    int32_t idleFrames = 0;
};

// Built on first use, so it does not depend on the start-up order of other statics. No lock guards
// it.
std::vector<Entry>& Pool()
{
    static std::vector<Entry> pool;
    return pool;
}

} // namespace

// Size and depth bits must match exactly. A reused target still holds its earlier picture, as
// nothing is cleared here.
std::shared_ptr<RenderTexture> TemporaryTargets::Get(int32_t width, int32_t height, int32_t depthBits)
{
    for (Entry& entry : Pool())
        if (!entry.inUse && entry.target->width() == width && entry.target->height() == height &&
            entry.target->depthBits() == depthBits)
        {
            entry.inUse = true;
            entry.idleFrames = 0;
            return entry.target;
        }
    auto target = std::make_shared<RenderTexture>(width, height, depthBits);
    target->SetName("Temporary target");
    target->SetFilterMode(FilterMode::Bilinear);
    target->SetWrapMode(TextureWrapMode::Clamp);
    Pool().push_back({target, true, 0});
    return target;
}

// A target the pool does not know, or null, matches no entry and is ignored.
void TemporaryTargets::Release(const std::shared_ptr<RenderTexture>& target)
{
    for (Entry& entry : Pool())
        if (entry.target == target)
            entry.inUse = false;
}

void TemporaryTargets::EndFrame()
{
    auto& pool = Pool();
    for (Entry& entry : pool)
        if (!entry.inUse)
            ++entry.idleFrames;
    std::erase_if(pool, [](const Entry& entry) { return !entry.inUse && entry.idleFrames > FramesKept; });
}

void TemporaryTargets::ReleaseUnused()
{
    std::erase_if(Pool(), [](const Entry& entry) { return !entry.inUse; });
}

// Drops borrowed entries too. Borrowers keep theirs alive through their own pointer, and a later
// Release of it does nothing.
void TemporaryTargets::Reset() { Pool().clear(); }

} // namespace km
