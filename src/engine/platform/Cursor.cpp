/*
 * Keeps one cursor picture for the process and builds an SDL cursor from it while a window exists.
 * SetCursor checks the texture and stores its pixels, then Apply turns them into the SDL cursor.
 * The pixels survive WindowClosing, so a later Apply can rebuild the cursor without the texture.
 */
#include "engine/platform/Cursor.h"

#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace km {

namespace {

struct CursorState
{
    const Texture2D* texture = nullptr;
    Vector2 hotSpot;
    std::vector<Color32> pixels; // top row first, as SDL wants them
    int32_t width = 0;
    int32_t height = 0;
    SDL_Cursor* cursor = nullptr;
};

CursorState& State()
{
    static CursorState state;
    return state;
}

void FreeCursor(CursorState& s)
{
    // The arrow is set first, so the cursor being freed is not the active one.
    if (s.cursor)
    {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(s.cursor);
        s.cursor = nullptr;
    }
}

} // namespace

bool Cursor::SetCursor(const Texture2D* texture, Vector2 hotSpot)
{
    CursorState& s = State();
    // Checked before the state is touched, so a refused texture leaves the old picture in place.
    if (texture && (!texture->isReadable() || texture->width() <= 0 || texture->height() <= 0))
        return false;
    s.texture = texture;
    s.hotSpot = hotSpot;
    s.pixels.clear();
    if (texture)
    {
        s.width = texture->width();
        s.height = texture->height();
        const std::vector<Color32>& bottomUp = texture->GetPixels32();
        s.pixels.reserve(bottomUp.size());
        // The texture's rows run bottom to top, so the last is copied first: with 2x2 pixels,
        // indices 2 and 3 come before 0 and 1.
        for (int32_t y = s.height - 1; y >= 0; --y)
            s.pixels.insert(s.pixels.end(), bottomUp.begin() + static_cast<std::ptrdiff_t>(y) * s.width,
                            bottomUp.begin() + static_cast<std::ptrdiff_t>(y + 1) * s.width);
    }
    Apply();
    return true;
}

const Texture2D* Cursor::texture() { return State().texture; }
Vector2 Cursor::hotSpot() { return State().hotSpot; }

void Cursor::Apply()
{
    CursorState& s = State();
    if (!Window::current())
        return;
    FreeCursor(s);
    if (s.pixels.empty())
        return;
    // The surface borrows s.pixels without copying, so they must stay put until it is freed below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.data(), s.width, s.height, 32, s.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    // SDL refuses a hot spot outside the picture: at width 32, an x of 40 becomes 31.
    const int x = std::clamp(static_cast<int>(s.hotSpot.x), 0, s.width - 1);
    const int y = std::clamp(static_cast<int>(s.hotSpot.y), 0, s.height - 1);
    s.cursor = SDL_CreateColorCursor(surface, x, y);
    SDL_FreeSurface(surface);
    if (s.cursor)
        SDL_SetCursor(s.cursor);
}

void Cursor::WindowClosing() { FreeCursor(State()); }

void Cursor::Reset()
{
    CursorState& s = State();
    if (Window::current())
        FreeCursor(s);
    s = CursorState{};
}

} // namespace km
