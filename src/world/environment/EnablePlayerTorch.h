#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace km {

class ILightSourceItem;
class KorvanmereCore;
class Light;

// Switches the player's own light, the torch, on and off and sets its
// brightness. By default the torch shines in dungeons and outdoors while
// the city lights are on. With the setting PlayerTorchFromItems it shines
// only while the player has a light source item equipped; the item burns
// one point of condition every 20 seconds, gutters below 3 points and is
// used up at 0 (a lantern stays in the inventory). A component of the player.
class EnablePlayerTorch : public Component
{
public:
    // The object carrying the torch light; may be absent.
    Handle<SceneObject> PlayerTorch;

    float defaultTorchIntensity = 1.0f;
    float itemBasedTorchIntensity = 1.25f;
    // Seconds of burning per point of condition.
    float tickTimeInterval = 20.0f;

protected:
    void Start() override;
    void Update() override;

private:
    // Burns the item; false when it was used up now.
    bool BurnLightSource(ILightSourceItem& item);
    void UseUp(ILightSourceItem& item);

    Handle<KorvanmereCore> kmCore;
    Handle<Light> torchLight;
    float torchIntensity = 0.0f;
    float tickTimeBuffer = 0.0f;
    float guttering = 0.0f;
};

} // namespace km
