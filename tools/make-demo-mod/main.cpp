// make-demo-mod OUT: draws the demo mod's own assets (pictures and their
// XML files) into the folder OUT, which the build packs with the mod's
// sources into The Lantern Fair's package.

#include "DemoModPictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-demo-mod OUT\n");
        return 2;
    }
    try
    {
        km::demo::WriteDemoModPictures(argv[1]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make-demo-mod: %s\n", error.what());
        return 1;
    }
    return 0;
}
