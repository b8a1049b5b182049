#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "BankParameter.h"
#include "ProgramBank.h"

/** The processor hosts talk to: identity, the eight parameters, the program bank with its A/B
    slots, and the audio path around the pedal models.

    Threads: hosts call the identity, program and state operations on the message thread;
    `processBlock` and host automation (`setParameter`) arrive on the audio thread. The bank's
    values are atomics; preset paths are touched on the message thread only. */
class TrakvelQx7215AudioProcessor : public juce::AudioProcessor,
                                    public juce::Timer,
                                    private trakvel::ParameterStore
{
public:
    TrakvelQx7215AudioProcessor();
    ~TrakvelQx7215AudioProcessor() override;

    //== Identity
    const juce::String getName() const override;
    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    bool silenceInProducesSilenceOut() const override;
    double getTailLengthSeconds() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    //== Parameters: the active slot of the current program
    float getParameter (int index) override;
    void setParameter (int index, float value) override;

    /** Stores a value through the parameter object and tells the parameter's listeners (the host
        among them), as the editor and program changes do. */
    void setParameterNotifyingHost (int index, float value);

    //== Programs
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    //== A/B slots and preset paths of the current program
    int getActiveSlot() const;
    void selectSlot (int slot);
    void copySlot (int from, int to);
    juce::String getActivePresetPath() const;
    juce::String getPresetPath (int slot) const;
    void setActivePresetPath (const juce::String& path);

    //== State
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //== Audio
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool isPrepared() const noexcept { return prepared; }
    const trakvel::ProgramBank& getBank() const noexcept { return bank; }

    /** Refresh flags the editor polls on its timer and clears: set by the audio thread (host
        automation) and the message thread, read and cleared by the editor. */
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> slotChanged { false };
    std::atomic<bool> presetChanged { false };

    /** Input meter peak (0 to 1) and clip lamp (0 or 1) that the editor draws: written by the audio
        thread, read by the editor's timer. */
    float getMeterPeak() const noexcept { return meterPeak.load (std::memory_order_relaxed); }
    float getClipIndicator() const noexcept { return clipIndicator.load (std::memory_order_relaxed); }

private:
    void timerCallback() override;
    void pushActiveSlotToHost();

    trakvel::ProgramBank bank;
    bool prepared = false;
    std::atomic<float> meterPeak { 0.0f };
    std::atomic<float> clipIndicator { 0.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrakvelQx7215AudioProcessor)
};
