// The standard surface with the blend modes materials choose through _Mode:
// opaque, cutout (_ALPHATEST_ON), fade (_ALPHABLEND_ON) and transparent
// (_ALPHAPREMULTIPLY_ON: the highlights stay while the surface fades). The
// blend factors and depth writing come from _SrcBlend, _DstBlend and
// _ZWrite. Metallic and smoothness from the values or, with
// _METALLICGLOSSMAP, from the map (red metallic, alpha smoothness; or the
// albedo's alpha with _SmoothnessTextureChannel 1); normal, height and
// emission maps by their keywords.
//! property _Color Color 1 1 1 1
//! property _MainTex 2D white
//! property _Cutoff Float 0.5
//! property _Glossiness Float 0.5
//! property _GlossMapScale Float 1
//! property _SmoothnessTextureChannel Float 0
//! property _Metallic Float 0
//! property _MetallicGlossMap 2D white
//! property _BumpScale Float 1
//! property _BumpMap 2D bump
//! property _Parallax Float 0.02
//! property _ParallaxMap 2D gray
//! property _EmissionColor Color 0 0 0 1
//! property _EmissionMap 2D white
//! property _Mode Float 0
//! property _SrcBlend Float 1
//! property _DstBlend Float 0
//! property _ZWrite Float 1
//! keywords _ALPHATEST_ON _ALPHABLEND_ON _ALPHAPREMULTIPLY_ON _NORMALMAP _EMISSION _METALLICGLOSSMAP _PARALLAXMAP KM_DEPTH_PASS
//! queue Geometry
//! tag RenderType Opaque
//! blend _SrcBlend _DstBlend
//! zwrite _ZWrite
//! cull Back
//! include Korvanmere/Include/Lighting
//! include Korvanmere/Include/SurfaceVertex
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _MainTex_MipBias;
uniform float _Cutoff;
uniform float _Glossiness;
uniform float _GlossMapScale;
uniform float _SmoothnessTextureChannel;
uniform float _Metallic;
uniform sampler2D _MetallicGlossMap;
uniform float _BumpScale;
uniform sampler2D _BumpMap;
uniform float _Parallax;
uniform sampler2D _ParallaxMap;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;

#ifdef FRAGMENT
void main()
{
    vec3 normal = normalize(worldNormal);
    vec3 bitangent = cross(normal, worldTangent.xyz) * worldTangent.w;
    mat3 tangentToWorld = mat3(worldTangent.xyz, bitangent, normal);
    vec2 at = uv;
#ifdef _PARALLAXMAP
    vec3 toEyeTangent = normalize((km_CameraPosition.xyz - worldPosition) * tangentToWorld);
    float height = texture(_ParallaxMap, uv).g - 0.5;
    at += height * _Parallax * toEyeTangent.xy / (toEyeTangent.z + 0.42);
#endif
    vec4 albedo = texture(_MainTex, at, _MainTex_MipBias) * _Color;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff)
        discard;
#endif
#ifdef KM_DEPTH_PASS
    km_FragColor = KM_PackDepth(gl_FragCoord.z);
#else
#ifdef _NORMALMAP
    vec3 n = texture(_BumpMap, at).xyz * 2.0 - 1.0;
    n.xy *= _BumpScale;
    normal = normalize(tangentToWorld * n);
#endif
    float metallic = _Metallic;
    float smoothness = _Glossiness;
#ifdef _METALLICGLOSSMAP
    vec4 metallicGloss = texture(_MetallicGlossMap, at);
    metallic = metallicGloss.r;
    smoothness = (_SmoothnessTextureChannel > 0.5 ? albedo.a : metallicGloss.a) * _GlossMapScale;
#endif
    vec3 specular = mix(vec3(0.04), albedo.rgb, metallic) * smoothness;
    vec3 diffuseAlbedo = albedo.rgb * (1.0 - metallic);
    float alpha = 1.0;
#if defined(_ALPHABLEND_ON) || defined(_ALPHAPREMULTIPLY_ON)
    alpha = albedo.a;
#endif
#ifdef _ALPHAPREMULTIPLY_ON
    diffuseAlbedo *= alpha;
#endif
    vec3 color = KM_Light(diffuseAlbedo, normal, worldPosition, specular, exp2(10.0 * smoothness + 1.0));
#ifdef _EMISSION
    color += texture(_EmissionMap, at).rgb * _EmissionColor.rgb;
#endif
    km_FragColor = vec4(KM_ApplyFog(color, worldPosition), alpha);
#endif
}
#endif
