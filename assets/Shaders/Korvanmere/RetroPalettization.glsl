// The retro view's palettization: each colour replaced by the palette
// colour that the size^3 lookup texture _Lut holds for it. Texel (x, y, z),
// red along x, green along y and blue along z, holds the palette colour
// nearest to (x, y, z) * 256 / size; a colour c (0..255 per channel) reads
// texel c * size / 256. With EXCLUDE_SKY the sky keeps its colours.
//! property _MainTex 2D white
//! property _Lut 3D black
//! keywords EXCLUDE_SKY
//! include Korvanmere/Include/ImageStep
uniform highp sampler3D _Lut;
#ifdef FRAGMENT
void main()
{
    vec3 color = texture(_MainTex, uv).rgb;
    int size = textureSize(_Lut, 0).x;
    ivec3 bytes = ivec3(color * 255.0 + 0.5);
    ivec3 texel = clamp(bytes * size / 256, ivec3(0), ivec3(size - 1));
    km_FragColor = vec4(KM_SparingSky(color, texelFetch(_Lut, texel, 0).rgb), 1.0);
}
#endif
