/*
 * Runs ParseStartChoice over a table of command line texts, each paired with the start choice it
 * must give, or with nullopt where the text must be refused.
 */
#include "app/GameStart.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(StartChoiceTest, TheCommandLinesStartMethodsAndTheirNumbers)
{
    using Methods = StartGameBehaviour::StartMethods;
    const struct
    {
        const char* text;
        // A saveIndex of -1 goes with the methods that take no slot number.
        std::optional<StartChoice> choice;
    } cases[] = {
        {"new", StartChoice{Methods::NewCharacter, -1}},
        {"title", StartChoice{Methods::TitleMenu, -1}},
        {"classic:3", StartChoice{Methods::LoadClassicSave, 3}},
        {"classic:5", StartChoice{Methods::LoadClassicSave, 5}},
        {"classic:6", std::nullopt}, // the classic game had six slots
        {"classic:99", std::nullopt},
        {"load:0", StartChoice{Methods::LoadKorvanmereCoreSave, 0}},
        {"load:12", StartChoice{Methods::LoadKorvanmereCoreSave, 12}},
        {"load:", std::nullopt},
        {"load:-1", std::nullopt},
        {"load:2x", std::nullopt},
        {"save:1", std::nullopt},
    };
    for (const auto& c : cases)
    {
        const std::optional<StartChoice> choice = ParseStartChoice(c.text);
        // Stops the test on a mismatch, so that c.choice surely holds a value where it is
        // dereferenced below.
        ASSERT_EQ(choice.has_value(), c.choice.has_value()) << c.text;
        if (choice)
        {
            EXPECT_EQ(choice->method, c.choice->method) << c.text;
            EXPECT_EQ(choice->saveIndex, c.choice->saveIndex) << c.text;
        }
    }
}

} // namespace
} // namespace km
