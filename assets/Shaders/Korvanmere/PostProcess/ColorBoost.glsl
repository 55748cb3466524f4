// Colour boost: lifts colours, dark ones most, by _Intensity; with a
// falloff above 0 the boost fades with the distance from the camera, to
// nothing at _Radius / falloff (needs the camera depth texture).
//! property _MainTex 2D white
//! property _Radius Float 25
//! property _Intensity Float 1
//! property _DungeonFalloffIntensity Float 0
//! include Korvanmere/Include/ImageStep
uniform float _Radius;
uniform float _Intensity;
uniform float _DungeonFalloffIntensity;
#ifdef FRAGMENT
void main()
{
    vec4 color = texture(_MainTex, uv);
    float boost = _Intensity;
    if (_DungeonFalloffIntensity > 0.0)
    {
        float distance = KM_IsSky(uv) ? km_ProjectionParams.y : KM_EyeDepth(KM_SceneDepth(uv));
        boost *= clamp(1.0 - _DungeonFalloffIntensity * distance / max(_Radius, 1e-4), 0.0, 1.0);
    }
    vec3 lifted = 1.0 - pow(clamp(1.0 - color.rgb, 0.0, 1.0), vec3(1.0 + max(boost, 0.0)));
    km_FragColor = vec4(lifted, color.a);
}
#endif
