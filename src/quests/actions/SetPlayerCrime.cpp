#include "quests/actions/SetPlayerCrime.h"

#include "quests/actions/ActionLine.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace km {

namespace {

// The crimes by their names, in value order.
constexpr std::array<const char*, 16> crimeNames = {"None",
                                                    "Attempted_Breaking_And_Entering",
                                                    "Trespassing",
                                                    "Breaking_And_Entering",
                                                    "Assault",
                                                    "Murder",
                                                    "Tax_Evasion",
                                                    "Criminal_Conspiracy",
                                                    "Vagrancy",
                                                    "Smuggling",
                                                    "Piracy",
                                                    "High_Treason",
                                                    "Pickpocketing",
                                                    "Theft",
                                                    "Treason",
                                                    "LoanDefault"};

} // namespace

bool SetPlayerCrime::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "crime");
    for (size_t i = 0; i < crimeNames.size(); ++i)
        if (name == crimeNames[i])
        {
            playerCrime = static_cast<Crimes>(i);
            return true;
        }
    throw std::runtime_error(
        fmt::format("SetPlayerCrime: Crime {0} is not a known crime from PlayerEntity.Crimes enum.", name));
}

void SetPlayerCrime::Update(Task& /*caller*/)
{
    if (PlayerEntity* player = PlayerEntity::Current())
        player->SetCrimeCommitted(playerCrime);
    SetComplete();
}

} // namespace km
