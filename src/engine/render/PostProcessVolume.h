#pragma once

#include "engine/render/LiveList.h"
#include "engine/scene/Component.h"

#include <memory>

namespace km {

class PostProcessProfile;

// Post-processing settings of the scene: the profile of the first enabled
// global volume on an active object is what every post-processing layer
// draws with.
class PostProcessVolume final : public Component, public LiveList<PostProcessVolume>
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PostProcessVolume>(*this); }

    // The profile in use, or nullptr.
    static PostProcessProfile* ActiveProfile();

    bool isGlobal() const { return isGlobal_; }
    void SetIsGlobal(bool global) { isGlobal_ = global; }
    const std::shared_ptr<PostProcessProfile>& profile() const { return profile_; }
    void SetProfile(std::shared_ptr<PostProcessProfile> profile) { profile_ = std::move(profile); }

private:
    bool isGlobal_ = true;
    std::shared_ptr<PostProcessProfile> profile_;
};

} // namespace km
