// Text from a signed-distance-field atlas: the field sits in _MainTex's
// alpha (0.5 on the outline, higher inside). The face is the vertex colour
// times _Color with edges smoothed over about a screen pixel; a shadow in
// _ShadowColor is the same glyph moved by _ShadowOffset atlas texels (x
// right, y down) and drawn beneath.
//! property _Color Color 1 1 1 1
//! property _ShadowColor Color 0 0 0 0
//! property _ShadowOffset Vector 0 0 0 0
//! blend SrcAlpha OneMinusSrcAlpha
//! include Korvanmere/Include/GuiQuad
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _ShadowOffset;

#ifdef FRAGMENT
float Coverage(float distance, float smoothing)
{
    return smoothstep(0.5 - smoothing, 0.5 + smoothing, distance);
}

void main()
{
    float distance = texture(_MainTex, uv).a;
    float smoothing = max(fwidth(distance) * 0.75, 0.001);
    vec4 face = tint * _Color;
    face.a *= Coverage(distance, smoothing);
    vec2 shadowUv = uv - _ShadowOffset.xy * vec2(1.0, -1.0) * _MainTex_TexelSize.xy;
    vec4 shadow = _ShadowColor;
    shadow.a *= Coverage(texture(_MainTex, shadowUv).a, smoothing);
    float alpha = face.a + shadow.a * (1.0 - face.a);
    vec3 color = (face.rgb * face.a + shadow.rgb * shadow.a * (1.0 - face.a)) / max(alpha, 0.0001);
    km_FragColor = vec4(color, alpha);
}
#endif
