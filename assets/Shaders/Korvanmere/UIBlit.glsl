// A picture of the interface drawn in the 2D pass without blending (its
// texels replace the screen's): the texel times the vertex colour (the
// draw's tint) and _ColorTint.
//! property _MainTex 2D white
//! property _ColorTint Color 1 1 1 1
//! blend Off
//! zwrite Off
//! ztest Always
//! cull Off
//! queue Overlay
uniform sampler2D _MainTex;
uniform vec4 _ColorTint;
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
    km_FragColor = texture(_MainTex, uv) * tint * _ColorTint;
}
#endif
