/*
 * Holds the skin's colours in one place, so that the painters share them and a change here reaches
 * the pictures that use them. The values are written as alpha, red, green, blue and are all
 * opaque; painters add transparency themselves.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of the Trakvel QX7215 skin: a red pedal body under a graphite control strip.
namespace skingen::palette
{
inline const juce::Colour backdrop { 0xff0d0d0f };
inline const juce::Colour topBarTop { 0xff2b2d31 };
inline const juce::Colour topBarBottom { 0xff121315 };
inline const juce::Colour panelTop { 0xff3a3d42 };
inline const juce::Colour panelBottom { 0xff24262a };
inline const juce::Colour displayYellow { 0xfff2ebb3 };
inline const juce::Colour displayYellowShade { 0xffd8cf8c };
// In the pedal's gradient this is the stop a quarter of the way down, between the light red at the
// top and the dark red at the bottom.
inline const juce::Colour pedalRed { 0xffb8161d };
inline const juce::Colour pedalRedLight { 0xffe0343a };
inline const juce::Colour pedalRedDark { 0xff6e080c };
inline const juce::Colour knobWindow { 0xff141416 };
inline const juce::Colour caption { 0xffece7dc };
inline const juce::Colour captionDim { 0xffa9a69e };
inline const juce::Colour typeYellow { 0xfff6c431 };
inline const juce::Colour ledRed { 0xffff2a1e };
inline const juce::Colour ledRedDark { 0xff4a0b09 };
inline const juce::Colour meterGreen { 0xff3ee05a };
inline const juce::Colour meterGreenDark { 0xff123d1a };
inline const juce::Colour meterYellow { 0xfff5d332 };
inline const juce::Colour meterYellowDark { 0xff463c10 };
inline const juce::Colour dialogPanel { 0xff1d1f22 };
inline const juce::Colour dialogRule { 0xff4a4d52 };
} // namespace skingen::palette
