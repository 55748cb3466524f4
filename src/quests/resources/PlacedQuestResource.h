#pragma once

#include "quests/QuestResource.h"
#include "scene/QuestServices.h"

#include <string>

namespace km {

// A quest resource that the scene builder places at quest markers (a
// person, a foe, an item): what placing reads of it, with answers for what
// its class does not have, and attaching, which puts a quest resource
// component on the placed object and links the resource back to it.
class PlacedQuestResource : public QuestResource, public IPlacedQuestResource
{
public:
    using QuestResource::QuestResource;
    using Kinds = IQuestResource::Kinds;
    using PlacedKinds = IPlacedQuestResource::Kinds;

    PlacedKinds PlacedKind() const override { return PlacedKinds::Other; }
    bool IsIndividualNPC() const override { return false; }
    bool IsQuestor() const override { return false; }
    int32_t QuestorArchive() const override { return 0; }
    int32_t QuestorRecord() const override { return 0; }
    bool IsFemale() const override { return Gender() == Genders::Female; }
    int32_t FactionFlat1() const override { return 0; }
    int32_t FactionFlat2() const override { return 0; }
    int32_t FactionFlags() const override { return 0; }
    int32_t FactionIndex() const override { return 0; }
    const std::string& DisplayName() const override { return noText; }
    MobileTypes FoeType() const override { return MobileTypes::None; }
    int32_t KillCount() const override { return 0; }
    int32_t SpawnCount() const override { return 0; }
    int32_t WorldTextureArchive() const override { return 0; }
    int32_t WorldTextureRecord() const override { return 0; }
    const std::string& LongName() const override { return noText; }
    const std::string& SymbolText() const override;
    void AddStaticNPC(SceneObject& /*object*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/) override {}
    void RearmInjured() override {}

    // Adds a quest resource component assigned to this resource and links
    // this resource to it.
    void AttachTo(SceneObject& object) override;

private:
    static const std::string noText;
};

} // namespace km
