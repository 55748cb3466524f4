#pragma once

#include <vector>

namespace km {

// A curve through keys, for values that follow the time of day and the
// like. Between two keys the value follows the cubic Hermite spline set by
// their values and by the first key's out tangent and the second key's in
// tangent (slopes in value per unit of time). Before the first key and after
// the last the curve holds their values. An infinite tangent makes the
// segment a step: it holds the first key's value until the second key.
class Curve
{
public:
    struct Key
    {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    // Keys in any order; they are sorted by time.
    explicit Curve(std::vector<Key> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Adds a key after any key of the same time.
    void AddKey(const Key& key);
    const std::vector<Key>& keys() const { return keys_; }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

} // namespace km
