// Particles: upright quads facing the screen (see UprightQuad), with the particle's age 0..1 in the first texture coordinate: colour
// _TintColor times _MainTex, fading out over the last quarter of its life,
// alpha-blended, lit by ambient light only, under the scene fog.
//! property _MainTex 2D white
//! property _TintColor Color 1 1 1 1
//! queue Transparent
//! tag RenderType Transparent
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite Off
//! cull Off
//! include Korvanmere/Include/Lighting
//! include Korvanmere/Include/UprightQuad
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
KM_VARYING vec2 uv;
KM_VARYING float age;
KM_VARYING vec3 worldPosition;

#ifdef VERTEX
void main()
{
    worldPosition = KM_UprightCorner((km_ObjectToWorld * vec4(km_Position, 1.0)).xyz, KM_ViewRight());
    gl_Position = km_MatrixVP * vec4(worldPosition, 1.0);
    uv = km_Tangent.zw;
    age = km_UV0.x;
}
#endif

#ifdef FRAGMENT
void main()
{
    vec4 color = texture(_MainTex, uv) * _TintColor;
    color.a *= clamp((1.0 - age) * 4.0, 0.0, 1.0);
    km_FragColor = vec4(KM_ApplyFog(color.rgb * km_Ambient.rgb, worldPosition), color.a);
}
#endif
