/*
 * Holds the guild's spoken texts as token lists, one for each outcome of asking to join and one
 * for a promotion. Centred builds them all from plain rows while the program's statics are
 * initialised, and nothing here changes them afterwards. Codes such as %pcn and %lev stay in the
 * text as written, since no replacement is done here.
 */
#include "extensions/archaeologists/ArchaeologistsGuild.h"

#include <initializer_list>

namespace km {
namespace {

using Token = TextFile::Token;
using Formatting = TextFile::Formatting;

// Each line a text token and a centring line break; an empty line is the
// break alone. `trailingEmptyLine` ends the text with one more break.
IGuild::Tokens Centred(std::initializer_list<const char*> lines, bool trailingEmptyLine)
{
    IGuild::Tokens tokens;
    for (const char* line : lines)
    {
        // An empty string adds no text token, which is how the lists below make blank rows. The
        // rows {"A", "", "B"} with trailingEmptyLine set give six tokens: A, break, break, B,
        // break, break. A null row is not allowed, because its first character is read.
        if (*line)
            tokens.emplace_back(Formatting::Text, line, 0, 0);
        tokens.push_back(ArchaeologistsGuild::newLine);
    }
    if (trailingEmptyLine)
        tokens.push_back(ArchaeologistsGuild::newLine);
    return tokens;
}

} // namespace

// Must stay above the token lists. Statics within one source file are initialised from top to
// bottom, and Centred copies this token into each list, so a list defined earlier could copy it
// before it was constructed.
const TextFile::Token ArchaeologistsGuild::newLine{TextFile::Formatting::JustifyCenter};

// Each string is one row on screen, so rewording means breaking the rows again by hand.
const IGuild::Tokens ArchaeologistsGuild::welcomeTokens = Centred(
    {"Excellent, %pcn, welcome to the Archaeologists! ",
     "",
     "We will soon have field work for you, so be ready to travel. ",
     "Your career with us begins with the title of ",
     "%lev, and hard work in the field will earn you ",
     "promotion through the ranks. Our training in the ",
     "obscure languages and in the skills of the field ",
     "is open to you whenever you wish to learn. ",
     "",
     "Take this book of our ranks and of the locations of our ",
     "guild halls, and this Mark of Recall. Here is also a free ",
     "locator device; it looks like an ankh, and it will come ",
     "to life once you have explored enough of a dungeon ",
     "for it to attune itself to the place. ",
     "",
     "Locators are free for the dungeon quests we give you; ",
     "otherwise we sell them, more cheaply for any holy ",
     "relics that you bring to the guild. "},
    true);

// Ends in a question, so the text expects a Yes or No from whoever shows it. The closing blank row
// sets it apart from what follows.
const IGuild::Tokens ArchaeologistsGuild::eligibleTokens = Centred(
    {"Hmm, yes, you seem like a suitable candidate to assist us with",
     "our field work among the ruins of ages past. ",
     "",
     "We offer classes in the obscure languages of the old ",
     "peoples and in the practical skills of the field, such ",
     "as climbing, dodging, lockpicking and stealth. Each new ",
     "member receives a free recall mark with 30 charges. ",
     "",
     "Should it wear out, the guild will repair and recharge ",
     "your mark once you have reached the rank of ",
     "Field Officer, and at every rank above it, ",
     "so look after it well. ",
     "",
     "The higher ranks are open to accomplished scholars ",
     "of sufficient intellect, and they give a large ",
     "reduction on the price of our locator devices. ",
     "Do you wish to join us? "},
    true);

// The refusals pass false and so end on the single break of their last row. Strings sharing a
// source line are still separate rows.
const IGuild::Tokens ArchaeologistsGuild::ineligibleLowSkillTokens = Centred(
    {"I am sad to say that you are not eligible to join our guild.",
     "We only accept members who have studied languages or the ",
     "other skills useful for field work; such as climbing, ", "lockpicking, or stealth. "},
    false);

const IGuild::Tokens ArchaeologistsGuild::ineligibleBadRepTokens = Centred(
    {"I am sad to say that you are ineligible to join our guild.",
     "Your reputation amongst scholars is such that we do not ",
     "wish to be associated with you, even for simple field work. "},
    false);

const IGuild::Tokens ArchaeologistsGuild::ineligibleLowIntTokens = Centred(
    {"Sorry, %pcf, you do not exhibit the intellect we require ",
     "from our recruits. Perhaps a less scholarly guild, such ",
     "as the Fighters guild, would be more suited to your aptitude. "},
    false);

const IGuild::Tokens ArchaeologistsGuild::promotionTokens = Centred(
    {"Congratulations, %pcf. Because of your outstanding work for ",
     "the guild, we have promoted you to the rank of %lev. ",
     "Keep up the good work, and continue to study hard. "},
    false);

} // namespace km
