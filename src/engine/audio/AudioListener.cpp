/*
 * Registers a listener for its lifetime; among enabled ones, the earliest constructed is heard.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace km {

AudioListener::AudioListener() { AudioSystem::RegisterListener(this); }

AudioListener::~AudioListener() { AudioSystem::UnregisterListener(this); }

} // namespace km
