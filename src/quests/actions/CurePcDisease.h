#pragma once

#include "quests/actions/QuestAction.h"
#include "rules/records/Diseases.h"

namespace km {

// "cure marsh_ague" cures the disease of that row of "Quests-Diseases" (an
// unknown name fails the quest's parse); "cure vampirism" and "cure
// lycanthropy" end the player's vampirism or lycanthropy.
class CurePcDisease : public QuestAction<CurePcDisease>
{
public:
    static constexpr const char* className = "CurePcDisease";
    struct SaveData_v1
    {
        Diseases diseaseType = Diseases::None;
        bool isCureVampirism = false;
        bool isCureLycanthropy = false;
    };

    explicit CurePcDisease(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {diseaseType, isCureVampirism, isCureLycanthropy}; }
    void Restore(const SaveData_v1& data)
    {
        diseaseType = data.diseaseType;
        isCureVampirism = data.isCureVampirism;
        isCureLycanthropy = data.isCureLycanthropy;
    }

    Diseases DiseaseType() const { return diseaseType; }
    bool IsCureVampirism() const { return isCureVampirism; }
    bool IsCureLycanthropy() const { return isCureLycanthropy; }

private:
    Diseases diseaseType = Diseases::None;
    bool isCureVampirism = false;
    bool isCureLycanthropy = false;
};

} // namespace km
