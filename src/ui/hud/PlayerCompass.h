#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace km {

class Camera;
class KorvanmereCore;
class Texture2D;

// A stand-alone compass drawn straight onto the screen in pixels at the
// bottom-right corner, scaled 2 (3 on screens 1080 to 1439 pixels high, 4
// from 1440 up), without markers. Its pictures are read once the content
// root is ready. The HUD has its own compass (HUDCompass); this one is for
// scenes without the HUD. Main thread only.
class PlayerCompass : public Component
{
public:
    int32_t scale = 2;

    bool AssetsLoaded() const { return assetsLoaded; }

protected:
    void Start() override;
    void Update() override;
    void OnDrawGui() override;

private:
    Handle<KorvanmereCore> korvanmereCore;
    Handle<Camera> mainCamera;
    std::shared_ptr<Texture2D> compassTexture, compassBoxTexture;
    bool assetsLoaded = false;
};

} // namespace km
