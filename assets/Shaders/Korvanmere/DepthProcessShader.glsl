// The retro view's plain step: the low-resolution picture as it is, opaque.
//! property _MainTex 2D white
//! include Korvanmere/Include/ImageStep
#ifdef FRAGMENT
void main()
{
    km_FragColor = vec4(texture(_MainTex, uv).rgb, 1.0);
}
#endif
