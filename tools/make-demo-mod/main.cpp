// make-demo-mod OUT: draws the demo mod's own assets (pictures and their
// XML files) into the folder OUT, which the build packs with the mod's
// sources into The Lantern Fair's package.
// make-demo-mod --world-data SOURCE: writes the fair's world data, song and
// book into its source folder SOURCE (kept with the sources; run by hand
// after changing them).

#include "DemoModPictures.h"
#include "DemoModWorldData.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv)
{
    const bool worldData = argc == 3 && std::string_view(argv[1]) == "--world-data";
    if (argc != 2 && !worldData)
    {
        std::fprintf(stderr, "usage: make-demo-mod OUT | make-demo-mod --world-data SOURCE\n");
        return 2;
    }
    try
    {
        if (worldData)
            km::demo::WriteDemoModWorldData(argv[2]);
        else
            km::demo::WriteDemoModPictures(argv[1]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make-demo-mod: %s\n", error.what());
        return 1;
    }
    return 0;
}
