#include "TrakvelQx7215AudioProcessor.h"

#include "CodePages.h"
#include "EditorFactory.h"
#include "Parameters.h"
#include "PatchText.h"
#include "PluginIdentity.h"
#include "PresetLocations.h"
#include "dsp/tables/GeneratedTables.h"

using namespace trakvel;

namespace
{
juce::String toJuce (std::string_view text) { return juce::String (text.data(), text.size()); }

double wallClockSeconds() { return juce::Time::getMillisecondCounterHiRes() * 0.001; }
} // namespace

TrakvelQx7215AudioProcessor::TrakvelQx7215AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < kNumParameters; ++i)
        addParameter (new BankParameter (*this, i));
}

TrakvelQx7215AudioProcessor::~TrakvelQx7215AudioProcessor() { stopTimer(); }

//==============================================================================
const juce::String TrakvelQx7215AudioProcessor::getName() const { return toJuce (identity::kPluginName); }
bool TrakvelQx7215AudioProcessor::hasEditor() const { return identity::kHasEditor; }
juce::AudioProcessorEditor* TrakvelQx7215AudioProcessor::createEditor() { return createProcessorEditor (*this); }
bool TrakvelQx7215AudioProcessor::acceptsMidi() const { return identity::kReceivesMidi; }
bool TrakvelQx7215AudioProcessor::producesMidi() const { return identity::kProducesMidi; }
bool TrakvelQx7215AudioProcessor::isMidiEffect() const { return false; }
bool TrakvelQx7215AudioProcessor::silenceInProducesSilenceOut() const { return false; }
double TrakvelQx7215AudioProcessor::getTailLengthSeconds() const { return identity::kTailLengthSeconds; }

bool TrakvelQx7215AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto inputs = layouts.getMainInputChannels();
    const auto outputs = layouts.getMainOutputChannels();

    for (const auto& config : identity::kChannelConfigurations)
        if (config.inputs == inputs && config.outputs == outputs)
            return true;

    return false;
}

const juce::String TrakvelQx7215AudioProcessor::getInputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
const juce::String TrakvelQx7215AudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool TrakvelQx7215AudioProcessor::isInputChannelStereoPair (int) const { return true; }
bool TrakvelQx7215AudioProcessor::isOutputChannelStereoPair (int) const { return true; }

//==============================================================================
float TrakvelQx7215AudioProcessor::getParameter (int index)
{
    if (! isParameterIndex (index))
        return 0.0f;

    const auto program = bank.getCurrentProgram();
    return bank.getValue (program, bank.getActiveSlot (program), index);
}

void TrakvelQx7215AudioProcessor::setParameter (int index, float value)
{
    if (! isParameterIndex (index))
        return;

    const auto program = bank.getCurrentProgram();
    bank.setValue (program, bank.getActiveSlot (program), index, value);
    bank.setLive (index, value);
    parametersChanged.store (true, std::memory_order_release);

    if (index == kDistortionType || index == kOversampling)
        scheduler.requestChange();
}

void TrakvelQx7215AudioProcessor::setParameterNotifyingHost (int index, float value)
{
    if (auto* parameter = getParameters()[index])
        parameter->setValueNotifyingHost (value);
}

// The host hears of a value only when it changes. Hosts may hold a report back and act on it after
// they have restored a state: Ardour selects a project's program on the fresh instance before it
// restores the state, the report of that program's (default) values reaches it with the first
// audio block after the restore, and it writes those values back over the restored ones. A fresh
// bank holds the same values in every program, so selecting a program there reports nothing.
void TrakvelQx7215AudioProcessor::pushActiveSlotToHost()
{
    const auto program = bank.getCurrentProgram();
    const auto slot = bank.getActiveSlot (program);

    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto value = bank.getValue (program, slot, i);

        if (value == bank.getLive (i))
            setParameter (i, value);
        else
            setParameterNotifyingHost (i, value);
    }
}

//==============================================================================
int TrakvelQx7215AudioProcessor::getNumPrograms() { return ProgramBank::kNumPrograms; }
int TrakvelQx7215AudioProcessor::getCurrentProgram() { return bank.getCurrentProgram(); }

void TrakvelQx7215AudioProcessor::setCurrentProgram (int index)
{
    if (! ProgramBank::isProgram (index))
        return;

    bank.setCurrentProgram (index);
    pushActiveSlotToHost();
    parametersChanged.store (true, std::memory_order_release);
    slotChanged.store (true, std::memory_order_release);
    presetChanged.store (true, std::memory_order_release);
}

