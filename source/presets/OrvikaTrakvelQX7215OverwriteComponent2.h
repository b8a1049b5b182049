#pragma once

#include "OrvikaTrakvelQX7215OverwriteComponent.h"

/** The overwrite question asked inside the save browser: OK also closes the browser behind it. */
class OrvikaTrakvelQX7215OverwriteComponent2 : public OrvikaTrakvelQX7215OverwriteComponent
{
public:
    using OrvikaTrakvelQX7215OverwriteComponent::OrvikaTrakvelQX7215OverwriteComponent;

    /** OK: writes the preset to the target, hides, then hides the save browser; after a failed
        write the browser stays open for another name. */
    void onFirstButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikaTrakvelQX7215OverwriteComponent2)
};
