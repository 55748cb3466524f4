/*
 * Keeps one flats catalog, built on the first Get() call; a reset assigns a new one into that
 * object, so its address stays valid.
 */
#include "mods/editor/PersistedFlatsCatalog.h"

#include "mods/editor/EditorFiles.h"

namespace km::RmbBlockEditor {
namespace {

Catalog Fresh() { return Catalog("flats-catalog.json", EditorFiles::DefaultsDirectory() / "DefaultFlatsCatalog.json"); }

} // namespace

Catalog& PersistedFlatsCatalog::Get()
{
    static Catalog catalog = Fresh();
    return catalog;
}

void PersistedFlatsCatalog::ResetStatics() { Get() = Fresh(); }

} // namespace km::RmbBlockEditor
