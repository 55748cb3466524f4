#pragma once

namespace km {

class SceneObject;

namespace ConsoleObject {

constexpr const char* objectName = "Console";

// The scene object "Console": the closed window, its controller and the
// registration of the built-in commands.
SceneObject* Build();

} // namespace ConsoleObject

} // namespace km
