// draw-pictures: draws the game's own built-in pictures as PNG files: the
// interface's control pictures and the HUD's pictures. Every picture is
// drawn from simple shapes here; none is taken from elsewhere.
//
//   draw-pictures --out build/pictures
#include "ControlPictures.h"
#include "HudPictures.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    CLI::App app{"Draws the game's own interface and HUD pictures as PNG files."};
    std::string out;
    app.add_option("--out", out, "Folder to write into")->required();
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path folder(out);
    try
    {
        std::filesystem::create_directories(folder);
        std::string error;
        if (!DrawControlPictures(folder, error))
        {
            std::fprintf(stderr, "draw-pictures: %s\n", error.c_str());
            return 1;
        }
        DrawHudPictures(folder);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "draw-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