const juce::String TrakvelQx7215AudioProcessor::getProgramName (int index)
{
    if (! ProgramBank::isProgram (index))
        return {};

    return programNameForPresetPath (bank.getPresetPath (index, bank.getActiveSlot (index)));
}

void TrakvelQx7215AudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
int TrakvelQx7215AudioProcessor::getActiveSlot() const { return bank.getActiveSlot (bank.getCurrentProgram()); }

void TrakvelQx7215AudioProcessor::selectSlot (int slot)
{
    if (! ProgramBank::isSlot (slot))
        return;

    bank.setActiveSlot (bank.getCurrentProgram(), slot);
    pushActiveSlotToHost();
    presetChanged.store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);
    updateHostDisplay();
}

void TrakvelQx7215AudioProcessor::copySlot (int from, int to) { bank.copySlot (bank.getCurrentProgram(), from, to); }

juce::String TrakvelQx7215AudioProcessor::getActivePresetPath() const { return getPresetPath (getActiveSlot()); }

juce::String TrakvelQx7215AudioProcessor::getPresetPath (int slot) const { return bank.getPresetPath (bank.getCurrentProgram(), slot); }

void TrakvelQx7215AudioProcessor::setActivePresetPath (const juce::String& presetPath)
{
    bank.setPresetPath (bank.getCurrentProgram(), getActiveSlot(), presetPath);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> TrakvelQx7215AudioProcessor::createStateXml() const { return patch::createStateDocument (bank); }
std::unique_ptr<juce::XmlElement> TrakvelQx7215AudioProcessor::createProgramXml() const { return patch::createProgramDocument (bank); }
std::unique_ptr<juce::XmlElement> TrakvelQx7215AudioProcessor::createPresetXml() const { return patch::createPresetDocument (bank); }

void TrakvelQx7215AudioProcessor::loadStateXml (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr || ! patch::isPatch (*document))
        return;

    // Every child ends with a program change. "DeviceName" comes before "Properties", so the
    // saved program and slot, selected by the "Properties" child, are applied last.
    for (auto* child : document->getChildIterator())
    {
        const auto selection = patch::readStateChild (*child, bank);
        bank.setActiveSlot (selection.program, selection.slot);
        setCurrentProgram (selection.program);
    }
}

void TrakvelQx7215AudioProcessor::loadProgramXml (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr || ! patch::isPatch (*document))
        return;

    patch::readProgram (*document, bank);

    if (document->getFirstChildElement() != nullptr)
        setCurrentProgram (bank.getCurrentProgram());
}

patch::PresetLoadResult TrakvelQx7215AudioProcessor::loadPresetXml (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr)
        return patch::PresetLoadResult::notAPreset;

    const auto check = patch::checkPreset (*document);

    if (check.properties != nullptr)
        patch::forEachValue (*check.properties, [this] (int index, float value) { setParameterNotifyingHost (index, value); });

    return check.result;
}

bool TrakvelQx7215AudioProcessor::presetDiffersFromLive (std::unique_ptr<juce::XmlElement> document) const
{
    return document != nullptr && patch::differsFromActiveSlot (*document, bank);
}

void TrakvelQx7215AudioProcessor::getStateInformation (juce::MemoryBlock& destData) { patch::writeToBlock (*createStateXml(), destData); }

void TrakvelQx7215AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = patch::readFromBlock (data, sizeInBytes))
        loadStateXml (std::move (document));
}

void TrakvelQx7215AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    patch::writeToBlock (*createProgramXml(), destData);
}

void TrakvelQx7215AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = patch::readFromBlock (data, sizeInBytes))
        loadProgramXml (std::move (document));
}

//==============================================================================
void TrakvelQx7215AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    path.prepare (sampleRate, samplesPerBlock);
    // Whatever code path a later change leads the audio thread into is mapped already.
    touchCodePages();
    // Heavy and Lead solve the tables of running rates without an embedded one in the background.
    // An offline render waits for them here, so that its output never depends on thread timing.
    if (isNonRealtime())
        GeneratedTables::instance().waitUntilIdle();
    scheduler.offerSolvedTables();
    scheduler.start (wallClockSeconds());
    startTimer (ChangeScheduler::kTickPeriodMs);
}

void TrakvelQx7215AudioProcessor::releaseResources()
{
    stopTimer();
    path.release();
}

void TrakvelQx7215AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    path.process (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

void TrakvelQx7215AudioProcessor::timerCallback() { scheduler.tick (wallClockSeconds()); }

ChangeScheduler& TrakvelQx7215AudioProcessor::takeOverScheduling() noexcept
{
    stopTimer();
    scheduler.start (0.0);
    return scheduler;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new TrakvelQx7215AudioProcessor(); }
