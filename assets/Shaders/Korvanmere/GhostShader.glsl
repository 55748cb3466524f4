// A ghostly sprite: the sprite's texture cut at _Cutoff and drawn half
// see-through over what lies behind it, from both sides, lit on the side
// the viewer sees.
//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! property _Cutoff Float 0.1
//! queue Transparent
//! tag RenderType Transparent
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite Off
//! cull Off
//! include Korvanmere/Include/Lighting
//! include Korvanmere/Include/SurfaceVertex
uniform sampler2D _MainTex;
uniform float _MainTex_MipBias;
uniform vec4 _Color;
uniform float _Cutoff;

#ifdef FRAGMENT
void main()
{
    vec4 albedo = texture(_MainTex, uv, _MainTex_MipBias) * _Color;
    if (albedo.a < _Cutoff)
        discard;
    vec3 normal = normalize(worldNormal);
    if (dot(normal, km_CameraPosition.xyz - worldPosition) < 0.0)
        normal = -normal;
    vec3 color = KM_Light(albedo.rgb, normal, worldPosition, vec3(0.0), 1.0);
    km_FragColor = vec4(KM_ApplyFog(color, worldPosition), albedo.a * 0.5);
}
#endif
