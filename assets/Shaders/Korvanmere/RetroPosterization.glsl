// The retro view's posterization: each channel cut to _ColorLevels steps;
// with EXCLUDE_SKY the sky (where the camera depth texture shows nothing
// drawn) keeps its colours.
//! property _MainTex 2D white
//! property _ColorLevels Float 32
//! keywords EXCLUDE_SKY
//! include Korvanmere/Include/ImageStep
uniform float _ColorLevels;
#ifdef FRAGMENT
void main()
{
    vec3 color = texture(_MainTex, uv).rgb;
    float levels = max(_ColorLevels, 2.0) - 1.0;
    km_FragColor = vec4(KM_SparingSky(color, floor(color * levels + 0.5) / levels), 1.0);
}
#endif
