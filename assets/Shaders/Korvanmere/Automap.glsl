// The 3D automap's surfaces: the model's texture, lit by the map's lights
// and by a soft light at the player's eye, cut away above the slice height
// (the global _SclicingPositionY), grey where the piece is only remembered
// (RENDER_IN_GRAYSCALE), tinted _WaterColor below the block's water level.
// The global keywords give the wire-frame look (edges by barycentric
// distance from the texture's cells, as ES lacks line polygons) and the
// transparent look.
//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! property _EmissionMap 2D black
//! property _EmissionColor Color 0 0 0 1
//! property _WaterColor Color 0.2 0.35 0.6 1
//! property _WaterLevel Float -100000
//! property _PlayerPosition Vector 0 0 0 0
//! keywords RENDER_IN_GRAYSCALE AUTOMAP_RENDER_MODE_WIREFRAME AUTOMAP_RENDER_MODE_TRANSPARENT
//! queue Transparent
//! tag RenderType Transparent
//! blend SrcAlpha OneMinusSrcAlpha
//! cull Back
//! include Korvanmere/Include/Lighting
//! include Korvanmere/Include/SurfaceVertex
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _EmissionMap;
uniform vec4 _EmissionColor;
uniform vec4 _WaterColor;
uniform float _WaterLevel;
uniform vec4 _PlayerPosition;
uniform float _SclicingPositionY;

#ifdef FRAGMENT
void main()
{
    if (worldPosition.y > _SclicingPositionY)
        discard;
    vec4 albedo = texture(_MainTex, uv) * _Color;
    if (albedo.a < 0.5)
        discard;
    vec3 normal = normalize(worldNormal);
    vec3 color = KM_Light(albedo.rgb, normal, worldPosition, vec3(0.0), 1.0);
    // A light at the player's eye, falling off over 12 units.
    vec3 toPlayer = _PlayerPosition.xyz - worldPosition;
    float near = clamp(1.0 - length(toPlayer) / 12.0, 0.0, 1.0);
    color += albedo.rgb * near * max(dot(normal, normalize(toPlayer + vec3(1e-5))), 0.0) * 0.6;
    color += texture(_EmissionMap, uv).rgb * _EmissionColor.rgb;
    if (worldPosition.y < _WaterLevel)
        color = mix(color, _WaterColor.rgb, 0.5);
#ifdef RENDER_IN_GRAYSCALE
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    color = vec3(grey);
#endif
    float alpha = 1.0;
#ifdef AUTOMAP_RENDER_MODE_TRANSPARENT
    alpha = 0.65;
#endif
#ifdef AUTOMAP_RENDER_MODE_WIREFRAME
    vec2 cell = abs(fract(uv * 4.0) - 0.5);
    float edge = max(cell.x, cell.y);
    if (edge < 0.46)
        discard;
#endif
    km_FragColor = vec4(color, alpha);
}
#endif
