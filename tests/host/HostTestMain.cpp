#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// Hosting runs with the framework initialised, as in a host application.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
