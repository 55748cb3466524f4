#pragma once

namespace km {

// Readers of the platform's components in mods' templates, entered in the
// template reader's registry: "Light" ("Color" [r, g, b, a], "Range",
// "Intensity"), "KorvanmereModel" ("ModelID": a classic model built as a
// child, the program's own mesh and materials), "DayNight", "CustomDoor", "FaceWall",
// "ObjectPositioner", "WallPropPositioner", "NPCModelRotator" and
// "RuntimeMaterials".
struct TemplateComponentReaders
{
    static void Register();
};

} // namespace km
