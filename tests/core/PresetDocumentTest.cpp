#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BankSnapshot.h"
#include "core/PatchText.h"
#include "core/TrakvelQx7215AudioProcessor.h"

using namespace trakvel;
using patch::PresetLoadResult;
using trakvel::test::BankSnapshot;

namespace
{
// The settings of the preset fixture: every parameter away from its default.
constexpr float kPresetValues[kNumParameters] { 1.0f, 0.62f, 0.75f, 0.3f, 0.8f, 0.55f, 0.9f, 2.0f / 3.0f };

void setValues (TrakvelQx7215AudioProcessor& processor, const float (&values)[kNumParameters])
{
    for (int i = 0; i < kNumParameters; ++i)
        processor.setParameter (i, values[i]);
}

std::unique_ptr<juce::XmlElement> presetWithValues (const float (&values)[kNumParameters])
{
    TrakvelQx7215AudioProcessor source;
    setValues (source, values);
    return source.createPresetXml();
}

juce::XmlElement& propertiesOf (juce::XmlElement& root) { return *root.getChildByName ("Properties"); }

juce::File fixtureFile() { return juce::File (TRAKVEL_SOURCE_DIR).getChildFile ("tests/fixtures/Preset.oqxp"); }

/** A document read from text the way a preset file is read. */
std::unique_ptr<juce::XmlElement> presetText (const juce::String& values)
{
    return patch::parseText (R"(<?xml version="1.0" encoding="UTF-8"?><orvikaPatch version="1.0"><DeviceName>Trakvel QX7215</DeviceName>)"
                             R"(<Properties deviceProductID="com.orvika.TrakvelQX7215" deviceVersion="1.0.6" presetVersion="1.0">)"
                             + values + "</Properties></orvikaPatch>");
}
} // namespace

TEST (PresetDocument, LoadReportsTheResultCodeAndChangesValuesOnlyWhenLoaded)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::XmlElement&)> edit;
        PresetLoadResult result;
        bool valuesChange;
    };

    const std::vector<Case> cases {
        { "preset as written", [] (juce::XmlElement&) {}, PresetLoadResult::loaded, true },
        { "version 1.0", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("presetVersion", "1.0"); }, PresetLoadResult::loaded, true },
        { "version 1.1", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("presetVersion", "1.1"); }, PresetLoadResult::loadedFromNewerVersion, true },
        { "version 2", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("presetVersion", "2"); }, PresetLoadResult::loadedFromNewerVersion, true },
        { "version 0.9", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("presetVersion", "0.9"); }, PresetLoadResult::loaded, true },
        { "version junk", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("presetVersion", "new"); }, PresetLoadResult::loaded, true },
        { "version missing", [] (juce::XmlElement& r) { propertiesOf (r).removeAttribute ("presetVersion"); }, PresetLoadResult::loaded, true },
        { "tags in other case",
          [] (juce::XmlElement& r) {
              r.setTagName ("ORVIKAPATCH");
              propertiesOf (r).setTagName ("properties");
          },
          PresetLoadResult::loaded, true },
        { "attributes reordered",
          [] (juce::XmlElement& r) {
              auto& p = propertiesOf (r);
              p.removeAllAttributes();
              p.setAttribute ("presetVersion", "1.0");
              p.setAttribute ("deviceProductID", "com.orvika.TrakvelQX7215");
              p.setAttribute ("deviceVersion", "1.0.6");
          },
          PresetLoadResult::otherProduct, false },
        { "another product", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("deviceProductID", "com.orvika.Other"); }, PresetLoadResult::otherProduct, false },
        { "product in other case", [] (juce::XmlElement& r) { propertiesOf (r).setAttribute ("deviceProductID", "com.orvika.trakvelqx7215"); }, PresetLoadResult::otherProduct, false },
        { "no properties", [] (juce::XmlElement& r) { r.removeChildElement (&propertiesOf (r), true); }, PresetLoadResult::notAPreset, false },
        { "another root", [] (juce::XmlElement& r) { r.setTagName ("patch"); }, PresetLoadResult::notAPreset, false },
    };

    for (const auto& c : cases)
    {
        auto document = presetWithValues (kPresetValues);
        c.edit (*document);

        TrakvelQx7215AudioProcessor target;
        const auto before = BankSnapshot::of (target.getBank());
        EXPECT_EQ (target.loadPresetXml (std::move (document)), c.result) << c.name;

        if (! c.valuesChange)
        {
            EXPECT_TRUE (BankSnapshot::of (target.getBank()) == before) << c.name;
            continue;
        }

        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_FLOAT_EQ (target.getParameter (i), kPresetValues[i]) << c.name << ", parameter " << i;
    }

    TrakvelQx7215AudioProcessor target;
    EXPECT_EQ (target.loadPresetXml (nullptr), PresetLoadResult::notAPreset);
}

