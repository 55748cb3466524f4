/*
 * Builds the escort panel's records from quest resources and finds the panel through the current
 * HUD. Both kinds of record take their quest UID and symbol from the same two helpers.
 */
#include "quests/actions/EscortFaces.h"

#include "quests/Quest.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Person.h"
#include "ui/hud/KorvanmereHUD.h"

namespace km {

namespace {

QuestSymbol SymbolOf(const QuestResource& resource)
{
    const std::optional<Symbol>& symbol = resource.GetSymbol();
    // A resource without a symbol gives an empty QuestSymbol instead of failing.
    return symbol ? QuestSymbol{symbol->Name(), symbol->Original()} : QuestSymbol{};
}

uint64_t QuestUIDOf(const QuestResource& resource)
{
    // UID 0 stands for a resource with no parent quest.
    return resource.ParentQuest() ? resource.ParentQuest()->UID() : 0;
}

} // namespace

EscortingNPCFacePanel* EscortFaces::Panel()
{
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    return hud ? hud->EscortingFaces() : nullptr;
}

EscortPerson EscortFaces::Of(const Person& person)
{
    // DropFace passes a record with just the quest UID and symbol set; here the race, gender,
    // faction and face are copied as well.
    EscortPerson record;
    record.questUID = QuestUIDOf(person);
    record.symbol = SymbolOf(person);
    record.race = person.Race();
    record.gender = person.Gender();
    record.factionId = person.FactionIndex();
    record.faceIndex = person.FaceIndex();
    record.isIndividualNPC = person.IsIndividualNPC();
    return record;
}

EscortFoe EscortFaces::Of(const Foe& foe)
{
    return {QuestUIDOf(foe), SymbolOf(foe), foe.Gender()};
}

} // namespace km
