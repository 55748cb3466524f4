// The game's default surface: albedo texture times colour, alpha-tested
// against _Cutoff, with optional normal and emission maps. Lighting comes
// with the scene pipeline; until then the albedo is shown as it is.
//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! property _Cutoff Float 0.5
//! property _BumpMap 2D bump
//! property _EmissionMap 2D black
//! property _EmissionColor Color 0 0 0 1
//! keywords _NORMALMAP _EMISSION
//! queue AlphaTest
//! tag RenderType TransparentCutout
//! cull Back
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
#ifdef _NORMALMAP
KM_VARYING vec4 worldTangent;
#endif

#ifdef VERTEX
void main()
{
    vec4 world = km_ObjectToWorld * vec4(km_Position, 1.0);
    gl_Position = km_MatrixVP * world;
    uv = km_UV0;
    worldNormal = normalize(mat3(km_ObjectToWorld) * km_Normal);
#ifdef _NORMALMAP
    worldTangent = vec4(normalize(mat3(km_ObjectToWorld) * km_Tangent.xyz), km_Tangent.w);
#endif
}
#endif

#ifdef FRAGMENT
void main()
{
    vec4 albedo = texture(_MainTex, uv, _MainTex_MipBias) * _Color;
    if (albedo.a < _Cutoff)
        discard;
    vec3 color = albedo.rgb;
#ifdef _NORMALMAP
    // The surface normal, kept for the lighting to come.
    vec3 n = texture(_BumpMap, uv).xyz * 2.0 - 1.0;
    vec3 bitangent = cross(worldNormal, worldTangent.xyz) * worldTangent.w;
    vec3 normal = normalize(mat3(worldTangent.xyz, bitangent, worldNormal) * n);
    color *= clamp(0.75 + 0.25 * normal.y, 0.0, 1.0);
#endif
#ifdef _EMISSION
    color += texture(_EmissionMap, uv).rgb * _EmissionColor.rgb;
#endif
    km_FragColor = vec4(color, albedo.a);
}
#endif
