// Terrain ground from a texture array of 56 tiles, one per layer; the
// shader turns and flips each cell's texture coordinates (and the tangent
// frame of the normal map) as the tile map says. Optional normal, height
// (parallax) and metallic-gloss arrays by their keywords.
// The array clamps at every layer's edge, while the tile-set atlas gives the
// seamless tiles a wrapped border: where the filter reaches past a cell's
// edge, the shader blends in the texels of the opposite edge itself, so that
// both materials draw the same ground. _TileTexArrFiltered is 1 when the
// arrays' sampler blends neighbouring texels (bilinear or trilinear), 0 for
// point sampling, which never reaches past an edge.
//! property _TileTexArr 2DArray white
//! property _TileNormalMapTexArr 2DArray bump
//! property _TileParallaxMapTexArr 2DArray gray
//! property _TileMetallicGlossMapTexArr 2DArray black
//! property _Smoothness Float 0.35
//! property _Parallax Float 0.02
//! property _TileTexArrFiltered Float 1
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
uniform float _TileTexArrFiltered;

#ifdef FRAGMENT
// Bit t is set for the tiles whose edges the tile set wraps across: x for
// the left and right edges, y for the top and bottom ones (tiles 0-31 in
// the first mask, 32-55 in the second), as the texture reader's border rules
// of the ground tiles give them. The others are clamped.
const uvec2 KM_WrapsAcrossLow = uvec2(0x318c631fu, 0xb5ad6b5fu);
const uvec2 KM_WrapsAcrossHigh = uvec2(0x00404002u, 0x00404002u);

// How far past the nearer edge of the layer the filter reaches, per axis, as
// a share 0..0.5 of its footprint (zero where the tile clamps), and the way
// to the opposite edge. The footprint is a texel or the extent of the
// derivatives, whichever is larger.
struct KM_Wrap
{
    vec2 past;
    vec2 across;
};

KM_Wrap KM_WrapOf(int tile, vec2 at, vec2 dx, vec2 dy, vec2 layerSize)
{
    uvec2 bits = tile < 32 ? KM_WrapsAcrossLow : KM_WrapsAcrossHigh;
    uint bit = uint(tile - (tile < 32 ? 0 : 32));
    vec2 wraps = vec2((bits >> bit) & 1u);
    vec2 reach = max(abs(dx) + abs(dy), 1.0 / layerSize);
    vec2 toEdge = min(at, 1.0 - at);
    KM_Wrap wrap;
    wrap.past = wraps * _TileTexArrFiltered * clamp(0.5 - toEdge / reach, 0.0, 0.5);
    wrap.across = vec2(at.x < 0.5 ? 1.0 : -1.0, at.y < 0.5 ? 1.0 : -1.0);
    return wrap;
}

// A layer filtered as if it repeated beyond the edges its tile wraps across:
// the filtered colour here, blended per axis with the one a whole layer over.
vec4 KM_TileSample(highp sampler2DArray map, vec2 at, float layer, vec2 dx, vec2 dy, KM_Wrap wrap)
{
    vec4 colour = textureGrad(map, vec3(at, layer), dx, dy);
    if (wrap.past.x > 0.0)
        colour = mix(colour, textureGrad(map, vec3(at.x + wrap.across.x, at.y, layer), dx, dy), wrap.past.x);
    if (wrap.past.y > 0.0)
    {
        vec4 over = textureGrad(map, vec3(at.x, at.y + wrap.across.y, layer), dx, dy);
        if (wrap.past.x > 0.0)
            over = mix(over, textureGrad(map, vec3(at + wrap.across, layer), dx, dy), wrap.past.x);
        colour = mix(colour, over, wrap.past.y);
    }
    return colour;
}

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
    KM_Wrap wrap = KM_WrapOf(t.tile, at, dx, dy, vec2(textureSize(_TileTexArr, 0).xy));
    vec4 albedo = KM_TileSample(_TileTexArr, at, layer, dx, dy, wrap);
#ifdef _NORMALMAP
    vec3 n = KM_TileSample(_TileNormalMapTexArr, at, layer, dx, dy, wrap).xyz * 2.0 - 1.0;
    normal = normalize(tangent * n.x + bitangent * n.y + normal * n.z);
#endif
    vec3 specular = vec3(0.0);
    float smoothness = _Smoothness;
#ifdef _METALLICGLOSSMAP
    vec4 metallicGloss = KM_TileSample(_TileMetallicGlossMapTexArr, at, layer, dx, dy, wrap);
    smoothness *= metallicGloss.a;
    specular = mix(vec3(0.04), albedo.rgb, metallicGloss.r) * smoothness;
    albedo.rgb *= 1.0 - metallicGloss.r;
#endif
    return KM_Light(albedo.rgb, normal, worldPosition, specular, exp2(10.0 * smoothness + 1.0));
}
#endif
