#pragma once

#include "classic_data/images/KMSize.h"
#include "engine/Event.h"
#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "player/weapons/ElementTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace km {

class Texture2D;

// The first-person casting animation: two hands over the bottom corners of
// the screen, the left as stored and the right mirrored, in the colour of
// the spell's element, drawn at GUI depth 1. Seven frames of 0.04 s of
// scaled game time; the release-frame event is raised once per cast, when
// frame 5 begins. Loaded animations stay cached for the component's life.
// Main thread only.
class FPSSpellCasting : public Component
{
public:
    static constexpr float nativeScreenWidth = 300.0f;
    static constexpr float nativeScreenHeight = 200.0f;
    static constexpr int32_t releaseFrame = 5;
    static constexpr float smallFrameAdjust = 0.134f;
    static constexpr float animSpeed = 0.04f;
    static constexpr int32_t drawDepth = 1;
    static constexpr std::array<int32_t, 7> frameIndices = {0, 1, 2, 3, 4, 5, 0};

    struct AnimationRecord
    {
        std::shared_ptr<Texture2D> Texture;
        KMSize Size;
    };

    static FPSSpellCasting* Current();

    bool IsPlayingAnim() const { return currentFrame >= 0; }
    int32_t CurrentFrame() const { return currentFrame; }
    ElementTypes CurrentAnimType() const { return currentAnimType; }
    // Only while idle: selects the element's animation (loading it when
    // needed) and starts it. Throws when the element has no animation file
    // or the file cannot be read.
    void PlayOneShot(ElementTypes elementType);
    Event<>& OnReleaseFrame() { return onReleaseFrame; }

    // --- what the last drawing pass placed ---
    const Rect& LeftHandPosition() const { return leftHandPosition; }
    const Rect& RightHandPosition() const { return rightHandPosition; }

    void Awake() override;
    void OnDrawGui() override;

protected:
    virtual void RaiseOnReleaseFrameEvent() { onReleaseFrame.Raise(); }

private:
    std::map<ElementTypes, std::vector<AnimationRecord>> castAnims;
    const std::vector<AnimationRecord>* currentAnims = nullptr;
    ElementTypes currentAnimType = ElementTypes::None;
    int32_t currentFrame = -1;
    bool released = false;
    Rect leftHandPosition, rightHandPosition;
    Rect screenRect;
    float offsetWidth = 0.0f, offsetHeight = 0.0f;
    bool notReadyLogged = false;
    Event<> onReleaseFrame;
    RunningRoutine animation;

    void SetCurrentAnims(ElementTypes elementType, int32_t border, bool dilate);
    Routine AnimateCast();
    void PlaceHands(int32_t record);
};

} // namespace km
