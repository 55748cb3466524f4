// A sprite: one textured quad that its component turns towards the camera.
// Alpha-tested, drawn from both sides, lit by the scene's lights along the
// side that faces the viewer.
//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! property _Cutoff Float 0.5
//! property _BumpMap 2D bump
//! property _EmissionMap 2D black
//! property _EmissionColor Color 0 0 0 1
//! keywords _NORMALMAP _EMISSION KM_DEPTH_PASS
//! queue AlphaTest
//! tag RenderType TransparentCutout
//! cull Off
//! include Korvanmere/Include/Lighting
uniform sampler2D _MainTex;
uniform float _MainTex_MipBias;
uniform vec4 _Color;
uniform float _Cutoff;
#ifdef _NORMALMAP
uniform sampler2D _BumpMap;
#endif
#ifdef _EMISSION
uniform sampler2D _EmissionMap;
uniform vec4 _EmissionColor;
#endif

KM_VARYING vec2 uv;
KM_VARYING vec3 worldNormal;
KM_VARYING vec3 worldTangent;
KM_VARYING vec3 worldPosition;

#ifdef VERTEX
void main()
{
    vec4 world = km_ObjectToWorld * vec4(km_Position, 1.0);
    worldPosition = world.xyz;
    gl_Position = km_MatrixVP * world;
    uv = km_UV0;
    worldNormal = normalize(km_Normal * mat3(km_WorldToObject));
    worldTangent = normalize(mat3(km_ObjectToWorld) * vec3(1.0, 0.0, 0.0));
}
#endif

#ifdef FRAGMENT
void main()
{
    vec4 albedo = texture(_MainTex, uv, _MainTex_MipBias) * _Color;
    if (albedo.a < _Cutoff)
        discard;
#ifdef KM_DEPTH_PASS
    km_FragColor = KM_PackDepth(gl_FragCoord.z);
#else
    vec3 normal = normalize(worldNormal);
    if (dot(normal, km_CameraPosition.xyz - worldPosition) < 0.0)
        normal = -normal;
#ifdef _NORMALMAP
    vec3 n = texture(_BumpMap, uv).xyz * 2.0 - 1.0;
    normal = normalize(mat3(worldTangent, cross(normal, worldTangent), normal) * n);
#endif
    vec3 color = KM_Light(albedo.rgb, normal, worldPosition, vec3(0.0), 1.0);
#ifdef _EMISSION
    color += texture(_EmissionMap, uv).rgb * _EmissionColor.rgb;
#endif
    km_FragColor = vec4(KM_ApplyFog(color, worldPosition), albedo.a);
#endif
}
#endif
