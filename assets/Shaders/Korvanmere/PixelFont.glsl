// Classic bitmap glyphs from a font atlas (white ink, clear ground) drawn in
// the 2D pass: the texel times the vertex colour (the draw's tint) and _Color.
//! property _Color Color 1 1 1 1
//! blend SrcAlpha OneMinusSrcAlpha
//! include Korvanmere/Include/GuiQuad
uniform vec4 _Color;

#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv) * tint * _Color;
}
#endif
