// The maps' unlit surfaces: the texture times _Color, blended over what
// lies beneath by its alpha, from both sides (the town map's layout image,
// the player marker).
//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! queue Transparent
//! tag RenderType Transparent
//! blend SrcAlpha OneMinusSrcAlpha
//! cull Off
//! include Korvanmere/Include/SurfaceVertex
uniform sampler2D _MainTex;
uniform vec4 _Color;

#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv) * _Color;
}
#endif