TEST (PresetDocument, ValueTextsLoadAsTheSteppedValues)
{
    struct Case
    {
        const char* value;
        int index;
        float expected;
        const char* displayText;
    };

    const Case cases[] {
        { R"(<Value property="distortionType" type="number">3</Value>)", kDistortionType, 0.75f, "Metal Distortion" },
        { R"(<Value property="distortionType" type="number">1</Value>)", kDistortionType, 0.25f, "Heavy Distortion" },
        { R"(<Value property="oversampling" type="number">2</Value>)", kOversampling, 0.6666667f, "4x Oversampling" },
        { R"(<Value property="oversampling" type="number">1</Value>)", kOversampling, 0.33333334f, "2x Oversampling" },
        { R"(<Value property="onBypass" type="boolean"> true </Value>)", kOnBypass, 1.0f, "On" },
        { R"(<Value property="onBypass" type="boolean">TRUE</Value>)", kOnBypass, 0.0f, "Off" },
        { R"(<Value property="tone" type="number">0.25000</Value>)", kTone, 0.25f, "2.50" },
        { R"(<Value property="tone" type="number">nan</Value>)", kTone, 0.5f, "5.00" },
    };

    for (const auto& c : cases)
    {
        TrakvelQx7215AudioProcessor processor;
        processor.setParameter (c.index, 0.123f);

        ASSERT_EQ (processor.loadPresetXml (presetText (c.value)), PresetLoadResult::loaded) << c.value;
        EXPECT_EQ (processor.getParameter (c.index), c.expected) << c.value;
        EXPECT_EQ (processor.getParameters()[c.index]->getCurrentValueAsText(), c.displayText) << c.value;
    }
}

TEST (PresetDocument, LoadChangesOnlyTheActiveSlotOfTheCurrentProgram)
{
    TrakvelQx7215AudioProcessor processor;
    processor.setCurrentProgram (6);
    processor.selectSlot (1);
    processor.setActivePresetPath ("Lead/Solo.oqxp");
    const auto before = BankSnapshot::of (processor.getBank());

    ASSERT_EQ (processor.loadPresetXml (presetWithValues (kPresetValues)), PresetLoadResult::loaded);

    auto expected = before;
    for (int i = 0; i < kNumParameters; ++i)
    {
        expected.values[6][1][size_t (i)] = kPresetValues[i];
        expected.live[size_t (i)] = kPresetValues[i];
    }

    EXPECT_TRUE (BankSnapshot::of (processor.getBank()) == expected);
    EXPECT_EQ (processor.getActivePresetPath(), "Lead/Solo.oqxp");
}

TEST (PresetDocument, DiffersFromLiveOnlyWhenSomeValueMovedByAtLeastATenThousandth)
{
    struct Case
    {
        const char* name;
        int index;
        float change;
        bool differs;
    };

    const Case cases[] {
        { "no change", kTone, 0.0f, false },
        { "tone moved by 0.001", kTone, 0.001f, true },
        { "input moved down by 0.001", kInputVol, -0.001f, true },
        { "level moved by 0.000001", kLevel, 0.000001f, false },
        { "bypass value 0.5 still reads as engaged", kOnBypass, -0.5f, false },
        { "bypass switched off", kOnBypass, -1.0f, true },
        { "model changed", kDistortionType, 0.25f, true },
    };

    for (const auto& c : cases)
    {
        TrakvelQx7215AudioProcessor processor;
        setValues (processor, kPresetValues);
        auto preset = processor.createPresetXml();

        processor.setParameter (c.index, processor.getParameter (c.index) + c.change);
        EXPECT_EQ (processor.presetDiffersFromLive (std::move (preset)), c.differs) << c.name;
    }

    TrakvelQx7215AudioProcessor processor;
    auto foreign = processor.createPresetXml();
    foreign->setTagName ("somethingElse");
    processor.setParameter (kTone, 0.9f);
    EXPECT_FALSE (processor.presetDiffersFromLive (std::move (foreign)));
    EXPECT_FALSE (processor.presetDiffersFromLive (nullptr));
}

