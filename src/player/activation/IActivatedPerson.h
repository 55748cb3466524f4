#pragma once

#include <cstdint>
#include <string>

namespace km {

// A person that the player can click, as player activation sees it: a
// component of the people's subsystems (placed people, wandering
// townspeople, enemies) implements this on the person's object. Every
// member has a default for what a kind of person does not have.
class IActivatedPerson
{
public:
    enum class Kinds : int32_t
    {
        // Placed in a building or dungeon by its block or by a quest.
        Placed = 0,
        // A wandering townsperson.
        Townsperson = 1,
        // An enemy (a monster, or a person of a class).
        Enemy = 2,
    };

    virtual ~IActivatedPerson() = default;

    virtual Kinds ActivationKind() const = 0;
    // The name shown in Info mode (placed people).
    virtual std::string DisplayName() const { return {}; }
    // The enemy's record number (enemies); its localized name names it.
    virtual int32_t EnemyId() const { return -1; }
    // An enemy of a class: a person whose pocket can be picked.
    virtual bool IsClassEnemy() const { return false; }
    // A placed person that carries a text action, which answers the click.
    virtual bool HasTextAction() const { return false; }

    // Remembered for good: each person can be pickpocketed once.
    virtual bool PickpocketByPlayerAttempted() const = 0;
    virtual void SetPickpocketByPlayerAttempted(bool attempted) = 0;

    // --- enemies caught at it ---
    // The enemy's motor is hostile already.
    virtual bool IsHostile() const { return false; }
    // Makes every enemy hostile (when this one was not yet), then this one
    // turns against the player.
    virtual void MakeHostileToPlayer(bool makeAllHostile) { (void)makeAllHostile; }
};

} // namespace km
