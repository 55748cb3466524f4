#pragma once

#include "ui/root/UIWindowType.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace km {

class IUserInterfaceManager;
class IUserInterfaceWindow;

// The values a window is created with, in constructor order: the manager
// as an IUserInterfaceManager*, a previous window as a
// std::shared_ptr<IUserInterfaceWindow>, plain values (bool, int32_t,
// std::string, ...) as themselves. An empty value (or nullptr) stands for
// "none" and fits any pointer parameter.
using UIWindowArgs = std::vector<std::any>;
using UIWindowCreator = std::function<std::shared_ptr<IUserInterfaceWindow>(const UIWindowArgs& args)>;

// No constructor of a window class takes the argument list it was given.
class UIWindowArgumentError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// A window class as the factory knows it: its identity, its name (for
// messages), a creator that picks the first of its constructors accepting
// the arguments, and the test of whether a window is of the class or a
// class derived from it.
struct UIWindowClass
{
    std::type_index identity{typeid(void)};
    std::string name;
    UIWindowCreator create;
    std::function<bool(const IUserInterfaceWindow& window)> isInstance;

    explicit operator bool() const { return static_cast<bool>(create); }
};

// One constructor of a window class, by its parameter types.
template <typename... Parameters>
struct UIWindowConstructor
{
};

// Makes the game's main windows by window type instead of by class, so
// that a mod can put its own class in place of a classic one. A static
// registry from UIWindowType to a window class, holding every type from the
// start in the table order (UIWindowTypeTableOrder); the window subsystems
// register their classes at start-up, mods replace them through
// RegisterCustomUIWindow (which makes the UI root build its persistent
// windows again). Main thread only.
class UIWindowFactory
{
public:
    // A class of the given constructors, tried in order:
    //     UIWindowFactory::ClassOf<KorvanmereRestWindow>("KorvanmereRestWindow",
    //         UIWindowConstructor<IUserInterfaceManager*, bool>{});
    template <typename Window, typename... Constructors>
    static UIWindowClass ClassOf(std::string name, Constructors... constructors);

    // Registers the classic class of a type at start-up (no log, no rebuild).
    // A persistent window of the UI root must be of this class or derived
    // from it (FitsType).
    static void RegisterWindowClass(UIWindowType windowType, UIWindowClass windowClass);
    // A mod's class for a type: logs "RegisterCustomUIWindow: " and the
    // type's name, replaces the entry, and asks the UI root to make its
    // persistent windows again.
    static void RegisterCustomUIWindow(UIWindowType windowType, UIWindowClass windowClass);

    static bool IsRegistered(UIWindowType windowType);
    // The registered class of a type; nullptr when it has none.
    static const UIWindowClass* GetWindowClass(UIWindowType windowType);

    // An instance of the type's class made with (manager), (manager,
    // previous) or the given list. None (with one logged line naming the
    // type) when the type has no class. Throws UIWindowArgumentError, naming
    // the type, the class and the arguments, when no constructor takes them;
    // an exception of the constructor itself reaches the caller.
    static std::shared_ptr<IUserInterfaceWindow> GetInstance(UIWindowType windowType,
                                                            IUserInterfaceManager* uiManager);
    static std::shared_ptr<IUserInterfaceWindow> GetInstance(UIWindowType windowType, IUserInterfaceManager* uiManager,
                                                            std::shared_ptr<IUserInterfaceWindow> previous);
    static std::shared_ptr<IUserInterfaceWindow> GetInstanceWithArgs(UIWindowType windowType,
                                                                    const UIWindowArgs& args);

    // The first type in table order whose class is exactly that class.
    static std::optional<UIWindowType> GetWindowType(std::type_index windowClass);

    // True when the window is of the class first registered for the type
    // (the classic one) or derived from it; true when none was registered.
    static bool FitsType(UIWindowType windowType, const IUserInterfaceWindow& window);

    // "manager, none, bool": how an argument list reads in messages.
    static std::string DescribeArgs(const UIWindowArgs& args);

    // Forgets every registration (used between tests).
    static void Reset();

private:
    template <typename Parameter>
    static bool Accepts(const std::any& value);
    template <typename Parameter>
    static Parameter As(const std::any& value);
    template <typename Window, typename... Parameters, size_t... I>
    static std::shared_ptr<IUserInterfaceWindow> Construct(const UIWindowArgs& args, std::index_sequence<I...>);
    template <typename Window, typename... Parameters>
    static bool TryConstruct(const UIWindowArgs& args, UIWindowConstructor<Parameters...>,
                             std::shared_ptr<IUserInterfaceWindow>& made);
};

// ------------------------------------------------------------ templates

template <typename T>
struct IsSharedPtr : std::false_type
{
};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

template <typename Parameter>
bool UIWindowFactory::Accepts(const std::any& value)
{
    if constexpr (std::is_pointer_v<Parameter> || IsSharedPtr<Parameter>::value)
        if (!value.has_value() || value.type() == typeid(std::nullptr_t))
            return true;
    return value.type() == typeid(Parameter);
}

template <typename Parameter>
Parameter UIWindowFactory::As(const std::any& value)
{
    if constexpr (std::is_pointer_v<Parameter> || IsSharedPtr<Parameter>::value)
        if (!value.has_value() || value.type() == typeid(std::nullptr_t))
            return Parameter{};
    return std::any_cast<Parameter>(value);
}

template <typename Window, typename... Parameters, size_t... I>
std::shared_ptr<IUserInterfaceWindow> UIWindowFactory::Construct(const UIWindowArgs& args, std::index_sequence<I...>)
{
    return std::make_shared<Window>(As<Parameters>(args[I])...);
}

template <typename Window, typename... Parameters>
bool UIWindowFactory::TryConstruct(const UIWindowArgs& args, UIWindowConstructor<Parameters...>,
                                   std::shared_ptr<IUserInterfaceWindow>& made)
{
    if (args.size() != sizeof...(Parameters))
        return false;
    [[maybe_unused]] size_t index = 0;
    const bool accepted = (Accepts<Parameters>(args[index++]) && ...);
    if (!accepted)
        return false;
    made = Construct<Window, Parameters...>(args, std::index_sequence_for<Parameters...>{});
    return true;
}

template <typename Window, typename... Constructors>
UIWindowClass UIWindowFactory::ClassOf(std::string name, Constructors... constructors)
{
    UIWindowClass windowClass;
    windowClass.identity = typeid(Window);
    windowClass.name = name;
    windowClass.create = [name, constructors...](const UIWindowArgs& args) {
        std::shared_ptr<IUserInterfaceWindow> made;
        if (!(TryConstruct<Window>(args, constructors, made) || ...))
            throw UIWindowArgumentError(name + " has no constructor taking (" + DescribeArgs(args) + ")");
        return made;
    };
    windowClass.isInstance = [](const IUserInterfaceWindow& window) {
        return dynamic_cast<const Window*>(&window) != nullptr;
    };
    return windowClass;
}

} // namespace km
