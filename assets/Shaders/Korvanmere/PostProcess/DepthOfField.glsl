// Depth of field: each pixel is blurred over its circle of confusion, the
// lens's blur at its distance, as a share of the picture's height: none at
// _FocusDistance, growing away from it by _LensCoefficient (the focal
// length squared over the aperture), at most _MaxCoC. _SampleCount taps on
// a disc of _MaxCoC are gathered; a tap counts where its own circle reaches
// the pixel, and one behind the pixel no further than the pixel's own
// circle, so sharp things keep their edges against a blurred background.
//! property _MainTex 2D white
//! property _FocusDistance Float 10
//! property _LensCoefficient Float 0
//! property _MaxCoC Float 0.01
//! property _SampleCount Int 16
//! include Korvanmere/Include/ImageStep
uniform float _FocusDistance;
uniform float _LensCoefficient;
uniform float _MaxCoC;
uniform int _SampleCount;
#ifdef FRAGMENT
float CircleOfConfusion(float distance)
{
    return clamp((distance - _FocusDistance) * _LensCoefficient / max(distance, 1e-5), -_MaxCoC, _MaxCoC);
}

void main()
{
    float distance = KM_EyeDepth(KM_SceneDepth(uv));
    float own = abs(CircleOfConfusion(distance));
    vec4 centre = texture(_MainTex, uv);
    // One pixel, as a share of the height, softens each circle's edge.
    float pixel = _MainTex_TexelSize.y;
    vec2 toUv = vec2(_MainTex_TexelSize.w * _MainTex_TexelSize.x, 1.0);
    vec4 sum = centre;
    float weights = 1.0;
    for (int i = 0; i < _SampleCount; ++i)
    {
        float r = _MaxCoC * sqrt((float(i) + 0.5) / float(_SampleCount));
        float angle = float(i) * 2.3999632; // the golden angle
        vec2 at = uv + vec2(cos(angle), sin(angle)) * r * toUv;
        float tapDistance = KM_EyeDepth(KM_SceneDepth(at));
        float circle = abs(CircleOfConfusion(tapDistance));
        if (tapDistance > distance)
            circle = min(circle, own);
        float weight = clamp((circle - r) / pixel + 1.0, 0.0, 1.0);
        sum += texture(_MainTex, at) * weight;
        weights += weight;
    }
    km_FragColor = sum / weights;
}
#endif
