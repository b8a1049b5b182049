#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// Every test runs with the framework initialised, so timers, the message loop and graphics work
// without a display.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
