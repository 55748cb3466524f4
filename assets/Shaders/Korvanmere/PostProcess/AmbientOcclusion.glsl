// Ambient occlusion from the camera depth: each pixel's surface is rebuilt
// from the depth (its facing from the nearer of its neighbours on each
// side), and what the picture shows within _Radius scene units of it, in
// front of that surface, darkens it by _Intensity. _SampleCount points on a
// spiral are tested, the spiral turned from pixel to pixel so that its
// pattern does not band; an occluder counts only within _Radius times
// _Thickness of the surface, so things far in front cast no shade. The sky
// is left as it is.
//! property _MainTex 2D white
//! property _Intensity Float 0
//! property _Radius Float 0.25
//! property _Thickness Float 1
//! property _SampleCount Int 10
//! property _ProjectionScale Vector 1 1 0 0
//! include Korvanmere/Include/ImageStep
uniform float _Intensity;
uniform float _Radius;
uniform float _Thickness;
uniform int _SampleCount;
uniform vec4 _ProjectionScale; // the projection's x and y scales
#ifdef FRAGMENT
bool Orthographic()
{
    return km_ProjectionParams.w > 0.5;
}

// The camera-space point under a point of the picture (z forward).
vec3 ViewPosition(vec2 at)
{
    float z = KM_EyeDepth(KM_SceneDepth(at));
    vec2 ndc = at * 2.0 - 1.0;
    return vec3(Orthographic() ? ndc / _ProjectionScale.xy : ndc * z / _ProjectionScale.xy, z);
}

// Of the steps to the two neighbours, the one that stays on the surface.
vec3 Tangent(vec3 centre, vec2 step)
{
    vec3 ahead = ViewPosition(uv + step) - centre, behind = centre - ViewPosition(uv - step);
    return abs(ahead.z) < abs(behind.z) ? ahead : behind;
}

void main()
{
    vec4 color = texture(_MainTex, uv);
    if (_Intensity <= 0.0 || _SampleCount <= 0 || KM_IsSky(uv))
    {
        km_FragColor = color;
        return;
    }
    vec3 p = ViewPosition(uv);
    vec3 n = normalize(cross(Tangent(p, vec2(_MainTex_TexelSize.x, 0.0)), Tangent(p, vec2(0.0, _MainTex_TexelSize.y))));
    if (dot(n, p) > 0.0)
        n = -n; // facing the camera
    // The radius as a share of the picture (half of it is 1 in clip space).
    vec2 reach = _Radius * 0.5 * _ProjectionScale.xy / (Orthographic() ? 1.0 : p.z);
    float turn = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float range = _Radius * max(_Thickness, 0.001);
    float bias = 0.002 * p.z;
    float sum = 0.0;
    for (int i = 0; i < _SampleCount; ++i)
    {
        float t = (float(i) + 0.5) / float(_SampleCount);
        float angle = turn + float(i) * 2.3999632; // the golden angle
        // At the centre of the depth texel it falls in, whose depth it reads.
        vec2 at = (floor((uv + vec2(cos(angle), sin(angle)) * reach * t) * _MainTex_TexelSize.zw) + 0.5) *
                  _MainTex_TexelSize.xy;
        vec3 v = ViewPosition(at) - p;
        float d2 = dot(v, v);
        float counts = 1.0 - smoothstep(0.5 * range * range, range * range, d2);
        sum += counts * max(dot(v, n) - bias, 0.0) / (d2 + 0.0001 + 0.01 * _Radius * _Radius);
    }
    float occlusion = 2.0 * _Radius * sum / float(_SampleCount);
    km_FragColor = vec4(color.rgb * clamp(1.0 - _Intensity * occlusion, 0.0, 1.0), color.a);
}
#endif
