// The game's default surface (see the cut-out surface include), culled on
// its back faces.
//! cull Back
//! include Korvanmere/Include/CutoutSurface
