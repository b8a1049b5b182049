#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltPlugins.h"

// A host saves the plug-in's state with its project and gives it to a new instance when the
// project is opened again: the whole bank, the current program and its active A/B slot come back.
namespace
{
const char* const kProperties[] { "onBypass", "inputVol", "distortionType", "distortion", "tone", "level", "dryWet", "oversampling" };

/** The value list of one slot as the plug-in writes it; `texts` in property order. */
juce::String valueList (const std::array<const char*, 8>& texts)
{
    juce::String xml;
    for (size_t i = 0; i < 8; ++i)
        xml << "<Value property=\"" << kProperties[i] << "\" type=\"" << (i == 0 ? "boolean" : "number") << "\">" << texts[i] << "</Value>";
    return xml;
}

/** A project state with program 3 current and its slot B active, holding distinct values. */
juce::String projectStateWithProgram3SlotB()
{
    const std::array<const char*, 8> defaults { "true", "0.50000", "0", "0.50000", "0.50000", "0.50000", "1.00000", "0" };
    const std::array<const char*, 8> solo { "true", "0.31000", "2", "0.42000", "0.53000", "0.64000", "0.75000", "1" };

    juce::String xml = "<orvikaPatch version=\"1.0\"><DeviceName>Trakvel QX7215</DeviceName>"
                       "<Properties deviceProductID=\"com.orvika.TrakvelQX7215\" deviceVersion=\"1.0.6\" presetVersion=\"1.0\" activePreset=\"3\">";

    for (int program = 0; program < 12; ++program)
    {
        xml << "<Preset preset=\"" << program << "\" activeChannel=\"" << (program == 3 ? 1 : 0) << "\">";
        xml << "<Channel channel=\"0\" presetPath=\"Init.oqxp\">" << valueList (defaults) << "</Channel>";
        xml << "<Channel channel=\"1\" presetPath=\"" << (program == 3 ? "Lead/Solo.oqxp" : "Init.oqxp") << "\">"
            << valueList (program == 3 ? solo : defaults) << "</Channel>";
        xml << "</Preset>";
    }

    return xml + "</Properties></orvikaPatch>";
}

/** The plug-in's own state block as the plug-in writes it: "VC2!", the length of the text, the
    text and a zero byte. */
juce::MemoryBlock pluginStateBlockFor (const juce::String& patchXml)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) patchXml.getNumBytesAsUTF8());
    out.write (patchXml.toRawUTF8(), patchXml.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}

/** The plug-in's state block as the VST3 component state inside JUCE's hosted-VST3 state document. */
juce::MemoryBlock hostStateFor (const juce::String& patchXml)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (pluginStateBlockFor (patchXml).toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (state, result);
    return result;
}

/** The plug-in's own state block inside a hosted-VST3 state. The framework's wrapper frames it in
    the component state (a VST2 bank header in front, private data of its own behind), so the block
    is found by its magic number and its length. */
juce::MemoryBlock pluginStateBlockInVst3State (const juce::MemoryBlock& hostState)
{
    auto state = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (state == nullptr || state->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (state->getChildByName ("IComponent")->getAllSubText());
    const auto* bytes = static_cast<const char*> (component.getData());

    for (size_t start = 0; start + 8 <= component.getSize(); ++start)
    {
        if (std::memcmp (bytes + start, "VC2!", 4) == 0)
        {
            const auto textBytes = (size_t) juce::ByteOrder::littleEndianInt (bytes + start + 4);
            return juce::MemoryBlock (bytes + start, juce::jmin (component.getSize() - start, 8 + textBytes + 1));
        }
    }

    return {};
}

/** The document text of a plug-in state block, for failure messages. */
juce::String textOf (const juce::MemoryBlock& pluginBlock)
{
    if (pluginBlock.getSize() <= 9)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (pluginBlock.getData()) + 8, (int) pluginBlock.getSize() - 9);
}

std::unique_ptr<juce::AudioPluginInstance> freshVst3Instance()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, trakvel::test::vst3PathForHost());
    if (found.isEmpty())
        return nullptr;

    juce::String error;
    return format.createInstanceFromDescription (*found[0], 44100.0, 512, error);
}

