/*
 * Keeps one models catalog, built on the first Get() call; a reset assigns a new one into that
 * object, so its address stays valid.
 */
#include "mods/editor/PersistedModelsCatalog.h"

#include "mods/editor/EditorFiles.h"

namespace km::RmbBlockEditor {
namespace {

Catalog Fresh() { return Catalog("models-catalog.json", EditorFiles::DefaultsDirectory() / "DefaultModelsCatalog.json"); }

} // namespace

Catalog& PersistedModelsCatalog::Get()
{
    static Catalog catalog = Fresh();
    return catalog;
}

void PersistedModelsCatalog::ResetStatics() { Get() = Fresh(); }

} // namespace km::RmbBlockEditor
