/*
 * Holds the two mixer groups as function-local statics and turns their decibel volumes into linear
 * gains. SetVolume stores the volume and its gain, then raises a counter shared by all groups, so
 * another thread can poll Generation and read EffectiveGain again only after a change.
 */
#include "engine/audio/MixerGroup.h"

#include <cmath>

namespace km {

namespace {

std::atomic<uint64_t> generation{0};

} // namespace

MixerGroup::MixerGroup(std::string name, MixerGroup* parent, int32_t index)
    : name_(std::move(name)), parent_(parent), index_(index)
{
}

MixerGroup* MixerGroup::Master()
{
    static MixerGroup master("Master", nullptr, 0);
    return &master;
}

MixerGroup* MixerGroup::Music()
{
    static MixerGroup music("Music", Master(), 1);
    return &music;
}

MixerGroup* MixerGroup::Find(std::string_view name)
{
    for (int32_t i = 0; i < Count; ++i)
        if (ByIndex(i)->name() == name)
            return ByIndex(i);
    return nullptr;
}

MixerGroup* MixerGroup::ByIndex(int32_t index)
{
    switch (index)
    {
    case 0: return Master();
    case 1: return Music();
    default: return nullptr;
    }
}

void MixerGroup::SetVolume(float decibels)
{
    if (!std::isfinite(decibels))
        return;
    volumeDb_.store(decibels, std::memory_order_relaxed);
    gain_.store(DecibelsToGain(decibels), std::memory_order_relaxed);
    // Release pairs with the acquire in Generation: a thread that sees the new count also sees the
    // gain stored above.
    generation.fetch_add(1, std::memory_order_release);
}

float MixerGroup::EffectiveGain() const
{
    float gain = 1.0f;
    // Gains multiply up the parent chain: Music at -20 dB (0.1) under Master at -20 dB (0.1) gives
    // 0.01.
    for (const MixerGroup* group = this; group; group = group->parent_)
        gain *= group->gain_.load(std::memory_order_relaxed);
    return gain;
}

uint64_t MixerGroup::Generation() { return generation.load(std::memory_order_acquire); }

float MixerGroup::DecibelsToGain(float decibels)
{
    if (decibels <= MuteDecibels)
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

void MixerGroup::Reset()
{
    for (int32_t i = 0; i < Count; ++i)
        ByIndex(i)->SetVolume(0.0f);
}

} // namespace km
