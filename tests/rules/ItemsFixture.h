#pragma once

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "rules/RulesFixture.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "utility/Dice100.h"
#include "world/streaming/StreamingWorldServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// The rules' fixture plus the item catalogue on the game's own resources
// (or on a test's, registered before the first look-up), no seams of magic
// or mods, no mod item classes or careers, fair dice, and the start and
// load events empty, before and after each test.
class ItemsFixture : public RulesFixture
{
protected:
    ItemsFixture()
    {
        ResetItems();
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        RegisterSourceResource("MagicItemTemplates.json", ItemHelper::magicItemTemplatesFilename);
        RegisterSourceResource("books.json", ItemHelper::bookMappingFilename);
    }

    ~ItemsFixture() override { ResetItems(); }

    static void ResetItems()
    {
        RulesServices::Reset();
        ItemCollection::ResetCustomItems();
        KorvanmereEntity::ResetStatics();
        Dice100::SetSource({});
        GameServices::Reset();
        StartGameBehaviour::ResetStatics();
        StreamingWorldServices::Reset();
    }

    static ItemHelper& Catalogue() { return KorvanmereCore::ItemHelper(); }

    // A new item of a kind given by its template index.
    static ItemPtr Make(ItemGroups group, int32_t templateIndex)
    {
        return std::make_shared<KorvanmereCoreItem>(group, ItemHelper::GetGroupIndex(group, templateIndex));
    }
    template <typename Kind>
    static ItemPtr Make(ItemGroups group, Kind kind)
    {
        return Make(group, static_cast<int32_t>(kind));
    }
    // A weapon or armour piece of a material.
    template <typename Kind>
    static ItemPtr Make(ItemGroups group, Kind kind, int32_t material)
    {
        ItemPtr item = Make(group, static_cast<int32_t>(kind));
        item->nativeMaterialValue = material;
        return item;
    }
};

// An entity that counts its resets and has no defaults of its own.
class TestEntity : public KorvanmereEntity
{
public:
    TestEntity() : KorvanmereEntity(nullptr) {}
    void SetEntityDefaults() override { ++defaultsSet; }
    int32_t defaultsSet = 0;
};

} // namespace km::fixtures
