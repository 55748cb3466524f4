/*
 * Connects the spell windows and services to the UI by filling in registries and callbacks that
 * other code calls later. Nothing is opened or created here: window classes are registered by type
 * with the constructor signatures they offer, and the callbacks do their work when called. The
 * lambdas capture nothing, so they depend on no object's lifetime.
 */
#include "windows/services/spells/SpellsRegistration.h"

#include "ui/hud/HUDServices.h"
#include "ui/root/ISpellIconCollection.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/services/spells/KorvanmereEffectSettingsEditorWindow.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"
#include "windows/services/spells/KorvanmereSpellMakerWindow.h"
#include "windows/services/spells/SpellIconCollection.h"
#include "windows/services/spells/SpellIconPickerWindow.h"
#include "windows/services/spells/SpellbookItem.h"

namespace km {

void SpellsRegistration::RegisterWithGame()
{
    using Manager = IUserInterfaceManager*;
    using Previous = std::shared_ptr<IUserInterfaceWindow>;
    // The spell book offers two signatures, one with an extra bool, while the other three windows
    // take just the manager and the previous window. Each listed signature must match a real
    // constructor of its class.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::SpellBook,
        UIWindowFactory::ClassOf<KorvanmereSpellBookWindow>("KorvanmereSpellBookWindow",
                                                            UIWindowConstructor<Manager, Previous, bool>{},
                                                            UIWindowConstructor<Manager, Previous>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::SpellMaker,
        UIWindowFactory::ClassOf<KorvanmereSpellMakerWindow>("KorvanmereSpellMakerWindow",
                                                             UIWindowConstructor<Manager, Previous>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::EffectSettingsEditor,
        UIWindowFactory::ClassOf<KorvanmereEffectSettingsEditorWindow>("KorvanmereEffectSettingsEditorWindow",
                                                                       UIWindowConstructor<Manager, Previous>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::SpellIconPicker,
        UIWindowFactory::ClassOf<SpellIconPickerWindow>("SpellIconPickerWindow",
                                                        UIWindowConstructor<Manager, Previous>{}));

    UIServices::CreateSpellIconCollection = [] { return std::make_shared<SpellIconCollection>(); };
    UIServices::PlayerHasSpellbook = [] { return SpellbookItem::PlayerCarriesOne(); };
    // The collection is fetched on each call instead of being captured, so the HUD follows
    // whichever one the UI root currently holds, and gets a null texture while there is none.
    HUDServices::GetSpellIcon = [](const SpellIcon& icon) -> std::shared_ptr<Texture2D> {
        ISpellIconCollection* icons = KorvanmereUI::SpellIconCollection();
        return icons ? icons->GetSpellIcon(icon) : nullptr;
    };
}

} // namespace km
