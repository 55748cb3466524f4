// Camera motion blur: each pixel is smeared along the way its point of the
// scene moved across the picture since the last frame (read back through
// the camera depth with _ClipToLastClip, this frame's clip space to the
// last one's), times _Scale (the shutter angle over 360), in _SampleCount
// taps centred on the pixel. A move of more than a quarter of the picture
// is a cut (a teleport, a new camera) and leaves the pixel sharp.
//! property _MainTex 2D white
//! property _Scale Float 0.75
//! property _SampleCount Int 8
//! property _ClipToLastClip Matrix
//! include Korvanmere/Include/ImageStep
uniform float _Scale;
uniform int _SampleCount;
uniform mat4 _ClipToLastClip;
#ifdef FRAGMENT
void main()
{
    vec4 last = _ClipToLastClip * vec4(uv * 2.0 - 1.0, KM_SceneDepth(uv) * 2.0 - 1.0, 1.0);
    vec2 moved = last.w > 1e-6 ? uv - (last.xy / last.w * 0.5 + 0.5) : vec2(0.0);
    if (_SampleCount < 2 || length(moved) > 0.25)
    {
        km_FragColor = texture(_MainTex, uv);
        return;
    }
    vec2 smear = moved * _Scale;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < _SampleCount; ++i)
        sum += texture(_MainTex, uv + smear * (float(i) / float(_SampleCount - 1) - 0.5));
    km_FragColor = sum / float(_SampleCount);
}
#endif
