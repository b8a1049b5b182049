/*
 * Saves and restores the processor's bank through its two kinds of state, the whole project and
 * the current program alone, and checks the XML, its binary container and the resulting bank. Most
 * tests fill a source processor with values that differ from slot to slot, pass its state to a
 * second processor and compare snapshots of the two banks. Damaged blocks must leave the bank
 * exactly as it was, while documents that are merely incomplete or have extra parts are read as
 * far as they go. After a load, the live values must match the active slot of the current program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BankSnapshot.h"
#include "core/PatchText.h"
#include "core/TrakvelQx7215AudioProcessor.h"

using namespace trakvel;
using trakvel::test::BankSnapshot;

namespace
{
// A value for every program, slot and parameter that survives the document texts exactly:
// multiples of 1/32 for the continuous parameters, the stepped values for the others.
float distinctValue (int program, int slot, int index)
{
    // Numbers the 24 slots from 0 to 23, so program 3, slot 1 becomes 7.
    const auto n = program * 2 + slot;

    switch (index)
    {
        case kOnBypass:
            // Since program * 2 is even, this is simply the slot number: off in the first slot and
            // on in the second.
            return float (n % 2);
        case kDistortionType:
            return modelValue (float (n % kNumModels));
        case kOversampling:
            return oversamplingValue (float (n % kNumOversamplingFactors));
        default:
            // The sum never exceeds 30, so the remainder does not wrap and no two slots share a
            // value at the same index. Slot number 7 and index 4 give 11 / 32 = 0.34375, which
            // fits the five decimals of the document without rounding.
            return float ((n + index) % 33) / 32.0f;
    }
}

juce::String distinctPath (int program, int slot) { return "Bank " + juce::String (program) + "/Slot " + juce::String (slot) + ".oqxp"; }

/** Fills every slot of every program with distinct values and paths, then selects a program and slot. */
void fillBank (TrakvelQx7215AudioProcessor& processor, int currentProgram, int activeSlot)
{
    // The setters act on the active slot of the current program, so the program must be selected
    // first and the slot second, before the path and the values are written.
    for (int program = 0; program < ProgramBank::kNumPrograms; ++program)
    {
        processor.setCurrentProgram (program);

        for (int slot = 0; slot < ProgramBank::kNumSlots; ++slot)
        {
            processor.selectSlot (slot);
            processor.setActivePresetPath (distinctPath (program, slot));

            for (int i = 0; i < kNumParameters; ++i)
                processor.setParameter (i, distinctValue (program, slot, i));
        }

        // Leaves even programs on the second slot and odd ones on the first. The active slots then
        // differ between programs, and a restore that ignored them would be noticed.
        processor.selectSlot ((program + 1) % 2);
    }

    // Selecting the slot comes last because it changes the program just selected, overriding the
    // slot the loop left there.
    processor.setCurrentProgram (currentProgram);
    processor.selectSlot (activeSlot);
}

// Builds the container by hand: the magic number, the text length, the UTF-8 text and a closing
// zero. The count is a separate argument so that tests can pass one that does not fit the text.
std::vector<char> hostBlock (juce::uint32 magic, juce::uint32 count, const juce::String& text)
{
    std::vector<char> block (8);
    for (int b = 0; b < 4; ++b)
    {
        // Both numbers are written lowest byte first whatever the machine's own order, so
        // 0x21324356 becomes the bytes 56 43 32 21.
        block[size_t (b)] = char ((magic >> (8 * b)) & 0xff);
        block[size_t (4 + b)] = char ((count >> (8 * b)) & 0xff);
    }

    const auto* utf8 = text.toRawUTF8();
    block.insert (block.end(), utf8, utf8 + text.getNumBytesAsUTF8());
    // The closing zero is part of the block but not of the count, which makes a block 9 bytes
    // longer than its text.
    block.push_back (0);
    return block;
}

constexpr juce::uint32 kMagic = 0x21324356;

// Listed in the order of the parameter indices, which is also the order in which the values are
// written to the document.
const char* const kPropertyNames[] { "onBypass", "inputVol", "distortionType", "distortion", "tone", "level", "dryWet", "oversampling" };
} // namespace

