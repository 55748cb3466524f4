/*
 * Gives the affliction effects their random draws, clock and HUD lines. The replaceable draw
 * source and the HUD event are function-local statics, built on first use and shared by all
 * callers, so a source set by a test stays until it is cleared.
 */
#include "magic/effects/AfflictionSupport.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/effects/VitalEffect.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

namespace {

AfflictionSupport::Source& CurrentSource()
{
    static AfflictionSupport::Source source;
    return source;
}

} // namespace

int32_t AfflictionSupport::Range(int32_t minInclusive, int32_t maxInclusive)
{
    // An empty or reversed range returns its lower bound without a draw, even when a source is
    // set.
    if (maxInclusive <= minInclusive)
        return minInclusive;
    if (const Source& source = CurrentSource())
        return source(minInclusive, maxInclusive);
    // The engine's integer range leaves out its upper bound, hence the + 1: bounds 1 and 6 ask for
    // Range(1, 7).
    return Random::Range(minInclusive, maxInclusive + 1);
}

void AfflictionSupport::SetSource(Source source) { CurrentSource() = std::move(source); }

uint32_t AfflictionSupport::ClassicMinuteNow()
{
    if (const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true))
        return broker->CurrentClassicMinute();
    KorvanmereCore* core = KorvanmereCore::Instance();
    // Without a broker or a core the minute is 0.
    return core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

void AfflictionSupport::ShowHUDText(const std::string& key, float delay)
{
    KorvanmereUI::AddHUDText(LocalizedText(key.c_str()), delay);
    // Listeners get the key, not the localized text, so they do not depend on the language.
    OnHUDText().Raise(key);
}

Event<const std::string&>& AfflictionSupport::OnHUDText()
{
    static Event<const std::string&> event;
    return event;
}

} // namespace km
