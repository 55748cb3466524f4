/*
 * Gives every data source method here the same body, which throws NotImplementedException. Macro
 * handlers reach these methods through the pointers in MacroCatalogue's tables, through
 * GuildTitleOrPlayerName, or through the "%mpw" lambda, and none of those catches the exception.
 * Throwing is a different signal from returning an empty optional: the handlers return an empty
 * optional when there is no context or no source, while the throw says that the source has no
 * answer for this macro.
 */
#include "text/macros/MacroDataSource.h"

#include "engine/NotImplementedException.h"

namespace km {

// Answers three symbols, %bn, %n and %nam, so one source gives the same name for all of them.
std::optional<std::string> MacroDataSource::Name()
{
    // The throw also means no placeholder value has to be returned; the same holds for each body
    // below.
    throw NotImplementedException();
}

// Called for %lev and %pct whenever the context has a source. A throw from here passes through
// GuildTitleOrPlayerName, so the player's name is not used instead.
std::optional<std::string> MacroDataSource::GuildTitle()
{
    throw NotImplementedException();
}

// Shared by %fon and %kno.
std::optional<std::string> MacroDataSource::FactionOrderName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::FactionPC()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::GuildNPC()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::FactionName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Dungeon()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Amount()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ShopName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::MaxLoan()
{
    throw NotImplementedException();
}

// The eight attributes, from here to Luck, have one symbol each: %str, %int, %wil, %agi, %end,
// %per, %spd and %luc. Answering one does not answer the others.
std::optional<std::string> MacroDataSource::Str()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Int()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Wil()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Agi()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::End()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Per()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Spd()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Luck()
{
    throw NotImplementedException();
}

// Bound to %ark, apart from the eight attribute symbols.
std::optional<std::string> MacroDataSource::AttributeRating()
{
    throw NotImplementedException();
}

// Serves four symbols: %arm, %bt, %it and %wep. A book's title and a weapon's name therefore both
// come through this one method.
std::optional<std::string> MacroDataSource::ItemName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Worth()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Material()
{
    throw NotImplementedException();
}

// Bound to %qua, not to a symbol that resembles the method's name.
std::optional<std::string> MacroDataSource::Condition()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Weight()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::WeaponDamage()
{
    throw NotImplementedException();
}

// The catalogue binds %wep to ItemName, not to this method.
std::optional<std::string> MacroDataSource::Weapon()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ArmourMod()
{
    throw NotImplementedException();
}

// Only the author, for %ba; the matching %bt goes to ItemName.
std::optional<std::string> MacroDataSource::BookAuthor()
{
    throw NotImplementedException();
}

// Paintings are described through five symbols, %adj, %an, %pp1, %pp2 and %sub. Each is a separate
// call, so a source has to keep its own state if the parts are to agree.
std::optional<std::string> MacroDataSource::PaintingAdjective()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ArtistName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::PaintingPrefix1()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::PaintingPrefix2()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::PaintingSubject()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::HeldSoul()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Potion()
{
    throw NotImplementedException();
}

// Answers both %g and %g1; the other forms, %g2, %g2self, %g3 and %g4, have a method each.
std::optional<std::string> MacroDataSource::Pronoun()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Pronoun2()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Pronoun2self()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Pronoun3()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Pronoun4()
{
    throw NotImplementedException();
}

// The symbol %hnr takes its value from the talk state in ConversationMacros, not from here.
std::optional<std::string> MacroDataSource::Honorific()
{
    throw NotImplementedException();
}

// Both %qdt and %qdat lead here, so they show the same date.
std::optional<std::string> MacroDataSource::QuestDate()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Oath()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::HomeRegion()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::GodDesc()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::God()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Vorai()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Direction()
{
    throw NotImplementedException();
}

// Bound to %hnt, while %hnt2 has its own method below.
std::optional<std::string> MacroDataSource::DialogHint()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::DialogHint2()
{
    throw NotImplementedException();
}

// News texts get %fx1 and %fx2 from the handlers in ConversationMacros, which use the faction ids
// in MacroHelper instead of the context's source.
std::optional<std::string> MacroDataSource::AFactionInNews()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::AnotherFactionInNews()
{
    throw NotImplementedException();
}

// The ruler symbols %ol1, %fl1, %fl2 and %lt1 are likewise answered in ConversationMacros from
// those ids.
std::optional<std::string> MacroDataSource::OldLordOfFaction1()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::LordOfFaction1()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::LordOfFaction2()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::TitleOfLordOfFaction1()
{
    throw NotImplementedException();
}

// %olf is drawn from the fates in the talk state, not from this method.
std::optional<std::string> MacroDataSource::OldLeaderFate()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::RoomHoursLeft()
{
    throw NotImplementedException();
}

// Gives the name for %pqn; the place, %pqp, is a separate call to the next method.
std::optional<std::string> MacroDataSource::PotentialQuestorName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::PotentialQuestorLocation()
{
    throw NotImplementedException();
}

// Returns tokens instead of an optional string, so its type does not fit the catalogue's Operation
// pointer or the single-value table.
MacroDataSource::Tokens MacroDataSource::PotionRecipeIngredients(TextFile::Formatting)
{
    throw NotImplementedException();
}

// Backs the multiline "%mpw" and receives the formatting that its handler was given.
MacroDataSource::Tokens MacroDataSource::MagicPowers(TextFile::Formatting)
{
    throw NotImplementedException();
}

// Duration is split over three symbols: %bdr for the base, %adr for the plus part and %cld for the
// per-level part.
std::optional<std::string> MacroDataSource::DurationBase()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::DurationPlus()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::DurationPerLevel()
{
    throw NotImplementedException();
}

// Chance follows the same split with %bch, %ach and %clc.
std::optional<std::string> MacroDataSource::ChanceBase()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ChancePlus()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ChancePerLevel()
{
    throw NotImplementedException();
}

// In the magnitude symbols the digit picks the bound and the letter the part: %1bm is the base
// minimum, %2bm the base maximum, %1am the plus minimum and %2am the plus maximum. The per-level
// part is %clm.
std::optional<std::string> MacroDataSource::MagnitudeBaseMin()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::MagnitudeBaseMax()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::MagnitudePlusMin()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::MagnitudePlusMax()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::MagnitudePerLevel()
{
    throw NotImplementedException();
}

// The five reputations map in order to %r1 through %r5, ending with UnderworldRep.
std::optional<std::string> MacroDataSource::CommonersRep()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::MerchantsRep()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ScholarsRep()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::NobilityRep()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::UnderworldRep()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::HomeProvinceName()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::GeographicalFeature()
{
    throw NotImplementedException();
}

// Bound to %vcn, which asks the context's source.
std::optional<std::string> MacroDataSource::VampireNpcClan()
{
    throw NotImplementedException();
}

// Q1 to Q12 fill row 0 of questOperations and answer the symbols without a suffix. The column is
// one less than the number, so %q1 is column 0.
std::optional<std::string> MacroDataSource::Q1()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q2()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q3()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q4()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q5()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q6()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q7()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q8()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q9()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q10()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q11()
{
    throw NotImplementedException();
}

// The last of the plain forms, column 11.
std::optional<std::string> MacroDataSource::Q12()
{
    throw NotImplementedException();
}

// The "a" forms fill row 1. They are methods of their own, so answering Q1 does not answer %q1a.
std::optional<std::string> MacroDataSource::Q1a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q2a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q3a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q4a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q5a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q6a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q7a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q8a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q9a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q10a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q11a()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q12a()
{
    throw NotImplementedException();
}

// The "b" forms fill row 2, up to Q12b for %q12b.
std::optional<std::string> MacroDataSource::Q1b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q2b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q3b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q4b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q5b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q6b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q7b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q8b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q9b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q10b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q11b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::Q12b()
{
    throw NotImplementedException();
}

std::optional<std::string> MacroDataSource::ImperialName()
{
    throw NotImplementedException();
}

// Answers %fn and %fn2 alike; a source that wants two different names has to vary its result
// between calls.
std::optional<std::string> MacroDataSource::FemaleName()
{
    throw NotImplementedException();
}

// Answers %mn and %mn2 in the same way.
std::optional<std::string> MacroDataSource::MaleName()
{
    throw NotImplementedException();
}

} // namespace km