TEST (State, FreshProjectStateHoldsTwelveProgramsOfInitialSlots)
{
    TrakvelQx7215AudioProcessor processor;
    const auto state = processor.createStateXml();

    ASSERT_EQ (state->getTagName(), "orvikaPatch");
    EXPECT_EQ (state->getNumAttributes(), 1);
    EXPECT_EQ (state->getStringAttribute ("version"), "1.0");
    // The counts are asserted before the children are used, because getChildElement returns null
    // past the end.
    ASSERT_EQ (state->getNumChildElements(), 2);
    EXPECT_EQ (state->getChildElement (0)->getTagName(), "DeviceName");
    EXPECT_EQ (state->getChildElement (0)->getAllSubText(), "Trakvel QX7215");

    const auto* properties = state->getChildElement (1);
    ASSERT_EQ (properties->getTagName(), "Properties");

    const std::pair<const char*, const char*> attributes[] {
        { "deviceProductID", "com.orvika.TrakvelQX7215" },
        { "deviceVersion", "1.0.6" },
        { "presetVersion", "1.0" },
        { "activePreset", "0" },
    };
    ASSERT_EQ (properties->getNumAttributes(), 4);
    // Attributes are compared by position, so their order in the document is fixed along with
    // their names and values.
    for (int a = 0; a < 4; ++a)
    {
        EXPECT_EQ (properties->getAttributeName (a), attributes[a].first);
        EXPECT_EQ (properties->getAttributeValue (a), attributes[a].second);
    }

    // Continuous values are written with five decimals, the stepped model and oversampling as a
    // plain "0", and the switch as a boolean word.
    const std::pair<const char*, const char*> values[] {
        { "boolean", "true" },  { "number", "0.50000" }, { "number", "0" }, { "number", "0.50000" },
        { "number", "0.50000" }, { "number", "0.50000" }, { "number", "1.00000" }, { "number", "0" },
    };

    ASSERT_EQ (properties->getNumChildElements(), 12);
    for (int program = 0; program < 12; ++program)
    {
        const auto* preset = properties->getChildElement (program);
        EXPECT_EQ (preset->getTagName(), "Preset");
        ASSERT_EQ (preset->getNumAttributes(), 2);
        EXPECT_EQ (preset->getAttributeName (0), "preset");
        EXPECT_EQ (preset->getAttributeValue (0), juce::String (program));
        EXPECT_EQ (preset->getAttributeName (1), "activeChannel");
        EXPECT_EQ (preset->getAttributeValue (1), "0");
        ASSERT_EQ (preset->getNumChildElements(), 2);

        for (int slot = 0; slot < 2; ++slot)
        {
            const auto* channel = preset->getChildElement (slot);
            EXPECT_EQ (channel->getTagName(), "Channel");
            ASSERT_EQ (channel->getNumAttributes(), 2);
            EXPECT_EQ (channel->getAttributeName (0), "channel");
            EXPECT_EQ (channel->getAttributeValue (0), juce::String (slot));
            EXPECT_EQ (channel->getAttributeName (1), "presetPath");
            EXPECT_EQ (channel->getAttributeValue (1), "Init.oqxp");
            ASSERT_EQ (channel->getNumChildElements(), 8);

            for (int i = 0; i < 8; ++i)
            {
                const auto* value = channel->getChildElement (i);
                EXPECT_EQ (value->getTagName(), "Value");
                ASSERT_EQ (value->getNumAttributes(), 2);
                EXPECT_EQ (value->getAttributeName (0), "property");
                EXPECT_EQ (value->getAttributeValue (0), kPropertyNames[i]);
                EXPECT_EQ (value->getAttributeName (1), "type");
                EXPECT_EQ (value->getAttributeValue (1), values[i].first);
                EXPECT_EQ (value->getAllSubText(), values[i].second);
            }
        }
    }
}

