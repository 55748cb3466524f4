// Bloom in passes chosen by _Pass: 0 keeps what is brighter than
// _Threshold (with a soft knee) at half size, 1 halves the picture again
// with a box of four taps, 2 doubles it with a tent filter and adds
// _BloomTex (the level above) to it.
//! property _MainTex 2D white
//! property _BloomTex 2D black
//! property _Pass Int 0
//! property _Threshold Float 1
//! property _Knee Float 0.5
//! include Korvanmere/Include/ImageStep
uniform sampler2D _BloomTex;
uniform int _Pass;
uniform float _Threshold;
uniform float _Knee;
#ifdef FRAGMENT
vec3 Box(vec2 at)
{
    vec2 d = _MainTex_TexelSize.xy;
    return (texture(_MainTex, at + vec2(-d.x, -d.y)).rgb + texture(_MainTex, at + vec2(d.x, -d.y)).rgb +
            texture(_MainTex, at + vec2(-d.x, d.y)).rgb + texture(_MainTex, at + vec2(d.x, d.y)).rgb) *
           0.25;
}

void main()
{
    if (_Pass == 0)
    {
        vec3 color = Box(uv);
        float brightness = max(color.r, max(color.g, color.b));
        float knee = _Threshold * _Knee + 1e-5;
        float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
        soft = soft * soft / (4.0 * knee);
        float keep = max(soft, brightness - _Threshold) / max(brightness, 1e-5);
        km_FragColor = vec4(color * keep, 1.0);
    }
    else if (_Pass == 1)
        km_FragColor = vec4(Box(uv), 1.0);
    else
    {
        vec2 d = _MainTex_TexelSize.xy * 0.5;
        vec3 tent = (texture(_MainTex, uv + vec2(-d.x, -d.y)).rgb + texture(_MainTex, uv + vec2(d.x, -d.y)).rgb +
                     texture(_MainTex, uv + vec2(-d.x, d.y)).rgb + texture(_MainTex, uv + vec2(d.x, d.y)).rgb) *
                    0.25;
        km_FragColor = vec4(tent + texture(_BloomTex, uv).rgb, 1.0);
    }
}
#endif
