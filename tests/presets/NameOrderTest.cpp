#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "presets/NameOrder.h"

using namespace trakvel;

TEST (NameOrder, LettersIgnoreCaseAndNumbersCompareByValue)
{
    struct Case { const char* a; const char* b; int expected; };
    const Case cases[] {
        { "Lead 2", "Lead 10", -1 },
        { "Lead 10", "Lead 9", 1 },
        { "lead", "Lead", 0 },
        { "alpha", "Beta", -1 },
        { "Beta", "alpha", 1 },
        { "Lead 02", "Lead 2", 0 },
        { "Lead 007", "Lead 8", -1 },
        { "Lead", "Lead 1", -1 },
        { "Track9b", "Track10a", -1 },
        { "99999999999999999999999", "100000000000000000000000", -1 },
        { "Ä", "ä", 0 },
        { "Привет", "привет", 0 },
        { "Ωmega", "ωmega", 0 },
        { "", "a", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.a) + " / " + c.b);
        const auto forwards = compareNames (juce::String::fromUTF8 (c.a), juce::String::fromUTF8 (c.b));
        const auto backwards = compareNames (juce::String::fromUTF8 (c.b), juce::String::fromUTF8 (c.a));
        EXPECT_EQ ((forwards > 0) - (forwards < 0), c.expected);
        EXPECT_EQ ((backwards > 0) - (backwards < 0), -c.expected);
    }
}

TEST (NameOrder, SortingGivesOneOrderWhateverTheListingOrder)
{
    const std::vector<juce::String> expected { "1 Clean", "2 Crunch", "10 Lead", "Amp", "amp", "Bass 1", "bass 01b", "Bass 2", "Bass 10" };

    std::mt19937 shuffler (7);
    for (int round = 0; round < 20; ++round)
    {
        auto names = expected;
        std::shuffle (names.begin(), names.end(), shuffler);
        std::sort (names.begin(), names.end(), comesBeforeByName);
        EXPECT_EQ (names, expected);
    }
}
