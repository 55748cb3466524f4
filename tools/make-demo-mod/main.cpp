// make-demo-mod SOURCE: writes the generated files of the demo's mod package
// (The Lantern Fair) into its source folder SOURCE.
#include "DemoMod.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-demo-mod SOURCE\n");
        return 2;
    }
    try
    {
        km::demo::WriteDemoModWorldData(argv[1]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make-demo-mod: %s\n", error.what());
        return 1;
    }
    return 0;
}
