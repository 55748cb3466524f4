// Terrain ground from a texture array of 56 tiles, one per layer; the
// shader turns and flips each cell's texture coordinates (and the tangent
// frame of the normal map) as the tile map says. Optional normal, height
// (parallax) and metallic-gloss arrays by their keywords.
//! property _TileTexArr 2DArray white
//! property _TileNormalMapTexArr 2DArray bump
//! property _TileParallaxMapTexArr 2DArray gray
//! property _TileMetallicGlossMapTexArr 2DArray black
//! property _Smoothness Float 0.35
//! property _Parallax Float 0.02
//! keywords _NORMALMAP _PARALLAXMAP _METALLICGLOSSMAP KM_DEPTH_PASS KM_GROUND_PLANE
//! include Korvanmere/Include/Terrain
uniform highp sampler2DArray _TileTexArr;
#ifdef _NORMALMAP
uniform highp sampler2DArray _TileNormalMapTexArr;
#endif
#ifdef _PARALLAXMAP
uniform highp sampler2DArray _TileParallaxMapTexArr;
uniform float _Parallax;
#endif
#ifdef _METALLICGLOSSMAP
uniform highp sampler2DArray _TileMetallicGlossMapTexArr;
#endif
uniform float _Smoothness;

#ifdef FRAGMENT
vec3 KM_TerrainSurface(KM_Tile t)
{
    // Rows of the map from ground to texture: rotated textures hold source
    // texel (x, y) at (1 - y, x), flipped ones turned half round.
    mat2 turn = mat2(1.0, 0.0, 0.0, 1.0);
    if (t.variant == 1)
        turn = mat2(0.0, -1.0, 1.0, 0.0);
    else if (t.variant == 2)
        turn = mat2(-1.0, 0.0, 0.0, -1.0);
    else if (t.variant == 3)
        turn = mat2(0.0, 1.0, -1.0, 0.0);
    vec2 at = turn * (t.inside - 0.5) + 0.5;
    vec2 dx = turn * dFdx(t.cells), dy = turn * dFdy(t.cells);
    vec3 normal = normalize(worldNormal);
    // Ground directions in which the texture's x and y grow.
    vec3 tangent = vec3(turn[0][0], 0.0, turn[1][0]);
    vec3 bitangent = vec3(turn[0][1], 0.0, turn[1][1]);
    float layer = float(t.tile);
#ifdef _PARALLAXMAP
    vec3 toEye = normalize(km_CameraPosition.xyz - worldPosition);
    vec3 toEyeTangent = vec3(dot(toEye, tangent), dot(toEye, bitangent), dot(toEye, normal));
    float height = texture(_TileParallaxMapTexArr, vec3(at, layer)).g - 0.5;
    at += height * _Parallax * toEyeTangent.xy / (toEyeTangent.z + 0.42);
#endif
    vec4 albedo = textureGrad(_TileTexArr, vec3(at, layer), dx, dy);
#ifdef _NORMALMAP
    vec3 n = textureGrad(_TileNormalMapTexArr, vec3(at, layer), dx, dy).xyz * 2.0 - 1.0;
    normal = normalize(tangent * n.x + bitangent * n.y + normal * n.z);
#endif
    vec3 specular = vec3(0.0);
    float smoothness = _Smoothness;
#ifdef _METALLICGLOSSMAP
    vec4 metallicGloss = textureGrad(_TileMetallicGlossMapTexArr, vec3(at, layer), dx, dy);
    smoothness *= metallicGloss.a;
    specular = mix(vec3(0.04), albedo.rgb, metallicGloss.r) * smoothness;
    albedo.rgb *= 1.0 - metallicGloss.r;
#endif
    return KM_Light(albedo.rgb, normal, worldPosition, specular, exp2(10.0 * smoothness + 1.0));
}
#endif