float valueOf (juce::AudioPluginInstance& plugin, const char* name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter->getValue();
    return -1.0f;
}

void expectProgram3SlotB (juce::AudioPluginInstance& plugin)
{
    // Program names are not checked here: the framework's VST3 wrapper publishes the program list
    // once, when the host first reads it, and never tells the host that a name changed.
    EXPECT_EQ (plugin.getCurrentProgram(), 3);
    EXPECT_NEAR (valueOf (plugin, "inputVol"), 0.31f, 1e-6f);
    EXPECT_NEAR (valueOf (plugin, "distortionType"), 0.5f, 1e-6f);
    EXPECT_NEAR (valueOf (plugin, "tone"), 0.53f, 1e-6f);
    EXPECT_NEAR (valueOf (plugin, "dryWet"), 0.75f, 1e-6f);
    EXPECT_NEAR (valueOf (plugin, "oversampling"), 0.33333334f, 1e-6f);
}

/** What a host keeps of the values that a plug-in reports to it: the latest value of each parameter. */
struct AnnouncedValues final : juce::AudioProcessorListener
{
    std::map<int, float> latest;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { latest[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

constexpr double kSampleRate = 44100.0;
constexpr int kBlockSize = 512;

void processSilentBlock (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> block (2, kBlockSize);
    block.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (block, midi);
}

/** How Ardour 7 reopens a project that was saved on a program other than 0: on the fresh instance
    it selects the saved program on the edit controller first and hands over the saved state
    afterwards; then audio runs. The values that the plug-in reports with that first audio block
    (VST3 output parameter changes, LV2 patch:Set messages) become the host's record of the
    parameters, which the host writes back to the plug-in later (the next time it reads a
    parameter, saves the project or shows its controls). The framework's VST3 hosting already hands
    a block's output parameter changes back to the edit controller by itself. */
void reopenAsArdourDoes (juce::AudioPluginInstance& plugin, int program, const juce::MemoryBlock& state)
{
    plugin.prepareToPlay (kSampleRate, kBlockSize);
    plugin.setCurrentProgram (program);
    plugin.setStateInformation (state.getData(), (int) state.getSize());

    AnnouncedValues reported;
    plugin.addListener (&reported);
    processSilentBlock (plugin);
    plugin.removeListener (&reported);

    for (const auto& [index, value] : reported.latest)
        plugin.getParameters()[index]->setValue (value);

    processSilentBlock (plugin);
    plugin.releaseResources();
}

/** A guitar-like test tone through the plug-in from a fresh preparation, which takes every value
    straight from the live values. */
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> audio (2, 16 * kBlockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (ch, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 110.0f * float (i) / float (kSampleRate)));

    plugin.prepareToPlay (kSampleRate, kBlockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += kBlockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, kBlockSize);
        plugin.processBlock (block, midi);
    }
    plugin.releaseResources();
    return audio;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < 2; ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

#if JUCE_PLUGINHOST_LV2
std::unique_ptr<juce::AudioPluginInstance> freshLv2Instance()
{
    juce::LV2PluginFormat format;
    format.searchPathsForPlugins (juce::FileSearchPath (juce::File (TRAKVEL_LV2_BUNDLE).getParentDirectory().getFullPathName()), false, false);
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, "https://www.orvika.example.com/plugins/trakvel-qx7215");
    if (found.isEmpty())
        return nullptr;

    juce::String error;
    return format.createInstanceFromDescription (*found[0], kSampleRate, kBlockSize, error);
}

/** A hosted LV2 state (Turtle text) whose plug-in state is replaced by the given block. The
    framework's LV2 wrapper stores the plug-in's block as one literal, in the framework's own
    base64 text, under its "StateString" key. */
juce::MemoryBlock lv2StateWithPluginBlock (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginBlock)
{
    const auto turtle = hostState.toString();
    const auto key = turtle.indexOf (":StateString>");
    const auto start = key < 0 ? -1 : turtle.indexOfChar (key, '"');
    const auto end = start < 0 ? -1 : turtle.indexOfChar (start + 1, '"');
    if (end < 0)
        return {};

    const auto replaced = turtle.substring (0, start + 1) + pluginBlock.toBase64Encoding() + turtle.substring (end);
    return juce::MemoryBlock (replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
}
#endif
} // namespace

TEST (HostedVst3State, SavedProjectRestoresBankCurrentProgramAndSlotInAFreshInstance)
{
    auto original = freshVst3Instance();
    ASSERT_NE (original, nullptr);
    const auto crafted = hostStateFor (projectStateWithProgram3SlotB());
    original->setStateInformation (crafted.getData(), (int) crafted.getSize());
    expectProgram3SlotB (*original);

    juce::MemoryBlock saved;
    original->getStateInformation (saved);
    original.reset();

    auto reopened = freshVst3Instance();
    ASSERT_NE (reopened, nullptr);
    EXPECT_EQ (reopened->getCurrentProgram(), 0);
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());
    expectProgram3SlotB (*reopened);

