/*
 * Sets up what the spell window tests share: pictures, message texts, two registered effects, the
 * windows themselves and a player. The constructor builds this for each test, and the helpers then
 * make entries and spells, compute expected costs and read back message boxes, spell names and
 * played sounds. Two global hooks are involved, one for effect templates and one for sound clips;
 * the first is cleared and the second restored in the destructor, since both can refer to the
 * fixture.
 */
#pragma once

#include "SpellIconsFixture.h"

#include "fixtures/tables/SpellsWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "magic/BaseEntityEffect.h"
#include "sound/SoundClips.h"
#include "sound/SoundServices.h"
#include "sound/SoundSourceFixture.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/formulas/CombatServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemBuilder.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/services/spells/SpellsRegistration.h"

#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// A destruction effect with a magnitude ("Bolt" / "Ember", classic key 60:0)
// and a restoration effect with a duration ("Ward" / "", classic key 61:0),
// both at the spell maker; their costs grow with their settings.
class BoltTestEffect : public EntityEffect<BoltTestEffect>
{
public:
    // Shared by the properties and the tests, so a lookup in the broker and the expected key
    // cannot drift apart.
    static constexpr const char* EffectKey = "Test-Bolt";
    std::string GroupName() const override { return "Bolt"; }
    std::string SubGroupName() const override { return "Ember"; }
    std::vector<TextFile::Token> SpellBookDescription() const override
    {
        return {TextFile::Token(TextFile::Formatting::Text, "A bolt of fire", 0, 0)};
    }
    std::vector<TextFile::Token> SpellMakerDescription() const override { return SpellBookDescription(); }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.ClassicKey = MakeClassicKey(60, 0);
        properties.SupportMagnitude = true;
        // Everything but the caster, the opposite of Ward below: a spell holding both effects has
        // no target left, which the maker's target test relies on.
        properties.AllowedTargets = static_cast<TargetTypes>(EntityEffectBroker::TargetFlags_Other);
        properties.AllowedElements = static_cast<ElementTypes>(EntityEffectBroker::ElementFlags_All);
        properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker;
        properties.MagicSkill = KMCareer::MagicSkills::Destruction;
        properties.MagnitudeCosts = EffectCosts{8, 2, 10, 4};
    }
};

class WardTestEffect : public EntityEffect<WardTestEffect>
{
public:
    static constexpr const char* EffectKey = "Test-Ward";
    // No sub-group name is overridden here, and the maker goes from the group's row straight to
    // the editor.
    std::string GroupName() const override { return "Ward"; }
    std::vector<TextFile::Token> SpellMakerDescription() const override
    {
        return {TextFile::Token(TextFile::Formatting::Text, "A ward", 0, 0)};
    }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.ClassicKey = MakeClassicKey(61, 0);
        properties.SupportDuration = true;
        // One target and one element, so that a spell left with Ward alone forces the maker's
        // selections to these values.
        properties.AllowedTargets = TargetTypes::CasterOnly;
        properties.AllowedElements = ElementTypes::Magic;
        properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker;
        properties.MagicSkill = KMCareer::MagicSkills::Restoration;
        properties.DurationCosts = EffectCosts{4, 1, 6, 2};
    }
};

