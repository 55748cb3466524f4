// The last post-processing step: bloom added back, vignette and, with the
// global keyword _PPV2_DITHER_ON, a dither of one step of 8 bits that hides
// banding.
//! property _MainTex 2D white
//! property _BloomTex 2D black
//! property _BloomIntensity Float 0
//! property _VignetteIntensity Float 0
//! property _VignetteSmoothness Float 0.2
//! property _VignetteRoundness Float 1
//! property _VignetteRounded Float 0
//! keywords _PPV2_DITHER_ON
//! include Korvanmere/Include/ImageStep
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform float _VignetteIntensity;
uniform float _VignetteSmoothness;
uniform float _VignetteRoundness;
uniform float _VignetteRounded;
#ifdef FRAGMENT
void main()
{
    vec4 color = texture(_MainTex, uv);
    color.rgb += texture(_BloomTex, uv).rgb * _BloomIntensity;
    if (_VignetteIntensity > 0.0)
    {
        vec2 d = abs(uv - 0.5) * _VignetteIntensity * 3.0;
        float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
        d.x *= mix(1.0, aspect, _VignetteRounded);
        float roundness = (1.0 - _VignetteRoundness) * 6.0 + _VignetteRoundness;
        d = pow(clamp(d, 0.0, 1.0), vec2(roundness));
        float keep = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), max(_VignetteSmoothness * 5.0, 1e-3));
        color.rgb *= keep;
    }
#ifdef _PPV2_DITHER_ON
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    color.rgb += (noise - 0.5) / 255.0;
#endif
    km_FragColor = vec4(clamp(color.rgb, 0.0, 1.0), color.a);
}
#endif
