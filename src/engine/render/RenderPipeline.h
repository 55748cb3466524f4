#pragma once

#include <cstdint>

namespace km {

class Camera;

// Turns the scene into pictures. Each frame every enabled camera on an
// active object draws, lowest depth first (equal depths in creation order):
//   1. its hooks' OnPreRender;
//   2. the objects of its culling mask that are enabled, on active objects
//      and inside its view are collected;
//   3. the shadow map of the first shadow-casting directional light, and the
//      camera's depth texture when it asks for one, are drawn;
//   4. the camera clears and draws: opaque queues (up to 2500) by queue,
//      front to back, then the transparent queues by queue, back to front,
//      each lit by up to 4 directional and 8 point lights, with ambient
//      light and fog from SceneLighting;
//   5. with image steps, it drew into a picture of its own (which, unless
//      the camera clears colour, started as a copy of its target's
//      viewport); the steps turn that picture into the last one, which is
//      shown in the camera's viewport;
//   6. its hooks' OnPostRender, with the finished picture in the target.
class RenderPipeline
{
public:
    struct Stats
    {
        int32_t cameras = 0;
        int32_t draws = 0;       // objects drawn by cameras
        int32_t depthDraws = 0;  // objects drawn into shadow maps and depth textures
        int32_t culled = 0;      // items of the cameras' layers left out as outside the view
    };

    // Frame loop use: every camera, onto the current graphics device.
    static void RenderCameras();
    // One camera now (its hooks included).
    static void Render(Camera& camera);
    // Counts of the last RenderCameras (or of the Render calls since).
    static const Stats& lastFrameStats();
    // Forgets cached targets and resets lighting and quality settings (between tests).
    static void Reset();
};

} // namespace km
