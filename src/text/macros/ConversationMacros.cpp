/*
 * Registers the macro handlers for talk, factions and their rulers in the table that
 * MacroCatalogue::Fill builds. The first group goes through TalkValue, which fetches the talk
 * state at each expansion and gives no value when there is none. The second group works from the
 * faction ids held in MacroHelper, the player's region or the name generator. None of the handlers
 * looks at the context provider, so they answer the same with a null context. Because ids and
 * state are read at expansion, they must be in place before a text is expanded, not before Add
 * runs.
 */
#include "text/macros/ConversationMacros.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

namespace {

using Value = std::optional<std::string>;
using Talk = TextServices::TalkState;

// A value of the conversation under way; none without one.
template <typename Read>
MacroHelper::MacroHandler TalkValue(Read read)
{
    // The reader is captured by value, so the handler stays valid after Add has returned.
    return [read](IMacroContextProvider*) -> Value {
        const std::optional<Talk> talk = MacroSupport::Talk();
        if (!talk)
            return std::nullopt;
        // The result converts to Value, so a reader may return a plain string or, like the one for
        // %olf, an optional that can be empty.
        return read(*talk);
    };
}

// The text of the current key subject by its type.
std::string KeySubject(const Talk& talk)
{
    using Types = Talk::KeySubjectTypes;
    switch (talk.keySubjectType)
    {
    case Types::Work: return talk.workRequestText;
    // Without a caption, the quest topic falls back to the current key subject.
    case Types::QuestTopic: return talk.questionListItemCaption.value_or(talk.currentKeySubject);
    case Types::Building:
    case Types::Person:
    case Types::Thing:
    case Types::Organization: return talk.currentKeySubject;
    // An unset type gives an empty string, which still counts as a value, unlike the nullopt
    // returned when no conversation exists.
    default: return std::string();
    }
}

// The name of a faction of the player's faction data; none without it.
Value FactionName(int32_t factionId)
{
    const std::optional<FactionFile::FactionData> faction = MacroSupport::Faction(factionId);
    return faction ? Value(faction->name) : std::nullopt;
}

} // namespace

void ConversationMacros::Add(MacroSupport::HandlerTable& handlers)
{
    handlers["%hnr"] = TalkValue([](const Talk& talk) { return talk.honorific; });
    handlers["%1com"] = TalkValue([](const Talk& talk) { return talk.playerGreeting; });
    // Ally and enemy names each answer two symbols: %fa with %fea, and %fe with %fae.
    handlers["%fa"] = TalkValue([](const Talk& talk) { return talk.allyFaction; });
    handlers["%fea"] = TalkValue([](const Talk& talk) { return talk.allyFaction; });
    handlers["%fe"] = TalkValue([](const Talk& talk) { return talk.enemyFaction; });
    handlers["%fae"] = TalkValue([](const Talk& talk) { return talk.enemyFaction; });
    handlers["%fpc"] = TalkValue([](const Talk& talk) { return talk.playerFaction; });
    handlers["%fnpc"] = TalkValue([](const Talk& talk) { return talk.speakerFaction; });
    handlers["%fpa"] = TalkValue([](const Talk& talk) { return talk.conversationFaction; });
    handlers["%key"] = TalkValue(&KeySubject);
    // Expanding this macro can have a side effect: while the talk state asks for it, each
    // expansion calls the map hook before returning the name.
    handlers["%loc"] = TalkValue([](const Talk& talk) {
        if (talk.markLocationOnMap && TextServices::MarkKeySubjectLocationOnMap)
            TextServices::MarkKeySubjectLocationOnMap();
        return talk.currentKeySubject;
    });
    handlers["%fcn"] = TalkValue([](const Talk& talk) { return talk.regionalBuildingLocation; });
    handlers["%olf"] = TalkValue([](const Talk& talk) -> Value {
        const size_t index = static_cast<size_t>(Random::Range(0, 5));
        // Guards against a list shorter than the draw: with three fates, index 3 gives no value
        // instead of reading past the end.
        if (index >= talk.oldLeaderFates.size())
            return std::nullopt;
        return talk.oldLeaderFates[index];
    });

    handlers["%fx1"] = [](IMacroContextProvider*) { return FactionName(MacroHelper::idFaction1); };
    handlers["%fx2"] = [](IMacroContextProvider*) { return FactionName(MacroHelper::idFaction2); };
    // %ol1 and %fl1 ask about the same faction and differ only in the final flag.
    handlers["%ol1"] = [](IMacroContextProvider*) -> Value {
        return MacroHelper::GetLordNameForFaction(MacroHelper::idFaction1, true);
    };
    handlers["%fl1"] = [](IMacroContextProvider*) -> Value {
        return MacroHelper::GetLordNameForFaction(MacroHelper::idFaction1, false);
    };
    handlers["%fl2"] = [](IMacroContextProvider*) -> Value {
        return MacroHelper::GetLordNameForFaction(MacroHelper::idFaction2, false);
    };
    handlers["%nrn"] = [](IMacroContextProvider*) -> Value {
        const PlayerGPS* gps = MacroSupport::Gps();
        if (!gps)
            return std::nullopt;
        return MacroHelper::GetLordNameForFaction(gps->GetCurrentRegionFaction(), false);
    };
    handlers["%lt1"] = [](IMacroContextProvider*) -> Value {
        const std::optional<FactionFile::FactionData> faction = MacroSupport::Faction(MacroHelper::idFaction1);
        // A missing faction is passed on as ruler 0, so the title still comes from GetRulerTitle,
        // whereas %fx1 gives no value in that case.
        return MacroHelper::GetRulerTitle(faction ? faction->ruler : 0);
    };
    handlers["%ln"] = [](IMacroContextProvider*) -> Value {
        if (!KorvanmereCore::HasInstance())
            return std::nullopt;
        return KorvanmereCore::Instance()->NameHelper().Surname(MacroHelper::GetRandomNameBank());
    };
}

} // namespace km