// The spell windows' pictures and texts over the icons' fixture, an effect
// broker with the two test effects (costs through the rules' hook), the
// spell windows registered as the game registers them, and a player with
// 200 magicka who carries no spellbook until given one.
class SpellWindowsFixture : public SpellIconsFixture
{
protected:
    SpellWindowsFixture()
    {
        WritePicture("SPBK00I0.IMG", 259, 164, 30);
        WritePicture("SPBK01I0.IMG", 259, 164, 31);
        WritePicture("INFO01I0.IMG", 320, 200, 32);
        WritePicture("MASK01I0.IMG", 40, 80, 33);
        WritePicture("MASK05I0.IMG", 320, 200, 34);
        WritePicker();
        broker = MagicRegistration::AddBroker();
        broker->StartUp();
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<BoltTestEffect>());
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<WardTestEffect>());
        // The rules find a template by its key through this hook, which reaches the broker by way
        // of the fixture. It must not outlive the fixture, so the destructor clears it.
        CombatServices::GetEffectTemplate = [this](const std::string& key) -> IEntityEffect* {
            return broker->GetEffectTemplate(key);
        };
        SpellsRegistration::RegisterWithGame();
        player->SetMaxMagicka(200);
        player->SetCurrentMagicka(200);
        TextRscWriter text;
        // The ids are those the windows ask for, and the texts differ from one another so that a
        // test can tell from the box which message was chosen.
        const std::pair<uint16_t, const char*> records[] = {
            {260, "A bargain at %a."},       {261, "Yours for %a."},           {262, "That will be %a."},
            {454, "You cannot afford it."},   {1702, "Not enough gold."},       {1703, "You have no spellbook."},
            {1704, "Name your spell first."}, {1705, "The spell is inscribed."}, {1707, "Three effects at most."},
            {1708, "Edit or delete?"}};
        for (const auto& [id, record] : records)
            text.TextRecord(id, record);
        WriteText(text);
    }
    ~SpellWindowsFixture() override
    {
        // This runs before the members are destroyed, so neither hook is left pointing at a dead
        // broker pointer or clip table. Restoring the clip source is also right when HearSounds()
        // was never called, because the member starts with the source found at construction.
        CombatServices::GetEffectTemplate = nullptr;
        SoundServices::ClipSource = previousClips;
    }

    // The interface sounds the spell windows play, each under its own name.
    void HearSounds()
    {
        const std::pair<SoundClips, const char*> named[] = {
            {SoundClips::ButtonClick, "click"}, {SoundClips::PageTurn, "page"},
            {SoundClips::OpenBook, "book"},     {SoundClips::GoldPieces, "gold"},
            {SoundClips::ParchmentScratching, "scratch"}};
        // The sample data is a filler; the name is what the log records and Heard() returns.
        for (const auto& [clip, name] : named)
            clips.clips[static_cast<int32_t>(clip)] = AudioClip::Create(name, std::vector<float>(64, 0.25f), 1, 11025);
        // Call this once per test: a second call would save the fixture's own source as the
        // previous one, and the destructor would then put that back.
        previousClips = SoundServices::ClipSource;
        SoundServices::ClipSource = [this](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
        // Emptied last, so Heard() reports nothing played before this point.
        AudioEventLog::Clear();
    }
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        // Names come in the log's order and repeats are kept, so a sound played twice appears
        // twice. Sounds logged as another kind are left out.
        for (const auto& shot : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
            heard.push_back(shot.name);
        return heard;
    }

    static EffectEntry Entry(const std::string& key, int32_t level = 1)
    {
        EffectEntry entry;
        entry.Key = key;
        // The third, sixth and last values stay at 1 whatever the level. Paired minimum and
        // maximum values are equal, so the editor has no pair to reorder.
        entry.Settings = EffectSettings{level, level, 1, level, level, 1, level, level, level, level, 1};
        return entry;
    }
    static EffectBundleSettings Spell(const std::string& name, std::vector<EffectEntry> effects,
                                      TargetTypes target = TargetTypes::ByTouch,
                                      ElementTypes element = ElementTypes::Fire, std::string tag = {})
    {
        EffectBundleSettings spell;
        spell.Version = 1;
        spell.BundleType = BundleTypes::Spell;
        spell.Name = name;
        spell.TargetType = target;
        spell.ElementType = element;
        spell.Effects = std::move(effects);
        // The icon is stored twice, as a key with an index and as a plain index; both say 3 and
        // must be changed together.
        spell.Icon = SpellIcon{"", 3};
        spell.IconIndex = 3;
        spell.Tag = std::move(tag);
        return spell;
    }
    static int32_t Points(const EffectBundleSettings& spell)
    {
        // Gives the expected cost by the rules' own formula, so tests need no fixed numbers. It
        // uses the spell's own target and minimum-cost flag, so a spell changed after Spell() is
        // priced as it now stands.
        return FormulaHelper::CalculateTotalEffectCosts(spell.Effects, spell.TargetType, nullptr,
                                                        spell.MinimumCastingCost)
            .spellPointCost;
    }
    void GiveSpellbookItem() const
    {
        // This is the item the maker's purchase accepts as a spellbook: once it is carried, the
        // check for one passes.
        player->Items().AddItem(ItemBuilder::CreateItem(ItemGroups::MiscItems, 132));
    }
    // The text of the message box on top; empty without one.
    std::string BoxText() const
    {
        std::string text;
        // The labels are joined without a separator, so a text spread over several labels reads as
        // one run. An empty result can also mean a box without text.
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // In the order of the player's spellbook, with equal names kept.
        for (const EffectBundleSettings& spell : player->GetSpells())
            names.push_back(spell.Name);
        return names;
    }

    // Set in the constructor from AddBroker() and not deleted here. Tests use it to register
    // further templates.
    EntityEffectBroker* broker = nullptr;
    FakeClips clips;
    // The initializer runs before the constructor's body and captures the source in force at that
    // moment.
    decltype(SoundServices::ClipSource) previousClips = SoundServices::ClipSource;
};

} // namespace km::fixtures
