#pragma once

#include <cstdint>
#include <vector>

namespace km {

// What a uniform of a linked program is fed with.
enum class GLUniformSource
{
    Property,      // a material, global or default value
    MipBias,       // <sampler>_MipBias: the bound texture's mip bias
    TexelSize,     // <sampler>_TexelSize: (1 / width, 1 / height, width, height)
    ObjectToWorld, // km_ObjectToWorld
    WorldToObject, // km_WorldToObject
    MatrixV,       // km_MatrixV
    MatrixP,       // km_MatrixP
    MatrixVP,      // km_MatrixVP
    ScreenParams,  // km_ScreenParams: (target width, height, 1 / width, 1 / height)
    // Scene values of the camera (CameraUniforms).
    CameraPosition,            // km_CameraPosition
    ProjectionParams,          // km_ProjectionParams
    Ambient,                   // km_Ambient
    Fog,                       // km_Fog
    FogColor,                  // km_FogColor
    DirectionalLightCount,     // km_DirectionalLightCount
    DirectionalLightDirection, // km_DirectionalLightDirection[4]
    DirectionalLightColor,     // km_DirectionalLightColor[4]
    WorldToShadow,             // km_WorldToShadow
    ShadowParams,              // km_ShadowParams
    ShadowMap,                 // km_ShadowMap
    // Values of the draw (DrawUniforms).
    ReceiveShadows,     // km_ReceiveShadows
    PointLightCount,    // km_PointLightCount
    PointLightPosition, // km_PointLightPosition[8]
    PointLightColor,    // km_PointLightColor[8]
};

struct GLUniform
{
    int32_t location = -1;
    uint32_t type = 0; // GL type enum
    int32_t count = 1;
    GLUniformSource source = GLUniformSource::Property;
    int32_t propertyId = -1; // for MipBias and TexelSize: the sampler's
    int32_t unit = -1;       // texture unit of a sampler
};

// A compiled shader variant.
struct GLProgram
{
    uint32_t name = 0;
    bool failed = false;
    std::vector<GLUniform> uniforms;
    // What the values were last set from, to skip uploads of unchanged values.
    uint64_t lastMaterial = 0;
    uint32_t lastMaterialVersion = 0;
    uint32_t lastGlobals = 0;
    uint32_t cameraSerial = 0;
};

} // namespace km
