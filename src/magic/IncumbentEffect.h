#pragma once

#include "magic/BaseEntityEffect.h"

namespace km {

// An effect that keeps one live instance per kind and bundle type on its
// entity: a newcomer of like kind hands its rounds or points to the live
// incumbent and is dropped; one that finds none becomes the incumbent.
// The effect manager attaches the newcomer (AttachHost) after its chance
// test, so a failed cast adds nothing. Main thread only.
class IncumbentEffect : public BaseEntityEffect
{
public:
    bool IsIncumbent() const { return isIncumbent; }

    // Looks for a live incumbent of like kind in bundles of this effect's
    // bundle type: hands it this newcomer's state and answers true (merged),
    // or becomes the incumbent and answers false.
    bool AttachHost();
    // The base resume, then the saved incumbent role; no host is searched.
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;

    // Called on the live incumbent with the newcomer.
    virtual bool IsLikeKind(const IncumbentEffect& other) const = 0;
    // Called on the newcomer with the incumbent found.
    virtual void AddState(IncumbentEffect& incumbent) = 0;

protected:
    virtual void BecomeIncumbent() {}
    void ResignAsIncumbent() { isIncumbent = false; }
    // An effect that refuses to start (a disease on an enemy) never becomes
    // the incumbent: AttachHost answers as for a merge, so the assignment
    // drops it without handing any state over.
    void DeclineStart() { startDeclined = true; }

private:
    IncumbentEffect* FindIncumbent() const;

    bool isIncumbent = false;
    bool startDeclined = false;
};

} // namespace km
