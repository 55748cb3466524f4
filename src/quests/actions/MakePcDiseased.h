#pragma once

#include "quests/actions/QuestAction.h"
#include "rules/records/Diseases.h"

namespace km {

// "make pc ill with marsh_ague": the player catches the disease of that
// row of "Quests-Diseases", with no saving throw. An unknown name fails
// the quest's parse.
class MakePcDiseased : public QuestAction<MakePcDiseased>
{
public:
    static constexpr const char* className = "MakePcDiseased";
    struct SaveData_v1
    {
        Diseases diseaseType = Diseases::None;
    };

    explicit MakePcDiseased(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {diseaseType}; }
    void Restore(const SaveData_v1& data) { diseaseType = data.diseaseType; }

    Diseases DiseaseType() const { return diseaseType; }

private:
    Diseases diseaseType = Diseases::None;
};

} // namespace km
