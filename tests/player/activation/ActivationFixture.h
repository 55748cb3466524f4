#pragma once

#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fixtures/LogCapture.h"
#include "fixtures/scene/FakeGameServices.h"
#include "player/PlayerInputFixture.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "core/content/ContentServices.h"
#include "scene/GameRulesServices.h"
#include "scene/QuestServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/mobiles/MobileServices.h"
#include "utility/Dice100.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// A player with its activation and a main camera, the texts as their keys
// (a few with their symbols), and the mid-screen texts, HUD lines and
// message boxes recorded. Hit objects are boxes the test puts anywhere; a
// hit is made by hand at the distance the case needs.
class ActivationFixture : public PlayerInputFixture
{
protected:
    ActivationFixture()
    {
        ResetServices();
        texts = {{"interactionIsNowInMode", "Mode: %s"}, {"youSeeADead", "A dead %s"},
                 {"youSeeAn", "An %s"},                  {"youSeeA", "A %s"},
                 {"storeClosed", "Open %d1 to %d2"},     {"youPinchedGoldPieces", "%d pieces"},
                 {"youSee", "You see %s"}};
        ContentServices::GetLocalizedText = [this](std::string_view key) {
            const auto it = texts.find(std::string(key));
            return it == texts.end() ? std::string(key) : it->second;
        };
        ContentServices::GetLocalizedTextList = [this](std::string_view key, bool) -> ContentServices::TextList {
            if (key != "lockpickChance" || lockpickLines < 0)
                return nullptr;
            auto lines = std::make_shared<std::vector<std::string>>();
            for (int32_t i = 0; i < lockpickLines; ++i)
                lines->push_back("line" + std::to_string(i));
            return lines;
        };
        ActivationServices::SetMidScreenText = [this](const std::string& text, float) { midScreen.push_back(text); };
        ActivationServices::ShowMessageBox = [this](const ActivationMessageBox& box) {
            boxes.push_back(box);
            return showBoxes;
        };
        ui.Register();
        entity.Register();
        items.Register();

        StartInput();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        activate = player->AddComponent<PlayerActivate>();
        SceneObject* camera = SceneObject::Create("MainCamera", &player->transform());
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
    }

    ~ActivationFixture() override
    {
        Dice100::SetSource({});
        ResetServices();
    }

    static void ResetServices()
    {
        ActivationServices::Reset();
        ActionServices::Reset();
        ContentServices::Reset();
        DungeonServices::Reset();
        GameRulesServices::Reset();
        MobileServices::Reset();
        QuestServices::Reset();
        PlayerActivate::ResetStatics();
    }

    // A box object at the origin with the components a test adds.
    static SceneObject* Target(const std::string& name)
    {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<BoxCollider>();
        return object;
    }

    static RaycastHit HitOn(SceneObject& object, float distance)
    {
        RaycastHit hit;
        hit.point = object.transform().position();
        hit.distance = distance;
        hit.collider = object.GetComponent<Collider>();
        return hit;
    }

    // Every draw of the dice gives `value` (0 to 99).
    static void DiceGive(int32_t value)
    {
        Dice100::SetSource([value](int32_t, int32_t) { return value; });
    }

    std::map<std::string, std::string> texts;
    // Lines of the "lockpickChance" list; -1 for no list.
    int32_t lockpickLines = 10;
    bool showBoxes = true;
    std::vector<std::string> midScreen;
    std::vector<ActivationMessageBox> boxes;
    FakeActionUI ui;
    FakePlayerEntity entity;
    FakeItemServices items;
    LogCapture log;
    SceneObject* player = nullptr;
    PlayerActivate* activate = nullptr;
};

} // namespace km::fixtures
