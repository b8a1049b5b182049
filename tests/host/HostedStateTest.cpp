#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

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

/** The plug-in's own state block ("VC2!", the text length, the text, a zero byte) as the VST3
    component state inside JUCE's hosted-VST3 state document. */
juce::MemoryBlock hostStateFor (const juce::String& patchXml)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) patchXml.getNumBytesAsUTF8() + 1);
    out.write (patchXml.toRawUTF8(), patchXml.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();

    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (block.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (state, result);
    return result;
}

std::unique_ptr<juce::AudioPluginInstance> freshVst3Instance()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, TRAKVEL_VST3_BUNDLE);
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
