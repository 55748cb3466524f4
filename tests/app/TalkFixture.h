/*
 * Brings the demo game to a noon street and gives tests the steps of a talk: find a walker, click
 * on it, then read the open window's topics by caption. The steps build on each other, as Click
 * needs a person from NearestPasserBy and the caption helpers need the window that the click
 * opens.
 */
#pragma once

#include "GameSceneFixture.h"

#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/Collider.h"
#include "player/activation/PlayerActivate.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkManager.h"
#include "text/TextManager.h"
#include "time/WorldTime.h"

#include <algorithm>
#include <string>
#include <vector>

namespace km::fixtures {

// The talk in the demo game: the game started, the world by day, the
// nearest passer-by and a click on a person in Talk mode.
class TalkFixture : public GameSceneFixture
{
protected:
    // This body runs before the base fixture is torn down. Crowd statics and the talk window
    // outlive a single test, so they are dropped here to keep the next one from seeing them.
    ~TalkFixture() override
    {
        PopulationManager::ResetStatics();
        TalkManager::OwnWindow().reset();
    }

    bool ArriveByDay()
    {
        if (!Arrive())
            return false;
        // The clock is stopped and set to noon before the frames run, so they pass by day.
        KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
        KorvanmereCore::Instance()->WorldTime().Now().Hour = 12;
        Frames(180);
        return true;
    }

    // The walker nearest the player.
    static MobilePersonNPC* NearestPasserBy()
    {
        // Stays null when there is no crowd or no active walker, so callers must check. On equal
        // distances the first one found is kept.
        MobilePersonNPC* nearest = nullptr;
        float best = 1e9f;
        const Vector3 at = GameManager::Instance()->PlayerObject()->transform().position();
        if (PopulationManager* crowd = PopulationManager::Current())
            for (const PopulationManager::PoolItem& item : crowd->PopulationPool())
                if (MobilePersonNPC* npc = item.npc.Get(); npc && item.active && npc->sceneObject().activeInHierarchy())
                    {
                        const float d = Vector3::Distance(at, npc->transform().position());
                        if (d < best)
                            best = d, nearest = npc;
                    }
        return nearest;
    }

    // Talk mode and a click on the person from 2 units away.
    static void Click(SceneObject& person)
    {
        PlayerActivate* activate = GameManager::Instance()->PlayerActivate();
        activate->ChangeInteractionMode(PlayerActivateModes::Talk, false);
        // The hit is filled in by hand, with no ray cast: the distance is 2 however far away the
        // person really is.
        RaycastHit hit;
        hit.collider = person.GetComponent<Collider>();
        hit.point = person.transform().position();
        hit.distance = 2.0f;
        activate->ActivateHit(hit);
        Frames(2);
    }

    // A topic without a caption becomes an empty string, so positions here match those in the
    // window's list.
    static std::vector<std::string> Captions(const KorvanmereTalkWindow& window)
    {
        std::vector<std::string> captions;
        for (const TalkManager::ListItemPtr& item : *window.ListCurrentTopics())
            captions.push_back(item->caption.value_or(""));
        return captions;
    }

    // Gives the first match, or -1 when the caption is absent.
    static int32_t IndexOf(const KorvanmereTalkWindow& window, const std::string& caption)
    {
        const std::vector<std::string> captions = Captions(window);
        const auto at = std::find(captions.begin(), captions.end(), caption);
        return at == captions.end() ? -1 : static_cast<int32_t>(at - captions.begin());
    }

    static std::string Internal(const char* key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }
};

} // namespace km::fixtures
