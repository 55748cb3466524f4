/*
 * Puts the component's scene object on the live-object registry at Awake.
 */
#include "scene/dungeons/KorvanmereRDBBlock.h"

#include "scene/ActiveSceneObjectDatabase.h"

namespace km {

void KorvanmereRDBBlock::Awake() { ActiveSceneObjectDatabase::RegisterRDB(&sceneObject()); }

} // namespace km
