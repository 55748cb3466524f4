// Classic bitmap glyphs from a font atlas (white ink, clear ground) drawn in
// the 2D pass: the texel times the vertex colour (the draw's tint) and _Color.
//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite Off
//! ztest Always
//! cull Off
//! queue Overlay
uniform sampler2D _MainTex;
uniform vec4 _Color;
KM_VARYING vec2 uv;
KM_VARYING vec4 tint;

#ifdef VERTEX
void main()
{
    gl_Position = km_MatrixVP * (km_ObjectToWorld * vec4(km_Position, 1.0));
    uv = km_UV0;
    tint = km_Color;
}
#endif

#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv) * tint * _Color;
}
#endif
