/*
 * Defines the two skill lists of this guild. The first is counted by the shared rules for joining
 * and rank; the second, for training, adds Critical Strike, Jumping, Running and Swimming.
 */
#include "social/guilds/FightersGuild.h"

namespace km {

using S = KMCareer::Skills;

const IGuild::SkillList FightersGuild::guildSkills{S::Archery,  S::Axe,    S::BluntWeapon, S::Giantish,
                                                  S::LongBlade, S::Orcish, S::ShortBlade};
const IGuild::SkillList FightersGuild::trainingSkills{S::Archery,   S::Axe,     S::BluntWeapon, S::CriticalStrike,
                                                     S::Giantish,  S::Jumping, S::LongBlade,   S::Orcish,
                                                     S::Running,   S::ShortBlade, S::Swimming};

} // namespace km
