/*
 * Samples a list of keys, held sorted by time, as a piecewise cubic. The constructor sorts once
 * and AddKey inserts at the right place, so Evaluate can find the segment around a time by binary
 * search. Times at or beyond the end keys are answered before that search, which guarantees a key
 * on both sides of the position it finds.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

bool Earlier(float time, const Curve::Key& key) { return time < key.time; }

} // namespace

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys))
{
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

void Curve::AddKey(const Key& key)
{
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key.time, Earlier), key);
}

float Curve::Evaluate(float time) const
{
    if (keys_.empty())
        return 0.0f;
    // NaN must be caught here: it compares false with each key, so the search below would return
    // end().
    if (std::isnan(time) || time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;

    // first.time <= time < second.time, so the segment has a length.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, Earlier);
    const Key& second = *next;
    const Key& first = *(next - 1);
    if (!std::isfinite(first.outTangent) || !std::isfinite(second.inTangent))
        return first.value;

    const float length = second.time - first.time;
    const float s = (time - first.time) / length;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor length. With flat keys (0, 0) and (2,
    // 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    return h00 * first.value + h10 * length * first.outTangent + h01 * second.value +
           h11 * length * second.inTangent;
}

} // namespace km