    juce::MemoryBlock savedAgain;
    reopened->getStateInformation (savedAgain);
    EXPECT_EQ (savedAgain, saved) << "the reopened instance saves the same bank";
}

// Reopening a project in Ardour's order of calls leaves the restored program exactly as saved: the
// plug-in's own state is byte for byte the saved one, and the sound is that of the same state
// restored without a program selection before it (the live values equal the restored slot).
TEST (HostedVst3State, ProgramSelectedBeforeTheStateKeepsTheRestoredValues)
{
    const auto crafted = hostStateFor (projectStateWithProgram3SlotB());
    auto reference = freshVst3Instance();
    ASSERT_NE (reference, nullptr);
    reference->setStateInformation (crafted.getData(), (int) crafted.getSize());
    juce::MemoryBlock saved;
    reference->getStateInformation (saved);
    EXPECT_EQ (pluginStateBlockInVst3State (saved), pluginStateBlockFor (projectStateWithProgram3SlotB()))
        << "the plug-in saves the state it was given, in the same bytes";

    auto reopened = freshVst3Instance();
    ASSERT_NE (reopened, nullptr);
    reopenAsArdourDoes (*reopened, 3, saved);

    juce::MemoryBlock savedAgain;
    reopened->getStateInformation (savedAgain);
    EXPECT_EQ (pluginStateBlockInVst3State (savedAgain), pluginStateBlockInVst3State (saved))
        << "saved again: " << textOf (pluginStateBlockInVst3State (savedAgain));
    EXPECT_TRUE (sameSamples (render (*reopened), render (*reference)));
    expectProgram3SlotB (*reopened);
}

#if JUCE_PLUGINHOST_LV2
TEST (HostedLv2State, ProgramSelectedBeforeTheStateKeepsTheRestoredValues)
{
    auto reference = freshLv2Instance();
    ASSERT_NE (reference, nullptr);
    juce::MemoryBlock freshState;
    reference->getStateInformation (freshState);
    const auto crafted = lv2StateWithPluginBlock (freshState, pluginStateBlockFor (projectStateWithProgram3SlotB()));
    ASSERT_FALSE (crafted.isEmpty()) << freshState.toString();
    reference->setStateInformation (crafted.getData(), (int) crafted.getSize());
    juce::MemoryBlock saved;
    reference->getStateInformation (saved);
    EXPECT_TRUE (saved.toString().contains (pluginStateBlockFor (projectStateWithProgram3SlotB()).toBase64Encoding()))
        << "the plug-in saves the state it was given, in the same bytes";

    auto reopened = freshLv2Instance();
    ASSERT_NE (reopened, nullptr);
    reopenAsArdourDoes (*reopened, 3, saved);

    juce::MemoryBlock savedAgain;
    reopened->getStateInformation (savedAgain);
    EXPECT_EQ (savedAgain.toString(), saved.toString());
    EXPECT_TRUE (sameSamples (render (*reopened), render (*reference)));
}
#endif
