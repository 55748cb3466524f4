#include "ui/console/ConsoleObject.h"

#include "core/console/DefaultCommands.h"
#include "engine/scene/SceneObject.h"
#include "ui/console/ConsoleController.h"
#include "ui/console/ConsoleUI.h"

namespace km {

SceneObject* ConsoleObject::Build()
{
    SceneObject* object = SceneObject::Create(objectName);
    // Built inactive so that the window starts closed without a first
    // open and close; the controller greets when the object wakes.
    object->SetActive(false);
    auto* ui = object->AddComponent<ConsoleUI>();
    ui->SetEnabled(false);
    object->AddComponent<ConsoleController>()->ui = ui;
    object->AddComponent<DefaultCommands>();
    object->SetActive(true);
    return object;
}

} // namespace km
