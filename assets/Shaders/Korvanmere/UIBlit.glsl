// A picture of the interface drawn in the 2D pass without blending (its
// texels replace the screen's): the texel times the vertex colour (the
// draw's tint) and _ColorTint.
//! property _ColorTint Color 1 1 1 1
//! blend Off
//! include Korvanmere/Include/GuiQuad
uniform vec4 _ColorTint;

#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv) * tint * _ColorTint;
}
#endif
