#include <gtest/gtest.h>

#include "core/PluginIdentity.h"
#include "core/TrakvelQx7215AudioProcessor.h"

using namespace trakvel::identity;

TEST (PluginIdentity, WrappersReceiveTheIdentityValues)
{
    EXPECT_EQ (std::string_view (JucePlugin_Name), kPluginName);
    EXPECT_EQ (std::string_view (JucePlugin_Desc), kShortDescription);
    EXPECT_EQ (std::string_view (JucePlugin_Manufacturer), kManufacturerName);
    EXPECT_EQ (std::string_view (JucePlugin_VersionString), kVersionString);
    EXPECT_EQ (std::uint32_t (JucePlugin_VersionCode), kVersionCode);
    EXPECT_EQ (std::uint32_t (JucePlugin_ManufacturerCode), fourCharCode (kManufacturerCode));
    EXPECT_EQ (std::uint32_t (JucePlugin_PluginCode), fourCharCode (kPluginCode));
    EXPECT_EQ (std::string_view (JucePlugin_Vst3Category), kVst3SubCategory);
    EXPECT_EQ (std::string_view (JucePlugin_ManufacturerWebsite), kManufacturerWebsite);
    EXPECT_EQ (std::string_view (JucePlugin_ManufacturerEmail), kManufacturerEmail);
    EXPECT_EQ (JucePlugin_IsSynth, 0);
    EXPECT_EQ (JucePlugin_WantsMidiInput, 0);
    EXPECT_EQ (JucePlugin_ProducesMidiOutput, 0);
}

TEST (PluginIdentity, VersionCodeAndVst2VendorVersion)
{
    EXPECT_EQ (kVersionCode, 0x10006u);
    EXPECT_EQ (vst2VendorVersion(), 106);
    EXPECT_EQ (vst2VendorVersion (0x01020304), 1234);
    EXPECT_EQ (kVst2CategoryEffect, 1);
}

TEST (PluginIdentity, Vst2CapabilityAnswers)
{
    const std::pair<const char*, int> cases[] {
        { "receiveVstEvents", -1 },   { "receiveVstMidiEvent", -1 },   { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },      { "sendVstMidiEvent", -1 },      { "sendVstMidiEvents", -1 },
        { "openCloseAnyThread", -1 }, { "receiveVstTimeInfo", 1 },     { "conformsToWindowRules", 1 },
        { "bypass", 1 },              { "offline", 0 },                { "", 0 },
        { "Bypass", 0 },
    };

    for (const auto& [capability, answer] : cases)
        EXPECT_EQ (vst2CanDo (capability), answer) << capability;
}

TEST (PluginIdentity, AaxValues)
{
    EXPECT_EQ (kAaxIdentifier, "com.orvika.TrakvelQX7215");
    EXPECT_EQ (kAaxCategoryHarmonic, 0x40u);
    EXPECT_EQ (aaxNativeTypeId (0), 1784897889u);
    EXPECT_EQ (aaxNativeTypeId (1), 1784897890u);
    EXPECT_EQ (aaxAudioSuiteTypeId (0), 1786339681u);
    EXPECT_EQ (aaxAudioSuiteTypeId (1), 1786339682u);
    EXPECT_EQ (aaxProductId(), 0x54717837u); // 'Tqx7'
    EXPECT_EQ (aaxManufacturerId(), 0x4f52564bu); // 'ORVK'
    EXPECT_EQ (kAaxPackageNames[0], "QX7215");
    EXPECT_EQ (kAaxPackageNames[1], "Trakvel QX7215");
}

TEST (PluginIdentity, Vst3ClassIdsReplaceTheVst2Plugin)
{
    // "VST" / "VSE", the unique id 'Tqx7', then "trakvel q" lower-cased, as hex.
    EXPECT_STREQ (vst3ClassIdText (false).data(), "565354" "54717837" "7472616B76656C2071");
    EXPECT_STREQ (vst3ClassIdText (true).data(), "565345" "54717837" "7472616B76656C2071");
}

TEST (PluginIdentity, ProcessorAnswersAsAHostExpects)
{
    TrakvelQx7215AudioProcessor p;
    EXPECT_EQ (p.getName(), "Trakvel QX7215");
    EXPECT_TRUE (p.hasEditor());
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.silenceInProducesSilenceOut());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
    EXPECT_TRUE (p.isInputChannelStereoPair (0));
    EXPECT_TRUE (p.isOutputChannelStereoPair (1));
}

TEST (PluginIdentity, OnlyMatchingMonoOrStereoLayoutsAreAccepted)
{
    using Set = juce::AudioChannelSet;
    const std::tuple<Set, Set, bool> cases[] {
        { Set::stereo(), Set::stereo(), true },  { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },   { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& [in, out, accepted] : cases)
    {
        TrakvelQx7215AudioProcessor p;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), accepted) << in.getDescription() << " -> " << out.getDescription();
    }
}

TEST (PluginIdentity, TailStaysZeroAfterTypeChange)
{
    TrakvelQx7215AudioProcessor p;
    p.setParameter (2, 0.25f);
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
}
