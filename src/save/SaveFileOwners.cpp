/*
 * Keeps one list, for the whole process, of the objects that save and load each text file, with
 * the file name as the key. Registering, looking up and resetting work on the same function-local
 * vector, without a lock, and callers of All see its current contents by reference.
 */
#include "save/SaveFileOwners.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

std::vector<SaveFileOwner>& Owners()
{
    static std::vector<SaveFileOwner> owners;
    return owners;
}

} // namespace

void SaveFileOwner::ReportFailure(bool saving, const std::string& reason) const
{
    if (reportFailure)
        reportFailure(saving, reason);
    else
        Log::Message(fmt::format("Failed to {0} {1}. Message: {2}", saving ? "save" : "load", LogName(), reason));
}

void SaveFileOwners::Register(SaveFileOwner owner)
{
    std::vector<SaveFileOwner>& owners = Owners();
    const auto it = std::find_if(owners.begin(), owners.end(),
                                 [&](const SaveFileOwner& known) { return known.fileName == owner.fileName; });
    if (it != owners.end())
        *it = std::move(owner);
    else
        owners.push_back(std::move(owner));
}

const std::vector<SaveFileOwner>& SaveFileOwners::All() { return Owners(); }

// Null when nobody registered the name. The pointer leads into the shared vector, so a later
// Register that makes it grow, or a Reset, leaves it dangling: use it at once and don't store it.
const SaveFileOwner* SaveFileOwners::Find(const std::string& fileName)
{
    for (const SaveFileOwner& owner : Owners())
        if (owner.fileName == fileName)
            return &owner;
    return nullptr;
}

SaveFileOwner SaveFileOwners::Automap(std::function<std::optional<std::string>()> save,
                                      std::function<std::function<void()>(const std::string& text)> read)
{
    SaveFileOwner owner{"AutomapData.txt", SaveFileOwner::Phase::AfterPlace, std::move(save), std::move(read)};
    owner.optional = true;
    owner.logName = "automap state";
    return owner;
}

void SaveFileOwners::Reset() { Owners().clear(); }

} // namespace km
