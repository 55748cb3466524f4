/*
 * Maps each window type to the class that makes its windows, so that another class can take the
 * place of the one registered first. Entries() holds one row per type, registration fills the
 * rows, and the GetInstance overloads pack their arguments into std::any values for the registered
 * class to build from. Each row also remembers the test of its first class, which replacements
 * leave alone and FitsType uses.
 */
#include "ui/root/UIWindowFactory.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>

namespace km {

namespace {

// Both current and classic are empty until a class is registered. RegisterCustomUIWindow changes
// only current.
struct Entry
{
    UIWindowType type;
    UIWindowClass current;
    // The test of the class first registered for the type: the class the
    // UI root's persistent window of that type is held as.
    std::function<bool(const IUserInterfaceWindow&)> classic;
};

// Every type, in table order, from the first use on.
std::vector<Entry>& Entries()
{
    // The lambda runs once, on the first call, so the table is ready even for code that registers
    // during static initialisation. Rows are not added or removed afterwards, which keeps the
    // pointers from Find valid.
    static std::vector<Entry> entries = [] {
        std::vector<Entry> made;
        for (UIWindowType type : UIWindowTypeTableOrder())
            made.push_back({type, {}, {}});
        return made;
    }();
    return entries;
}

Entry* Find(UIWindowType type)
{
    for (Entry& entry : Entries())
        if (entry.type == type)
            return &entry;
    return nullptr;
}

std::string Demangled(const std::type_info& type)
{
    // __cxa_demangle returns memory from malloc, so it is copied into a string and then freed with
    // std::free. On failure the pointer is null, which free accepts, and the raw type name is
    // used.
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// std::any matches exact types only: a window stored as a shared_ptr to its own class is not seen
// as "window" and falls through to its demangled type name.
std::string Describe(const std::any& value)
{
    if (!value.has_value() || value.type() == typeid(std::nullptr_t))
        return "none";
    if (value.type() == typeid(IUserInterfaceManager*))
        return std::any_cast<IUserInterfaceManager*>(value) ? "manager" : "none";
    if (value.type() == typeid(std::shared_ptr<IUserInterfaceWindow>))
        return std::any_cast<std::shared_ptr<IUserInterfaceWindow>>(value) ? "window" : "none";
    if (value.type() == typeid(bool))
        return "bool";
    if (value.type() == typeid(int32_t))
        return "int";
    if (value.type() == typeid(std::string))
        return "string";
    return Demangled(value.type());
}

} // namespace

void UIWindowFactory::RegisterWindowClass(UIWindowType windowType, UIWindowClass windowClass)
{
    Entry* entry = Find(windowType);
    if (!entry)
    {
        Log::Error(fmt::format("UIWindowFactory: {0} is no window type; nothing registered.", UIWindowTypeName(windowType)));
        return;
    }
    // Copied before windowClass is moved from below, and only the first time. Registering A and
    // then B for one type leaves classic testing for A while current makes B.
    if (!entry->classic)
        entry->classic = windowClass.isInstance;
    entry->current = std::move(windowClass);
}

void UIWindowFactory::RegisterCustomUIWindow(UIWindowType windowType, UIWindowClass windowClass)
{
    KorvanmereCore::LogMessage("RegisterCustomUIWindow: " + std::string(UIWindowTypeName(windowType)), true);
    Entry* entry = Find(windowType);
    if (!entry)
    {
        Log::Error(fmt::format("UIWindowFactory: {0} is no window type; nothing registered.", UIWindowTypeName(windowType)));
        return;
    }
    entry->current = std::move(windowClass);
    // Comes after the new class is stored, because windows made again before that would still be
    // of the old class.
    KorvanmereUI::Instance()->ReinstantiatePersistentWindowInstances();
}

bool UIWindowFactory::IsRegistered(UIWindowType windowType) { return GetWindowClass(windowType) != nullptr; }

const UIWindowClass* UIWindowFactory::GetWindowClass(UIWindowType windowType)
{
    const Entry* entry = Find(windowType);
    // The pointer leads into the table itself, so a later registration or Reset changes what it
    // shows.
    return entry && entry->current ? &entry->current : nullptr;
}

std::shared_ptr<IUserInterfaceWindow> UIWindowFactory::GetInstance(UIWindowType windowType,
                                                                  IUserInterfaceManager* uiManager)
{
    return GetInstanceWithArgs(windowType, {std::any(uiManager)});
}

std::shared_ptr<IUserInterfaceWindow> UIWindowFactory::GetInstance(UIWindowType windowType,
                                                                  IUserInterfaceManager* uiManager,
                                                                  std::shared_ptr<IUserInterfaceWindow> previous)
{
    return GetInstanceWithArgs(windowType, {std::any(uiManager), std::any(std::move(previous))});
}

std::shared_ptr<IUserInterfaceWindow> UIWindowFactory::GetInstanceWithArgs(UIWindowType windowType,
                                                                          const UIWindowArgs& args)
{
    const UIWindowClass* windowClass = GetWindowClass(windowType);
    // An unregistered type gives a warning and null, while arguments that fit no constructor
    // throw, so callers have two kinds of failure to handle.
    if (!windowClass)
    {
        Log::Warning(fmt::format("UIWindowFactory: no window class is registered for {0}.", UIWindowTypeName(windowType)));
        return nullptr;
    }
    try
    {
        return windowClass->create(args);
    }
    catch (const UIWindowArgumentError& error)
    {
        // Thrown again as the same type with the window type's name added. Other exceptions from
        // the constructor pass through unchanged.
        throw UIWindowArgumentError(fmt::format("Cannot make a {0} window: {1}", UIWindowTypeName(windowType), error.what()));
    }
}

std::optional<UIWindowType> UIWindowFactory::GetWindowType(std::type_index windowClass)
{
    // Only current classes are compared, so a class that was replaced is no longer found. If one
    // class serves two types, the first in table order is returned.
    for (const Entry& entry : Entries())
        if (entry.current && entry.current.identity == windowClass)
            return entry.type;
    return std::nullopt;
}

bool UIWindowFactory::FitsType(UIWindowType windowType, const IUserInterfaceWindow& window)
{
    const Entry* entry = Find(windowType);
    // An unknown type, or one without a first class, accepts any window, as there is nothing to
    // test against.
    return !entry || !entry->classic || entry->classic(window);
}

std::string UIWindowFactory::DescribeArgs(const UIWindowArgs& args)
{
    std::string text;
    for (const std::any& value : args)
        text += (text.empty() ? "" : ", ") + Describe(value);
    return text;
}

void UIWindowFactory::Reset()
{
    // The rows stay and only their contents are cleared, because the static table is built just
    // once. With classic empty, the next RegisterWindowClass sets it anew.
    for (Entry& entry : Entries())
    {
        entry.current = {};
        entry.classic = nullptr;
    }
}

} // namespace km
