/*
 * Ties the service popups' window types to the classes that implement them, and points clicks on
 * static NPCs at StaticNPCClickRouting. Each registration pairs a UIWindowType with a class, its
 * name and the parameter types of its constructor, so other code can ask UIWindowFactory for a
 * window by type without including its header.
 */
#include "windows/services/popups/PopupsRegistration.h"

#include "player/activation/ActivationServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/services/popups/KorvanmereGuildServiceCureDisease.h"
#include "windows/services/popups/KorvanmereGuildServiceDonation.h"
#include "windows/services/popups/KorvanmereGuildServicePopupWindow.h"
#include "windows/services/popups/KorvanmereGuildServiceTraining.h"
#include "windows/services/popups/KorvanmereMerchantRepairPopupWindow.h"
#include "windows/services/popups/KorvanmereMerchantServicePopupWindow.h"
#include "windows/services/popups/KorvanmereQuestOfferWindow.h"
#include "windows/services/popups/KorvanmereTavernWindow.h"
#include "windows/services/popups/KorvanmereVoraiSummonedWindow.h"
#include "windows/services/popups/KorvanmereWitchesCovenPopupWindow.h"
#include "windows/services/popups/StaticNPCClickRouting.h"

namespace km {

// Has to run before one of these types is asked of the factory. The type lists repeat the
// constructors' parameters, so a changed constructor needs its list changed here as well.
void PopupsRegistration::RegisterWithGame()
{
    using Manager = IUserInterfaceManager*;
    using Guilds = KorvanmereGuildServicePopupWindow::GuildGroups;
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::GuildServicePopup,
        UIWindowFactory::ClassOf<KorvanmereGuildServicePopupWindow>(
            "KorvanmereGuildServicePopupWindow", UIWindowConstructor<Manager, StaticNPC*, Guilds, int32_t>{}));
    // The guild is passed as a pointer to the IGuild interface, so the same window class can serve
    // different guilds.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::GuildServiceTraining,
        UIWindowFactory::ClassOf<KorvanmereGuildServiceTraining>(
            "KorvanmereGuildServiceTraining", UIWindowConstructor<Manager, GuildNpcServices, IGuild*>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::GuildServiceDonation,
        UIWindowFactory::ClassOf<KorvanmereGuildServiceDonation>("KorvanmereGuildServiceDonation",
                                                                 UIWindowConstructor<Manager, int32_t>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::GuildServiceCureDisease,
        UIWindowFactory::ClassOf<KorvanmereGuildServiceCureDisease>(
            "KorvanmereGuildServiceCureDisease", UIWindowConstructor<Manager, int32_t, IGuild*>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::MerchantRepairPopup,
        UIWindowFactory::ClassOf<KorvanmereMerchantRepairPopupWindow>("KorvanmereMerchantRepairPopupWindow",
                                                                      UIWindowConstructor<Manager, StaticNPC*>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::MerchantServicePopup,
        UIWindowFactory::ClassOf<KorvanmereMerchantServicePopupWindow>(
            "KorvanmereMerchantServicePopupWindow",
            UIWindowConstructor<Manager, StaticNPC*, KorvanmereMerchantServicePopupWindow::Services>{}));
    // The tavern window derives from enable_shared_from_this, so it must be owned by a shared_ptr
    // before it can hand out a pointer to itself.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Tavern,
        UIWindowFactory::ClassOf<KorvanmereTavernWindow>("KorvanmereTavernWindow",
                                                         UIWindowConstructor<Manager, StaticNPC*>{}));
    // This one takes the NPC's data by value instead of a StaticNPC pointer, so the offer does not
    // depend on the NPC object staying alive for that data.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::QuestOffer,
        UIWindowFactory::ClassOf<KorvanmereQuestOfferWindow>(
            "KorvanmereQuestOfferWindow",
            UIWindowConstructor<Manager, StaticNPC::NPCData, FactionFile::SocialGroups, bool>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::WitchesCovenPopup,
        UIWindowFactory::ClassOf<KorvanmereWitchesCovenPopupWindow>("KorvanmereWitchesCovenPopupWindow",
                                                                    UIWindowConstructor<Manager, StaticNPC*>{}));
    using Vorai = KorvanmereVoraiSummonedWindow::VoraiData;
    // Two constructors share one type: manager, vorai and quest carrier for a first summoning, or
    // manager, vorai, text id and macro context for a vorai that only speaks. The carrier is a
    // shared_ptr around the unique_ptr because a unique_ptr alone cannot be copied. The macro
    // context is a raw pointer, so its owner must outlive the window, which is what KeepAlive is
    // for.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::VoraiSummoned,
        UIWindowFactory::ClassOf<KorvanmereVoraiSummonedWindow>(
            "KorvanmereVoraiSummonedWindow",
            UIWindowConstructor<Manager, Vorai, KorvanmereVoraiSummonedWindow::QuestCarrier>{},
            UIWindowConstructor<Manager, Vorai, int32_t, IMacroContextProvider*>{}));
    // This sets a static hook, so it replaces whatever routing was there before; the routing's
    // result goes back to the caller unchanged.
    ActivationServices::ClickStaticNPC = [](IActivatedPerson& person) {
        return StaticNPCClickRouting::ClickStaticNPC(person);
    };
}

} // namespace km
