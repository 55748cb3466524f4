/*
 * Exercises the static window factory: registering a class for a window type, naming the type from
 * a C++ type, choosing a constructor from the arguments, and letting a mod's class take over an
 * entry. Two small window classes store what their constructors were given, so a test learns which
 * constructor ran by reading their fields. Rest and Service wrap these into class descriptions,
 * which a test registers before it asks for instances. Arguments travel as std::any, so the type
 * held inside takes part in the match.
 */
#include "../UIFixture.h"

#include "fixtures/LogCapture.h"

#include <typeindex>

namespace km {
namespace {

using PreviousWindow = std::shared_ptr<IUserInterfaceWindow>;

// A window that keeps what it was made with.
class RestWindow : public UserInterfaceWindow
{
public:
    RestWindow(IUserInterfaceManager* manager, bool ignoreAllocatedBed)
        : UserInterfaceWindow(manager), ignoreBed(ignoreAllocatedBed)
    {
    }
    bool ignoreBed;
};

class ServiceWindow : public UserInterfaceWindow
{
public:
    explicit ServiceWindow(IUserInterfaceManager* manager) : UserInterfaceWindow(manager) {}
    // Sets withPrevious even when the previous window is null, so the flag tells which constructor
    // ran, not whether a window was passed.
    ServiceWindow(IUserInterfaceManager* manager, PreviousWindow previousWindow)
        : UserInterfaceWindow(manager), previous(std::move(previousWindow)), withPrevious(true)
    {
    }
    PreviousWindow previous;
    bool withPrevious = false;
};

UIWindowClass Rest()
{
    return UIWindowFactory::ClassOf<RestWindow>("RestWindow", UIWindowConstructor<IUserInterfaceManager*, bool>{});
}

UIWindowClass Service()
{
    // Two signatures are offered, the manager alone or the manager with a previous window, so the
    // number of arguments decides between them.
    return UIWindowFactory::ClassOf<ServiceWindow>("ServiceWindow", UIWindowConstructor<IUserInterfaceManager*>{},
                                                   UIWindowConstructor<IUserInterfaceManager*, PreviousWindow>{});
}

class UIWindowFactoryTest : public fixtures::UIFixture
{
protected:
    UserInterfaceManager manager;
    // The manager as windows take it.
    std::any Manager() { return std::any(static_cast<IUserInterfaceManager*>(&manager)); }
};

TEST_F(UIWindowFactoryTest, TheFirstTypeInTableOrderNamesAClassRegisteredTwice)
{
    // The table lists the guild services (39 to 41) right after the guild
    // popup (10), before the inventory (11): order, not value, decides.
    UIWindowFactory::RegisterWindowClass(UIWindowType::Inventory, Service());
    // Registered after the inventory on purpose: if registration order or the lowest value
    // decided, the lookup below would give Inventory (11) instead of this type (39 to 41).
    UIWindowFactory::RegisterWindowClass(UIWindowType::GuildServiceCureDisease, Service());
    UIWindowFactory::RegisterWindowClass(UIWindowType::Trade, Service());
    EXPECT_EQ(UIWindowFactory::GetWindowType(typeid(ServiceWindow)), UIWindowType::GuildServiceCureDisease);
    // A class that no entry uses gives an empty optional, not some default type.
    EXPECT_EQ(UIWindowFactory::GetWindowType(typeid(RestWindow)), std::nullopt);
    UIWindowFactory::RegisterWindowClass(UIWindowType::Rest, Rest());
    EXPECT_EQ(UIWindowFactory::GetWindowType(typeid(RestWindow)), UIWindowType::Rest);
}

TEST_F(UIWindowFactoryTest, AConstructorIsChosenByTheArgumentsAndNoneFitsAnyPointer)
{
    UIWindowFactory::RegisterWindowClass(UIWindowType::Rest, Rest());
    UIWindowFactory::RegisterWindowClass(UIWindowType::Inventory, Service());

    auto rest = UIWindowFactory::GetInstanceWithArgs(UIWindowType::Rest, {Manager(), std::any(true)});
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(static_cast<RestWindow*>(rest.get())->ignoreBed);
    EXPECT_EQ(rest->Value()->UIManager(), &manager);

    auto alone = UIWindowFactory::GetInstance(UIWindowType::Inventory, &manager);
    auto withNone = UIWindowFactory::GetInstance(UIWindowType::Inventory, &manager, nullptr);
    // An empty std::any takes the place of a null previous window. It still counts as an argument,
    // so the two-argument constructor is chosen, just as with the nullptr above.
    auto withEmpty = UIWindowFactory::GetInstanceWithArgs(UIWindowType::Inventory, {Manager(), std::any()});
    EXPECT_FALSE(static_cast<ServiceWindow*>(alone.get())->withPrevious);
    EXPECT_TRUE(static_cast<ServiceWindow*>(withNone.get())->withPrevious);
    EXPECT_TRUE(static_cast<ServiceWindow*>(withEmpty.get())->withPrevious);
    auto chained = UIWindowFactory::GetInstance(UIWindowType::Inventory, &manager, alone);
    EXPECT_EQ(static_cast<ServiceWindow*>(chained.get())->previous, alone);

    // The rest window has no constructor taking the manager alone.
    try
    {
        UIWindowFactory::GetInstance(UIWindowType::Rest, &manager);
        // Reached only when no exception was thrown; without it, a call that wrongly succeeded
        // would pass unnoticed.
        ADD_FAILURE() << "the rest window was made from the manager alone";
    }
    catch (const UIWindowArgumentError& error)
    {
        EXPECT_STREQ(error.what(), "Cannot make a Rest window: RestWindow has no constructor taking (manager)");
    }
    // The any holds an int here. An int converts to bool in plain C++, but the match goes by the
    // held type, so 1 is refused where true was accepted.
    EXPECT_THROW(UIWindowFactory::GetInstanceWithArgs(UIWindowType::Rest, {Manager(), std::any(1)}),
                 UIWindowArgumentError);
}

TEST_F(UIWindowFactoryTest, ATypeWithoutAClassGivesNoneWithOneLine)
{
    fixtures::LogCapture logs;
    EXPECT_EQ(UIWindowFactory::GetInstance(UIWindowType::Tavern, &manager), nullptr);
    // Stops the test when the count is wrong, because the next line reads entry 0.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].message, "UIWindowFactory: no window class is registered for Tavern.");
    EXPECT_FALSE(UIWindowFactory::IsRegistered(UIWindowType::Tavern));
}

TEST_F(UIWindowFactoryTest, AModsClassReplacesTheEntryAndTheRootRemakesItsWindows)
{
    UIWindowFactory::RegisterWindowClass(UIWindowType::Inventory, Service());
    KorvanmereUI* ui = MakeUI();
    Frame();
    // Nothing may be pending before the swap; only then does the true below show that the custom
    // registration caused it.
    EXPECT_FALSE(ui->PersistentWindowsPending());
    fixtures::LogCapture logs;
    UIWindowFactory::RegisterCustomUIWindow(UIWindowType::Inventory, Rest());
    EXPECT_TRUE(logs.Contains("RegisterCustomUIWindow: Inventory"));
    EXPECT_TRUE(ui->PersistentWindowsPending());
    EXPECT_EQ(UIWindowFactory::GetWindowClass(UIWindowType::Inventory)->name, "RestWindow");
    // The classic class still decides what fits the persistent field.
    const RestWindow rest(&manager, false);
    const ServiceWindow service(&manager);
    // The entry's current name is RestWindow by now, yet the fit is still judged against
    // ServiceWindow, which RegisterWindowClass put there first.
    EXPECT_FALSE(UIWindowFactory::FitsType(UIWindowType::Inventory, rest));
    EXPECT_TRUE(UIWindowFactory::FitsType(UIWindowType::Inventory, service));
}

} // namespace
} // namespace km
