/*
 * Gives macro handlers a common interface to the values of one context, with a separate virtual
 * operation for each value. The outcome of a call steers MacroHelper::GetValue. A returned string
 * becomes the text, none from the first context ends the lookup with "[nullMCP]", and
 * NotImplementedException sends the same handler on to the second context. The operations that
 * return Tokens serve macros that expand to several lines, and those go through
 * MacroHelper::GetMultilineValue, which has one context and so no second source to ask.
 */
#pragma once

#include "classic_data/text/TextFile.h"

#include <optional>
#include <string>
#include <vector>

namespace km {

// What the object a text is about (an item, a quest, the person spoken to,
// a shop...) can tell the macros of that text. Each operation answers one
// macro; by default it throws NotImplementedException, which the macro
// engine reads as "this source does not know this macro". A source
// overrides the operations its context answers; an override may return
// none when it has no value.
class MacroDataSource
{
public:
    using Tokens = std::vector<TextFile::Token>;

    // Virtual so that a derived source can be destroyed through a MacroDataSource pointer.
    virtual ~MacroDataSource() = default;

    // An override must match these signatures exactly. The operations are not const, so a const
    // version in a derived class would be a new function, the base one would still run and throw,
    // and the macro would read as unknown. Marking overrides with the override keyword turns such
    // a slip into a build error.
    virtual std::optional<std::string> Name();
    virtual std::optional<std::string> GuildTitle();
    virtual std::optional<std::string> FactionOrderName();
    virtual std::optional<std::string> FactionPC();
    virtual std::optional<std::string> GuildNPC();
    virtual std::optional<std::string> FactionName();
    virtual std::optional<std::string> Dungeon();
    // An empty string counts as a value and makes the macro vanish from the text, while none shows
    // a marker. With "%x gold", an empty string leaves " gold" and none from the first context
    // leaves "%x[nullMCP] gold".
    virtual std::optional<std::string> Amount();
    virtual std::optional<std::string> ShopName();
    virtual std::optional<std::string> MaxLoan();
    // Numbers leave the source as text, so an override does its own formatting, including sign and
    // digits.
    virtual std::optional<std::string> Str();
    virtual std::optional<std::string> Int();
    virtual std::optional<std::string> Wil();
    virtual std::optional<std::string> Agi();
    virtual std::optional<std::string> End();
    virtual std::optional<std::string> Per();
    virtual std::optional<std::string> Spd();
    virtual std::optional<std::string> Luck();
    virtual std::optional<std::string> AttributeRating();
    virtual std::optional<std::string> ItemName();
    virtual std::optional<std::string> Worth();
    virtual std::optional<std::string> Material();
    virtual std::optional<std::string> Condition();
    virtual std::optional<std::string> Weight();
    virtual std::optional<std::string> WeaponDamage();
    virtual std::optional<std::string> Weapon();
    virtual std::optional<std::string> ArmourMod();
    virtual std::optional<std::string> BookAuthor();
    virtual std::optional<std::string> PaintingAdjective();
    virtual std::optional<std::string> ArtistName();
    virtual std::optional<std::string> PaintingPrefix1();
    virtual std::optional<std::string> PaintingPrefix2();
    virtual std::optional<std::string> PaintingSubject();
    virtual std::optional<std::string> HeldSoul();
    virtual std::optional<std::string> Potion();
    // ExpandMacros keeps the value of a symbol for the length of one call, so a symbol repeated in
    // one text reads the same even if the source would answer differently the second time.
    virtual std::optional<std::string> Pronoun();
    virtual std::optional<std::string> Pronoun2();
    virtual std::optional<std::string> Pronoun2self();
    virtual std::optional<std::string> Pronoun3();
    virtual std::optional<std::string> Pronoun4();
    virtual std::optional<std::string> Honorific();
    virtual std::optional<std::string> QuestDate();
    virtual std::optional<std::string> Oath();
    virtual std::optional<std::string> HomeRegion();
    virtual std::optional<std::string> GodDesc();
    virtual std::optional<std::string> God();
    virtual std::optional<std::string> Vorai();
    virtual std::optional<std::string> Direction();
    virtual std::optional<std::string> DialogHint();
    virtual std::optional<std::string> DialogHint2();
    virtual std::optional<std::string> AFactionInNews();
    virtual std::optional<std::string> AnotherFactionInNews();
    virtual std::optional<std::string> OldLordOfFaction1();
    virtual std::optional<std::string> LordOfFaction1();
    virtual std::optional<std::string> LordOfFaction2();
    virtual std::optional<std::string> TitleOfLordOfFaction1();
    virtual std::optional<std::string> OldLeaderFate();
    virtual std::optional<std::string> RoomHoursLeft();
    // Name and location are fetched by separate calls. An override that picks a person must
    // remember the pick, or the two answers may speak of different people.
    virtual std::optional<std::string> PotentialQuestorName();
    virtual std::optional<std::string> PotentialQuestorLocation();
    // The format is the token to put after each line. GetMultilineValue replaces Text with NewLine
    // before it runs the handler. An empty result makes ExpandMacros leave the macro's own token
    // in the text, so a source with nothing to list should return a line that says so.
    virtual Tokens PotionRecipeIngredients(TextFile::Formatting format);
    // Follows the same contract as PotionRecipeIngredients: lines with the given format between
    // them, and an exception rather than an empty list when the context has no such notion.
    virtual Tokens MagicPowers(TextFile::Formatting format);
    // Base, plus and per level values are asked for one by one, so a source that describes several
    // effects has to settle which one it means before these calls come in.
    virtual std::optional<std::string> DurationBase();
    virtual std::optional<std::string> DurationPlus();
    virtual std::optional<std::string> DurationPerLevel();
    virtual std::optional<std::string> ChanceBase();
    virtual std::optional<std::string> ChancePlus();
    virtual std::optional<std::string> ChancePerLevel();
    virtual std::optional<std::string> MagnitudeBaseMin();
    virtual std::optional<std::string> MagnitudeBaseMax();
    virtual std::optional<std::string> MagnitudePlusMin();
    virtual std::optional<std::string> MagnitudePlusMax();
    virtual std::optional<std::string> MagnitudePerLevel();
    virtual std::optional<std::string> CommonersRep();
    virtual std::optional<std::string> MerchantsRep();
    virtual std::optional<std::string> ScholarsRep();
    virtual std::optional<std::string> NobilityRep();
    virtual std::optional<std::string> UnderworldRep();
    virtual std::optional<std::string> HomeProvinceName();
    virtual std::optional<std::string> GeographicalFeature();
    virtual std::optional<std::string> VampireNpcClan();
    virtual std::optional<std::string> Q1();
    virtual std::optional<std::string> Q2();
    virtual std::optional<std::string> Q3();
    virtual std::optional<std::string> Q4();
    virtual std::optional<std::string> Q5();
    virtual std::optional<std::string> Q6();
    virtual std::optional<std::string> Q7();
    virtual std::optional<std::string> Q8();
    virtual std::optional<std::string> Q9();
    virtual std::optional<std::string> Q10();
    virtual std::optional<std::string> Q11();
    virtual std::optional<std::string> Q12();
    virtual std::optional<std::string> Q1a();
    virtual std::optional<std::string> Q2a();
    virtual std::optional<std::string> Q3a();
    virtual std::optional<std::string> Q4a();
    virtual std::optional<std::string> Q5a();
    virtual std::optional<std::string> Q6a();
    virtual std::optional<std::string> Q7a();
    virtual std::optional<std::string> Q8a();
    virtual std::optional<std::string> Q9a();
    virtual std::optional<std::string> Q10a();
    virtual std::optional<std::string> Q11a();
    virtual std::optional<std::string> Q12a();
    virtual std::optional<std::string> Q1b();
    virtual std::optional<std::string> Q2b();
    virtual std::optional<std::string> Q3b();
    virtual std::optional<std::string> Q4b();
    virtual std::optional<std::string> Q5b();
    virtual std::optional<std::string> Q6b();
    virtual std::optional<std::string> Q7b();
    virtual std::optional<std::string> Q8b();
    virtual std::optional<std::string> Q9b();
    virtual std::optional<std::string> Q10b();
    virtual std::optional<std::string> Q11b();
    virtual std::optional<std::string> Q12b();
    virtual std::optional<std::string> ImperialName();
    virtual std::optional<std::string> FemaleName();
    virtual std::optional<std::string> MaleName();
};

} // namespace km
