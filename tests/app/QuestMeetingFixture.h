#pragma once

#include "MessageBoxText.h"
#include "TransitionsFixture.h"

#include "engine/render/Camera.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km::fixtures {

// A quest's meeting in a building of Harrowgate, by the keys: the boxes
// read and closed with Return, the walk down the street and in at the
// place's door, the quest person waiting there, and a click on what the
// player steps up to and looks at.
class QuestMeetingFixture : public TransitionsFixture
{
protected:
    // --- boxes ---
    static KorvanmereMessageBox* TopBox() { return dynamic_cast<KorvanmereMessageBox*>(Top()); }
    // Return closes the box on top, as the player closes it.
    static void PressReturn()
    {
        Input::ReportKey(KeyCode::Return, true);
        Frames(1);
        Input::ReportKey(KeyCode::Return, false);
        Frames(2);
    }
    // Runs `frames` frames, reading (and closing) every box that comes;
    // answers their texts in the order they came.
    static std::vector<std::string> ReadBoxes(int32_t frames)
    {
        std::vector<std::string> read;
        for (int32_t i = 0; i < frames; ++i)
        {
            if (KorvanmereMessageBox* box = TopBox(); box && box->Buttons().empty())
            {
                read.push_back(TextOf(*box));
                PressReturn();
                continue;
            }
            Frames(1);
        }
        return read;
    }
    // Runs frames (at most ten seconds), closing other boxes, until a
    // question whose text holds `words` is on top; nullptr when none comes.
    static std::shared_ptr<KorvanmereMessageBox> QuestionSaying(const std::string& words)
    {
        for (int32_t i = 0; i < 600; ++i)
        {
            if (KorvanmereMessageBox* box = TopBox())
            {
                if (TextOf(*box).find(words) != std::string::npos)
                    return TopAs<KorvanmereMessageBox>();
                PressReturn();
            }
            Frames(1);
        }
        return nullptr;
    }

    // --- the meeting ---
    // The person's object in the scene, waiting (at most five seconds of
    // frames) until it stands shown; nullptr when it never does.
    static SceneObject* QuestPersonShown(const Person& person)
    {
        const std::string name = "Quest NPC [" + person.DisplayName() + "]";
        SceneObject* object = nullptr;
        for (int32_t i = 0; i < 300; ++i)
        {
            object = SceneObject::Find(name);
            if (object && object->activeInHierarchy())
                return object;
            Frames(1);
        }
        return nullptr;
    }

    // Walks down the street to the door of the place's building and enters
    // it with the activate key; false when the player is not inside it.
    bool WalkInto(const Place& place)
    {
        const int32_t key = place.Site().buildingKey;
        const std::optional<StreetDoor> door =
            FirstStreetDoor([key](const BuildingSummary& summary) { return summary.buildingKey == key; });
        if (!door)
            return false;
        StandOutFrom(*door, 6.0f);
        if (!WalkUntilStopped())
            return false;
        PressActivate();
        ReadBoxes(3); // the building's greeting
        for (int32_t i = 0; i < 120 && UIServices::IsFadeInProgress(); ++i)
            Frames(1);
        return enterExit->WorldContext() == WorldContext::Interior &&
               enterExit->BuildingDiscoveryData().buildingKey == key;
    }

    // Steps up to the object, looks at it and presses the activate key.
    static void ActivateFacing(SceneObject& target)
    {
        StepUpTo(target, 1.5f);
        const Vector3 eye = Camera::main()->transform().position();
        GameManager::Instance()->PlayerMouseLook()->SetFacing((target.transform().position() - eye).normalized());
        Frames(2);
        PressActivate();
    }
};

} // namespace km::fixtures
