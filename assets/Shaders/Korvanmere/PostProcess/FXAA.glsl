// Fast approximate antialiasing: where the brightness changes sharply, the
// picture is blended along the edge (two taps each way; one with FAST_MODE).
//! property _MainTex 2D white
//! keywords FAST_MODE
//! include Korvanmere/Include/ImageStep
#ifdef FRAGMENT
float Luma(vec3 c)
{
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main()
{
    vec2 d = _MainTex_TexelSize.xy;
    vec3 center = texture(_MainTex, uv).rgb;
    float n = Luma(texture(_MainTex, uv + vec2(0.0, d.y)).rgb);
    float s = Luma(texture(_MainTex, uv - vec2(0.0, d.y)).rgb);
    float e = Luma(texture(_MainTex, uv + vec2(d.x, 0.0)).rgb);
    float w = Luma(texture(_MainTex, uv - vec2(d.x, 0.0)).rgb);
    float m = Luma(center);
    float range = max(max(n, s), max(max(e, w), m)) - min(min(n, s), min(min(e, w), m));
    if (range < max(0.0312, 0.125 * max(max(n, s), max(e, w))))
    {
        km_FragColor = vec4(center, 1.0);
        return;
    }
    // Along the edge: across the larger of the two gradients.
    vec2 along = abs(n - s) > abs(e - w) ? vec2(d.x, 0.0) : vec2(0.0, d.y);
    vec3 blended = (texture(_MainTex, uv + along * 0.5).rgb + texture(_MainTex, uv - along * 0.5).rgb) * 0.5;
#ifndef FAST_MODE
    blended = blended * 0.5 + (texture(_MainTex, uv + along * 1.5).rgb + texture(_MainTex, uv - along * 1.5).rgb) * 0.25;
#endif
    km_FragColor = vec4(mix(center, blended, 0.75), 1.0);
}
#endif
