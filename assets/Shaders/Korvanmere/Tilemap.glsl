// Terrain ground from a tile-set atlas: 2048 x 2048, four tiles a row, each
// tile as four 128-texel cells (plain, rotated, flipped, flipped and
// rotated) of 64 texels with a 32-texel border, rows from the bottom.
//! property _TileAtlasTex 2D white
//! keywords KM_DEPTH_PASS KM_GROUND_PLANE
//! include Korvanmere/Include/Terrain
uniform sampler2D _TileAtlasTex;

#ifdef FRAGMENT
vec3 KM_TerrainSurface(KM_Tile t)
{
    int row = t.tile / 4;
    int column = (t.tile - row * 4) * 4 + t.variant;
    const float cell = 1.0 / 16.0;
    vec2 at = (vec2(float(column), float(row)) + 0.25 + 0.5 * t.inside) * cell;
    vec4 albedo = textureGrad(_TileAtlasTex, at, dFdx(t.cells) * 0.5 * cell, dFdy(t.cells) * 0.5 * cell);
    return KM_Light(albedo.rgb, normalize(worldNormal), worldPosition, vec3(0.0), 1.0);
}
#endif