TEST (State, CurrentProgramBlockIsTheOneLineDocumentInTheHostContainer)
{
    TrakvelQx7215AudioProcessor processor;
    // The second slot is made active and given its own path, so the two channel elements differ
    // and activeChannel is not at its default.
    processor.selectSlot (1);
    processor.setActivePresetPath ("Crunch.oqxp");

    const juce::String channel0 = R"(<Channel channel="0" presetPath="Init.oqxp">)"
                                  R"(<Value property="onBypass" type="boolean">true</Value>)"
                                  R"(<Value property="inputVol" type="number">0.50000</Value>)"
                                  R"(<Value property="distortionType" type="number">0</Value>)"
                                  R"(<Value property="distortion" type="number">0.50000</Value>)"
                                  R"(<Value property="tone" type="number">0.50000</Value>)"
                                  R"(<Value property="level" type="number">0.50000</Value>)"
                                  R"(<Value property="dryWet" type="number">1.00000</Value>)"
                                  R"(<Value property="oversampling" type="number">0</Value></Channel>)";
    // Both slots still hold default values, so the second channel is the first with another number
    // and path.
    const auto channel1 = channel0.replace (R"(channel="0" presetPath="Init.oqxp")", R"(channel="1" presetPath="Crunch.oqxp")");
    // Unlike the project document, this one has no Preset level: the channels sit directly under
    // Properties, which carries activeChannel itself.
    const auto text = R"(<orvikaPatch version="1.0"><DeviceName>Trakvel QX7215</DeviceName>)"
                      R"(<Properties deviceProductID="com.orvika.TrakvelQX7215" deviceVersion="1.0.6" presetVersion="1.0" activeChannel="1">)"
                      + channel0 + channel1 + "</Properties></orvikaPatch>";

    juce::MemoryBlock block;
    processor.getCurrentProgramStateInformation (block);

    const auto expected = hostBlock (kMagic, juce::uint32 (text.getNumBytesAsUTF8()), text);
    // The sizes must agree before memcmp runs, or it could read past the end of the shorter block.
    ASSERT_EQ (block.getSize(), expected.size());
    // On failure the text is printed without the 8 header bytes and the closing zero, hence the 9
    // taken off the size.
    EXPECT_EQ (std::memcmp (block.getData(), expected.data(), expected.size()), 0)
        << juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, int (block.getSize()) - 9);
}

TEST (State, ProjectStateRestoresTheWholeBankCurrentProgramAndSlot)
{
    struct Case
    {
        int program;
        int slot;
    };

    // Covers the first, the last and a middle program. Some of the slots agree with what fillBank
    // leaves in that program and others override it.
    for (const auto& c : { Case { 3, 1 }, Case { 0, 0 }, Case { 0, 1 }, Case { 11, 0 }, Case { 11, 1 }, Case { 6, 0 } })
    {
        TrakvelQx7215AudioProcessor saved;
        fillBank (saved, c.program, c.slot);

        juce::MemoryBlock block;
        saved.getStateInformation (block);

        TrakvelQx7215AudioProcessor restored;
        restored.setStateInformation (block.getData(), int (block.getSize()));

        EXPECT_EQ (restored.getCurrentProgram(), c.program);
        EXPECT_EQ (restored.getActiveSlot(), c.slot);
        EXPECT_TRUE (BankSnapshot::of (restored.getBank()) == BankSnapshot::of (saved.getBank())) << c.program << "/" << c.slot;

        // Checks the live values against the generator as well, independently of the snapshot
        // comparison.
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ (restored.getBank().getLive (i), distinctValue (c.program, c.slot, i)) << i;
    }
}