// The fixture is the file text the product writes for kPresetValues. To regenerate it after an
// intended change of the format, run:
//   TRAKVEL_UPDATE_FIXTURES=1 build/tests/trakvel_tests --gtest_filter='PresetDocument.*Fixture*'
TEST (PresetDocument, PresetFileTextMatchesTheFixtureByteForByte)
{
    const auto document = presetWithValues (kPresetValues);

    if (juce::SystemStats::getEnvironmentVariable ("TRAKVEL_UPDATE_FIXTURES", {}) == "1")
    {
        ASSERT_TRUE (patch::writePresetFile (*document, fixtureFile()));
    }

    const juce::TemporaryFile written (".oqxp");
    ASSERT_TRUE (patch::writePresetFile (*document, written.getFile()));

    juce::MemoryBlock actual, expected;
    ASSERT_TRUE (written.getFile().loadFileAsData (actual));
    ASSERT_TRUE (fixtureFile().loadFileAsData (expected)) << fixtureFile().getFullPathName();
    EXPECT_TRUE (actual == expected) << actual.toString();

    TrakvelQx7215AudioProcessor reader;
    ASSERT_EQ (reader.loadPresetXml (patch::readPresetFile (fixtureFile())), PresetLoadResult::loaded);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_FLOAT_EQ (reader.getParameter (i), kPresetValues[i]) << i;
}

TEST (PresetDocument, UnreadablePresetFilesGiveNoDocument)
{
    const juce::TemporaryFile tooLarge (".oqxp");
    ASSERT_TRUE (tooLarge.getFile().replaceWithText (juce::String::repeatedString (" ", int (patch::kMaxPresetFileBytes)) + "<orvikaPatch/>"));

    const juce::TemporaryFile truncated (".oqxp");
    const auto text = presetWithValues (kPresetValues)->toString();
    ASSERT_TRUE (truncated.getFile().replaceWithText (text.substring (0, text.length() - 20)));

    const juce::TemporaryFile notXml (".oqxp");
    ASSERT_TRUE (notXml.getFile().replaceWithText ("Trakvel QX7215 preset"));

    for (const auto& file : { juce::File(), juce::File ("/nonexistent/Missing.oqxp"), juce::File ("/tmp"), tooLarge.getFile(),
                              truncated.getFile(), notXml.getFile() })
        EXPECT_EQ (patch::readPresetFile (file), nullptr) << file.getFullPathName();
}

TEST (PresetDocument, PresetBytesAndFilesWithAByteOrderMarkLoad)
{
    const auto text = presetWithValues (kPresetValues)->toString();
    juce::MemoryBlock bytes ("\xef\xbb\xbf", 3);
    bytes.append (text.toRawUTF8(), text.getNumBytesAsUTF8());

    const juce::TemporaryFile file (".oqxp");
    ASSERT_TRUE (file.getFile().replaceWithData (bytes.getData(), bytes.getSize()));

    std::vector<std::unique_ptr<juce::XmlElement>> documents;
    documents.push_back (patch::parseBytes (bytes.getData(), bytes.getSize()));
    documents.push_back (patch::readPresetFile (file.getFile()));

    for (auto& document : documents)
    {
        TrakvelQx7215AudioProcessor reader;
        ASSERT_EQ (reader.loadPresetXml (std::move (document)), PresetLoadResult::loaded);
        EXPECT_FLOAT_EQ (reader.getParameter (kTone), kPresetValues[kTone]);
    }
}
