#pragma once

namespace km {

// Fills the lower libraries' hooks for mods' text data: the item
// catalogue's merge of "ItemTemplates.json", the spell records' mod lists
// and the text library's mod text assets.
struct TextAssetHooks
{
    static void RegisterWithGame();
};

} // namespace km
