#pragma once

#include "engine/scene/Component.h"

namespace km {

class Camera;
class RenderTexture;

// A component on a camera's object that takes part in the camera's drawing:
// a step before it draws (switching fog off, say), one after (copying its
// picture on), and an image step that turns the finished picture into
// another. Hooks run in component order.
class CameraHook : public Component
{
public:
    // Before the camera draws (its settings may still be changed here).
    virtual void OnPreRender(Camera&) {}
    // After the camera has rendered: its target holds the finished picture
    // (after the image steps, when there are any), and draws made here go
    // into the target.
    virtual void OnPostRender(Camera&) {}
    // True when OnRenderImage should run: the camera then draws into a
    // picture of its own size (a copy of its target's viewport when it does
    // not clear colour), each image step turns `source` into `destination`
    // (typically with Graphics::Blit), and the last destination is shown in
    // the camera's viewport before OnPostRender.
    virtual bool HasImageStep() const { return false; }
    virtual void OnRenderImage(Camera&, RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
};

} // namespace km
