#pragma once

#include "engine/render/PostProcessSettings.h"

#include <memory>
#include <vector>

namespace km {

// The effects of a post-processing volume, at most one of each kind.
class PostProcessProfile
{
public:
    // The effect's settings, or nullptr when the profile has none.
    template <typename T>
    T* TryGetSettings() const
    {
        for (const auto& settings : settings_)
            if (auto* found = dynamic_cast<T*>(settings.get()))
                return found;
        return nullptr;
    }
    // The effect's settings, added (at their defaults) when missing.
    template <typename T>
    T& AddSettings()
    {
        if (T* found = TryGetSettings<T>())
            return *found;
        settings_.push_back(std::make_unique<T>());
        return static_cast<T&>(*settings_.back());
    }

private:
    std::vector<std::unique_ptr<PostProcessEffectSettings>> settings_;
};

} // namespace km
