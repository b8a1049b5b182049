#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace trakvel
{
/** Bank operations that a parameter object reads and writes through: the processor. */
class ParameterStore
{
public:
    virtual ~ParameterStore() = default;
    virtual float getParameter (int index) = 0;
    virtual void setParameter (int index, float value) = 0;
};

/** One of the eight host parameters. It holds no value of its own: it reads and writes the
    active slot of the current program through the processor, so hosts, the editor and the program
    bank always agree. Identifier (also its name and its id in every plug-in format), default and
    display text come from the parameter table. */
class BankParameter final : public juce::AudioProcessorParameterWithID
{
public:
    BankParameter (ParameterStore& store, int index);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    ParameterStore& store;
    const int index;
};
} // namespace trakvel