namespace
{
/** A host's record of the parameters: the latest value the processor reported for each. */
struct HostRecord final : juce::AudioProcessorListener
{
    // Keeps one value per index, so a later report replaces an earlier one, and an index that was
    // never reported is absent and not written back.
    std::map<int, float> latest;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { latest[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

// The order in which Ardour reopens a project, on the processor as every wrapper drives it (the
// Standalone app's holder calls it directly): the saved program is selected on the fresh instance,
// the state is restored, and the host writes back what it recorded of the program change (a VST3
// host hears of it only with the next audio block, after the restore). The restored bank, its
// bytes and the live values stay exactly as saved.
TEST (State, ProgramSelectedBeforeTheStateKeepsTheRestoredValuesWhateverTheHostWritesBack)
{
    for (const auto& [program, slot] : { std::pair { 3, 1 }, std::pair { 3, 0 }, std::pair { 11, 1 }, std::pair { 0, 1 } })
    {
        TrakvelQx7215AudioProcessor saved;
        fillBank (saved, program, slot);
        juce::MemoryBlock block;
        saved.getStateInformation (block);

        TrakvelQx7215AudioProcessor reopened;
        HostRecord record;
        reopened.addListener (&record);
        // The fresh instance has the same values in all its programs, so selecting one should
        // report none. If unchanged defaults were reported, they would end up in the record and be
        // written over the restored slot below.
        reopened.setCurrentProgram (program);
        // Removed before the restore so that the record holds only what the program change
        // reported, not the restored values.
        reopened.removeListener (&record);
        reopened.setStateInformation (block.getData(), int (block.getSize()));

        for (const auto& [index, value] : record.latest)
            reopened.getParameters()[index]->setValue (value);

        juce::MemoryBlock savedAgain;
        reopened.getStateInformation (savedAgain);
        // Comparing the bytes also covers what is written outside the slots, such as the saved
        // program number.
        EXPECT_EQ (savedAgain, block) << program << "/" << slot;
        EXPECT_TRUE (BankSnapshot::of (reopened.getBank()) == BankSnapshot::of (saved.getBank())) << program << "/" << slot;

        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ (reopened.getBank().getLive (i), distinctValue (program, slot, i)) << program << "/" << slot << " parameter " << i;
    }
}

TEST (State, CurrentProgramStateReplacesBothSlotsOfTheCurrentProgramOnly)
{
    TrakvelQx7215AudioProcessor source;
    // Saved from program 5 and loaded into program 2: the document carries no program number, so
    // it goes to whichever program is current in the target.
    fillBank (source, 5, 1);
    juce::MemoryBlock block;
    source.getCurrentProgramStateInformation (block);

    TrakvelQx7215AudioProcessor target;
    target.setCurrentProgram (2);
    const auto before = BankSnapshot::of (target.getBank());

    target.setCurrentProgramStateInformation (block.getData(), int (block.getSize()));

    // Starts from the target's own bank and changes program 2 alone, so a write to one of the
    // other eleven programs fails the comparison.
    auto expected = before;
    expected.activeSlots[2] = 1;
    for (int slot = 0; slot < 2; ++slot)
    {
        expected.presetPaths[2][size_t (slot)] = distinctPath (5, slot);
        for (int i = 0; i < kNumParameters; ++i)
            expected.values[2][size_t (slot)][size_t (i)] = distinctValue (5, slot, i);
    }
    // The source was saved with its second slot active, so the live values must come from that
    // slot.
    for (int i = 0; i < kNumParameters; ++i)
        expected.live[size_t (i)] = distinctValue (5, 1, i);

    EXPECT_EQ (target.getCurrentProgram(), 2);
    EXPECT_TRUE (BankSnapshot::of (target.getBank()) == expected);
}

TEST (State, BadBlocksChangeNothing)
{
    TrakvelQx7215AudioProcessor other;
    fillBank (other, 7, 0);
    const auto stateText = other.createStateXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto count = [] (const juce::String& t) { return juce::uint32 (t.getNumBytesAsUTF8()); };

    // 200000 elements opened and never closed. A reader that called itself for each level could
    // run out of stack, so this has to be turned down without a crash.
    std::string nested;
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    const juce::String deep (nested);

    struct Case
    {
        const char* name;
        std::vector<char> block;
    };

    auto headerOnly = hostBlock (kMagic, 1, {});
    // With an empty text the block is 8 header bytes and the closing zero; cutting it to 8 leaves
    // a header that promises one byte of text and has none.
    headerOnly.resize (8);
    auto truncated = hostBlock (kMagic, count (stateText), stateText);
    // Half the block is gone while the count still states the full length, so the text breaks off
    // in the middle of the document.
    truncated.resize (truncated.size() / 2);

    // The counts of 40, 100 and 200 are larger than their texts. That alone is no reason to refuse
    // a block, as the next test shows, so in those cases it is the text that must be rejected. The
    // wrong magic number is off by just one, and 0xffffffff is -1 when read as a signed number.
    const Case cases[] {
        { "empty", {} },
        { "header only", headerOnly },
        { "wrong magic", hostBlock (0x21324357, count (stateText), stateText) },
        { "count of zero", hostBlock (kMagic, 0, stateText) },
        { "negative count", hostBlock (kMagic, 0xffffffff, stateText) },
        { "truncated text", truncated },
        { "count cutting the text", hostBlock (kMagic, count (stateText) / 3, stateText) },
        { "not well formed", hostBlock (kMagic, 40, "<orvikaPatch version=\"1.0\"><Properties>") },
        { "other root", hostBlock (kMagic, 100, "<somethingElse><Properties activePreset=\"3\"/></somethingElse>") },
        { "document type", hostBlock (kMagic, 200, "<!DOCTYPE orvikaPatch [<!ENTITY a \"&a;\">]><orvikaPatch>&a;</orvikaPatch>") },
        { "deep nesting", hostBlock (kMagic, count (deep), deep) },
        { "binary junk", { '\x56', '\x43', '\x32', '\x21', '\x10', 0, 0, 0, '\xff', '\xfe', '<', '\x80', 0, '\xc3' } },
    };

    for (const auto& c : cases)
    {
        TrakvelQx7215AudioProcessor processor;
        // The bank is filled with another selection than the one in the document, program 4
        // instead of 7, so even a load that only moved the selection would show.
        fillBank (processor, 4, 1);
        const auto before = BankSnapshot::of (processor.getBank());

        processor.setStateInformation (c.block.data(), int (c.block.size()));
        EXPECT_TRUE (BankSnapshot::of (processor.getBank()) == before) << "project state, " << c.name;

        // The same block goes through the second entry point too. The bank is still in its earlier
        // state, so one snapshot serves both checks.
        processor.setCurrentProgramStateInformation (c.block.data(), int (c.block.size()));
        EXPECT_TRUE (BankSnapshot::of (processor.getBank()) == before) << "current program, " << c.name;
    }

    TrakvelQx7215AudioProcessor processor;
    const auto before = BankSnapshot::of (processor.getBank());
    // A null pointer with a size above zero must be caught by looking at the pointer, since the
    // size alone looks plausible.
    processor.setStateInformation (nullptr, 100);
    processor.setCurrentProgramStateInformation (nullptr, 100);
    EXPECT_TRUE (BankSnapshot::of (processor.getBank()) == before);
}

TEST (State, CountLargerThanTheBytesPresentReadsWhatIsThere)
{
    TrakvelQx7215AudioProcessor source;
    fillBank (source, 9, 1);
    const auto text = source.createStateXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    // The count claims about 2 GB. Reading has to stop at the size passed by the host, and the
    // complete text found there is then loaded as usual.
    const auto block = hostBlock (kMagic, 0x7fffffff, text);

    TrakvelQx7215AudioProcessor target;
    target.setStateInformation (block.data(), int (block.size()));

    EXPECT_EQ (target.getCurrentProgram(), 9);
    EXPECT_TRUE (BankSnapshot::of (target.getBank()) == BankSnapshot::of (source.getBank()));
}

namespace
{
// Dereferences the result without a check, so it may be used only on a document that still has
// this child.
juce::XmlElement& propertiesOf (juce::XmlElement& root) { return *root.getChildByName ("Properties"); }

juce::XmlElement& valueOf (juce::XmlElement& channel, const char* property)
{
    return *channel.getChildByAttribute ("property", property);
}

void setText (juce::XmlElement& element, const juce::String& text)
{
    // The old text has to go first; otherwise the new text would be appended and both would be
    // read together.
    element.deleteAllTextElements();
    element.addTextElement (text);
}

/** The live values follow the active slot of the current program. */
BankSnapshot withLiveFromSelection (BankSnapshot s)
{
    const auto program = size_t (s.currentProgram);
    s.live = s.values[program][size_t (s.activeSlots[program])];
    return s;
}
} // namespace

TEST (State, ProjectDocumentsAreReadByPositionWithExtrasIgnored)
{
    TrakvelQx7215AudioProcessor source;
    fillBank (source, 3, 1);
    const auto saved = BankSnapshot::of (source.getBank());
    // The temporary processor lives until the end of this statement, long enough for the snapshot
    // to be taken from it.
    const auto fresh = BankSnapshot::of (TrakvelQx7215AudioProcessor().getBank());

    using Edit = std::function<void (juce::XmlElement&)>;
    using Expect = std::function<BankSnapshot()>;

    // The edit changes the source's document before it is loaded, and expected produces the bank
    // that must result. It is a function because many expectations are derived from the saved
    // bank.
    struct Case
    {
        const char* name;
        Edit edit;
        Expect expected;
    };

    // Applies a change to a copy of the saved bank and then derives the live values from the new
    // selection. The change is captured by value because the argument is a temporary that is gone
    // by the time the case runs; saved outlives the cases and can be captured by reference.
    const auto savedWith = [&] (const std::function<void (BankSnapshot&)>& change) {
        return [&saved, change] {
            auto s = saved;
            change (s);
            return withLiveFromSelection (s);
        };
    };

    // The source has program 3, slot 1 selected, while program 0 was left on its second slot.
    // Falling back to program 0, slot A is therefore visible in both numbers. An invalid active
    // slot in program 3 has the same effect, as that is the saved program.
    const std::vector<Case> cases {
        { "unchanged document", [] (juce::XmlElement&) {}, [&] { return saved; } },
        { "thirteenth program ignored",
          [] (juce::XmlElement& root) {
              // A copy of the first program lands at position 12, past the last valid one. Its
              // altered tone would give it away if it were loaded over another program. The parent
              // takes ownership of the new element.
              auto* extra = new juce::XmlElement (*propertiesOf (root).getChildElement (0));
              setText (valueOf (*extra->getChildElement (0), "tone"), "0.12345");
              propertiesOf (root).addChildElement (extra);
          },
          [&] { return saved; } },
        { "third slot ignored",
          [] (juce::XmlElement& root) {
              // Program 3 is the selected one, so a third slot that was taken in by mistake could
              // also reach the live values.
              auto& preset = *propertiesOf (root).getChildElement (3);
              auto* extra = new juce::XmlElement (*preset.getChildElement (0));
              extra->setAttribute ("presetPath", "Extra.oqxp");
              preset.addChildElement (extra);
          },
          [&] { return saved; } },
        { "tags in other case",
          [] (juce::XmlElement& root) {
              propertiesOf (root).setTagName ("PROPERTIES");
              root.setTagName ("OrvikaPatch");
          },
          [&] { return saved; } },
        { "program elements read by position whatever their tag",
          [] (juce::XmlElement& root) { propertiesOf (root).getChildElement (2)->setTagName ("Program"); },
          [&] { return saved; } },
        { "values found by property, unknown ones skipped",
          [] (juce::XmlElement& root) {
              auto& channel = *propertiesOf (root).getChildElement (2)->getChildElement (0);
              // The copy is made before the original is removed, because removing with true
              // deletes the element.
              auto* tone = new juce::XmlElement (valueOf (channel, "tone"));
              channel.removeChildElement (&valueOf (channel, "tone"), true);
              // With tone moved to the front, reading the values by position would give several
              // parameters the wrong number.
              channel.prependChildElement (tone);
              channel.createNewChildElement ("Value")->setAttribute ("property", "volume");
          },
          [&] { return saved; } },
        { "saved program out of range selects program 0, slot A",
          [] (juce::XmlElement& root) { propertiesOf (root).setAttribute ("activePreset", "12"); },
          savedWith ([] (BankSnapshot& s) { s.currentProgram = 0; s.activeSlots[0] = 0; }) },
        { "huge negative saved program selects program 0, slot A",
          [] (juce::XmlElement& root) { propertiesOf (root).setAttribute ("activePreset", "-99999999999"); },
          savedWith ([] (BankSnapshot& s) { s.currentProgram = 0; s.activeSlots[0] = 0; }) },
        { "active slot out of range reads as slot A",
          [] (juce::XmlElement& root) { propertiesOf (root).getChildElement (3)->setAttribute ("activeChannel", "7"); },
          savedWith ([] (BankSnapshot& s) { s.currentProgram = 0; s.activeSlots[0] = 0; s.activeSlots[3] = 0; }) },
        { "missing preset path reads as empty",
          [] (juce::XmlElement& root) { propertiesOf (root).getChildElement (5)->getChildElement (0)->removeAttribute ("presetPath"); },
          savedWith ([] (BankSnapshot& s) { s.presetPaths[5][0] = {}; }) },
        { "values that are not finite take the default",
          [] (juce::XmlElement& root) {
              // This is the active slot of the saved program, so the defaults must reach the live
              // values as well. "1e999" is too large for a floating-point number and counts as
              // infinite.
              auto& channel = *propertiesOf (root).getChildElement (3)->getChildElement (1);
              setText (valueOf (channel, "tone"), "nan");
              setText (valueOf (channel, "dryWet"), "1e999");
              setText (valueOf (channel, "inputVol"), "-inf");
          },
          savedWith ([] (BankSnapshot& s) {
              s.values[3][1][kTone] = 0.5f;
              s.values[3][1][kDryWet] = 1.0f;
              s.values[3][1][kInputVol] = 0.5f;
          }) },
        { "fewer programs leave the others as they were",
          [] (juce::XmlElement& root) {
              auto& properties = propertiesOf (root);
              // Removes the element at position 4 again and again, since the ones behind it move
              // up, until programs 0 to 3 remain.
              while (properties.getNumChildElements() > 4)
                  properties.removeChildElement (properties.getChildElement (4), true);
          },
          [&] {
              // Programs 4 to 11 are absent from the document and keep what the target had, which
              // is the fresh state.
              auto s = fresh;
              for (size_t p = 0; p < 4; ++p)
              {
                  s.activeSlots[p] = saved.activeSlots[p];
                  s.presetPaths[p] = saved.presetPaths[p];
                  s.values[p] = saved.values[p];
              }
              s.currentProgram = 3;
              return withLiveFromSelection (s);
          } },
        { "an element after the properties selects program 0, slot A last",
          [] (juce::XmlElement& root) { root.createNewChildElement ("Trailer"); },
          savedWith ([] (BankSnapshot& s) { s.currentProgram = 0; s.activeSlots[0] = 0; }) },
        { "another root changes nothing", [] (juce::XmlElement& root) { root.setTagName ("orvikaBank"); }, [&] { return fresh; } },
    };

    for (const auto& c : cases)
    {
        // The document is created anew for each case, because the edit alters it and loadStateXml
        // takes it over.
        auto document = source.createStateXml();
        c.edit (*document);

        TrakvelQx7215AudioProcessor target;
        target.loadStateXml (std::move (document));

        EXPECT_TRUE (BankSnapshot::of (target.getBank()) == c.expected()) << c.name;
    }
}

TEST (State, PresetPathsWithMarkupCharactersSurviveTheProjectState)
{
    // Quotes, angle brackets and ampersands must be escaped inside an attribute. The second path
    // has characters of two and three bytes and needs CharPointer_UTF8 to be decoded properly, and
    // the empty path must stay empty without turning into the default.
    const juce::String paths[] { R"(Tom's "Best" <Lead> & more.oqxp)", juce::CharPointer_UTF8 ("Gr\xc3\xbcn/\xe6\x97\xa5\xe6\x9c\xac.oqxp"), "", "/abs/path.oqxp" };

    for (const auto& path : paths)
    {
        TrakvelQx7215AudioProcessor source;
        // Uses a program other than the first, so the path must also return to its own place in
        // the bank.
        source.setCurrentProgram (8);
        source.setActivePresetPath (path);
        juce::MemoryBlock block;
        source.getStateInformation (block);

        TrakvelQx7215AudioProcessor target;
        target.setStateInformation (block.getData(), int (block.getSize()));
        EXPECT_EQ (target.getBank().getPresetPath (8, 0), path);
    }
}
