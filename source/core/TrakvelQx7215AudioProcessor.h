#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "BankParameter.h"
#include "ChangeScheduler.h"
#include "PatchDocument.h"
#include "PedalModels.h"
#include "ProcessingPath.h"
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
    void setActivePresetPath (const juce::String& presetPath);

    //== State: "orvikaPatch" documents of the whole bank, of the current program and of a preset.
    //   Message thread. The loads take ownership of the document; a null or foreign one changes
    //   nothing.
    std::unique_ptr<juce::XmlElement> createStateXml() const;
    std::unique_ptr<juce::XmlElement> createProgramXml() const;
    std::unique_ptr<juce::XmlElement> createPresetXml() const;
    void loadStateXml (std::unique_ptr<juce::XmlElement> document);
    void loadProgramXml (std::unique_ptr<juce::XmlElement> document);

    /** Loads a preset's values into the active slot of the current program through
        `setParameterNotifyingHost`; the caller sets the slot's preset path beforehand. */
    trakvel::patch::PresetLoadResult loadPresetXml (std::unique_ptr<juce::XmlElement> document);

    /** True when some value of the preset differs from the active slot of the current program. */
    bool presetDiffersFromLive (std::unique_ptr<juce::XmlElement> document) const;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    //== Audio
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool isPrepared() const noexcept { return path.isPrepared(); }
    const trakvel::ProgramBank& getBank() const noexcept { return bank; }
    const trakvel::ProcessingPath& getProcessingPath() const noexcept { return path; }

    /** Input meter (0 to 1) and clip lamp (0 or 1) for the editor; written by the audio thread. */
    float getMeterPeak() const noexcept { return path.getMeterPeak(); }
    float getClipIndicator() const noexcept { return path.getClipIndicator(); }

    /** The model and oversampling changes on their way to the audio path. The processor's timer
        ticks it on the message thread while prepared. */
    trakvel::ChangeScheduler& getChangeScheduler() noexcept { return scheduler; }

    /** For offline renderers, which run no message loop: stops the processor's timer and restarts
        the scheduler's clock at 0; the caller then ticks it with audio time between blocks.
        Call it after prepareToPlay. */
    trakvel::ChangeScheduler& takeOverScheduling() noexcept;

    /** Refresh flags the editor polls on its timer and clears: set by the audio thread (host
        automation) and the message thread, read and cleared by the editor. */
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> slotChanged { false };
    std::atomic<bool> presetChanged { false };

private:
    /** Message thread, every ChangeScheduler::kTickPeriodMs while prepared: ticks the scheduler
        with the wall clock. */
    void timerCallback() override;
    void pushActiveSlotToHost();

    trakvel::ProgramBank bank;
    trakvel::PedalModels models;
    trakvel::ProcessingPath path { models.instances(), bank };
    trakvel::ChangeScheduler scheduler { path, models.pedals() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrakvelQx7215AudioProcessor)
};
