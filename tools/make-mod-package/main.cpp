// make-mod-package SOURCE OUT: packs the folder SOURCE into the mod package
// OUT (".kmmod"), the manifest's "Files" listing every packed file.
#include "mods/core/ModPackageWriter.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make-mod-package SOURCE OUT\n");
        return 2;
    }
    try
    {
        km::ModPackageWriter::PackFolder(argv[1], argv[2]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make-mod-package: %s\n", error.what());
        return 1;
    }
    return 0;
}
