// Particles: upright quads facing the screen (see UprightQuad), with the particle's age 0..1 in the first texture coordinate: colour
// _TintColor times _MainTex, fading out over the last quarter of its life,
// alpha-blended, lit by ambient light only, under the scene fog. With
// _MaxScreenSize above 0 a quad's larger side never covers more than that
// part of the view's height, however near the camera it passes.
//! property _MainTex 2D white
//! property _TintColor Color 1 1 1 1
//! property _MaxScreenSize Float 0
//! queue Transparent
//! tag RenderType Transparent
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite Off
//! cull Off
//! include Korvanmere/Include/Lighting
//! include Korvanmere/Include/UprightQuad
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform float _MaxScreenSize;
KM_VARYING vec2 uv;
KM_VARYING float age;
KM_VARYING vec3 worldPosition;

#ifdef VERTEX
// The factor (at most 1) that keeps the quad at `center` within
// _MaxScreenSize of the view's height.
float KM_ScreenSizeCap(vec3 center)
{
    float side = max(km_Tangent.x, km_Tangent.y);
    if (_MaxScreenSize <= 0.0 || side <= 0.0)
        return 1.0;
    // The part of the view's height one world unit covers at the quad's
    // depth (at any depth for an orthographic camera).
    float depth = max(abs((km_MatrixV * vec4(center, 1.0)).z), 1e-4);
    float perspective = km_MatrixP[3][3] > 0.5 ? 1.0 : depth;
    float heightPerUnit = km_MatrixP[1][1] * 0.5 / perspective;
    return min(1.0, _MaxScreenSize / (side * heightPerUnit));
}

void main()
{
    vec3 center = (km_ObjectToWorld * vec4(km_Position, 1.0)).xyz;
    vec3 corner = KM_UprightCorner(center, KM_ViewRight());
    worldPosition = center + (corner - center) * KM_ScreenSizeCap(center);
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
