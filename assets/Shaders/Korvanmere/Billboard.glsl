// A sprite: one textured quad that its component turns towards the camera,
// drawn from both sides and lit on the side the viewer sees (see the
// cut-out surface include).
//! cull Off
#define KM_FACE_VIEWER 1
//! include Korvanmere/Include/CutoutSurface
