/*
 * Checks the processor's parameters, programs and slots as a host and an editor see them, without
 * processing audio. A write goes to the active slot of the current program and to the live values
 * together; changing program or slot reloads the live values from the bank, and the host is told
 * which of them differ. Along the way the processor raises flags for the editor and, for the model
 * and oversampling, a pending deferred change.
 */
#include <gtest/gtest.h>

#include "core/Parameters.h"
#include "core/TrakvelQx7215AudioProcessor.h"

using namespace trakvel;

namespace
{
// Goes through getParameter, so on a fresh or switched processor it covers the live selection and
// not the whole bank.
void expectAllDefaults (TrakvelQx7215AudioProcessor& p)
{
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ (p.getParameter (i), kParameterInfos[size_t (i)].defaultValue) << "parameter " << i;
}

/** Live values must mirror the active slot of the current program after every operation. */
void expectLiveMatchesActiveSlot (TrakvelQx7215AudioProcessor& p)
{
    const auto& bank = p.getBank();
    const auto program = bank.getCurrentProgram();

    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ (bank.getLive (i), bank.getValue (program, bank.getActiveSlot (program), i)) << "parameter " << i;
}

// Keeps each report in order of arrival, repeats included, so a surplus or duplicate notification
// fails the comparison as surely as a missing one.
struct ListenerLog final : juce::AudioProcessorListener
{
    std::vector<std::pair<int, float>> changes;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

TEST (ProcessorParameters, FreshInstanceHasDefaultsAndTwelveInitPrograms)
{
    TrakvelQx7215AudioProcessor p;
    expectAllDefaults (p);
    EXPECT_EQ (p.getNumPrograms(), 12);
    EXPECT_EQ (p.getCurrentProgram(), 0);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (p.getProgramName (i), "Init");

    EXPECT_EQ (p.getActivePresetPath(), "Init.oqxp");
    EXPECT_EQ (p.getPresetPath (1), "Init.oqxp");
    // Construction must not count as a change, so the flags start out lowered.
    EXPECT_FALSE (p.parametersChanged.load());
    EXPECT_FALSE (p.slotChanged.load());
    EXPECT_FALSE (p.presetChanged.load());
}

TEST (ProcessorParameters, HostSeesEightParameterObjectsWithNamesDefaultsAndTexts)
{
    TrakvelQx7215AudioProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), kNumParameters);

    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto& info = kParameterInfos[size_t (i)];
        // The limit of 100 is long enough for the full identifier; the limit of 4 further down
        // shows that longer names are cut to fit.
        EXPECT_EQ (params[i]->getName (100), juce::String (info.identifier.data()));
        EXPECT_EQ (params[i]->getDefaultValue(), info.defaultValue);
        EXPECT_EQ (params[i]->getCurrentValueAsText(), parameterText (i, info.defaultValue));
        EXPECT_TRUE (params[i]->isAutomatable());
        EXPECT_FALSE (params[i]->isMetaParameter());
    }

    EXPECT_EQ (params[kDistortionType]->getName (4), "dist");
}

TEST (ProcessorParameters, OutOfRangeIndicesChangeNothing)
{
    TrakvelQx7215AudioProcessor p;
    // Valid indices run from 0 to 7, so 8 is the first one past the end. Reading such an index
    // gives 0, not the 0.3 just written.
    p.setParameter (8, 0.3f);
    p.setParameter (-1, 0.3f);
    EXPECT_EQ (p.getParameter (8), 0.0f);
    EXPECT_EQ (p.getParameter (-1), 0.0f);
    expectAllDefaults (p);
    EXPECT_FALSE (p.parametersChanged.load());

    // The same rule holds for programs: 12 and -1 are ignored, not clamped to the nearest program,
    // so the selection and the slot flag stay as they were.
    p.setCurrentProgram (12);
    p.setCurrentProgram (-1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_FALSE (p.slotChanged.load());
}

TEST (ProcessorParameters, SetParameterStoresExactlyWhatItIsGivenAndFlagsTheEditor)
{
    TrakvelQx7215AudioProcessor p;
    // 1.5 lies outside the usual 0 to 1 and is still stored without clamping, both in the slot and
    // in the live values.
    p.setParameter (kTone, 1.5f);
    EXPECT_EQ (p.getParameter (kTone), 1.5f);
    EXPECT_EQ (p.getBank().getLive (kTone), 1.5f);
    EXPECT_TRUE (p.parametersChanged.load());
    expectLiveMatchesActiveSlot (p);
}

TEST (ProcessorParameters, TypeAndOversamplingChangesRequestADeferredChange)
{
    const std::pair<int, bool> cases[] { { kOnBypass, false }, { kInputVol, false }, { kDistortionType, true },
                                         { kDistortion, false }, { kTone, false },   { kLevel, false },
                                         { kDryWet, false },     { kOversampling, true } };

    for (const auto& [index, starts] : cases)
    {
        // A new processor for each case keeps a change left pending by one parameter from being
        // counted for the next.
        TrakvelQx7215AudioProcessor p;
        p.setParameter (index, 0.25f);
        EXPECT_EQ (p.getChangeScheduler().isChangePending(), starts) << "parameter " << index;
    }
}

// The host hears of the values that change, and of no others: a host may act on a report only after
// it has restored a state, and a report of an unchanged value would then overwrite the restored one.
TEST (ProcessorParameters, ProgramChangeReportsTheValuesThatChangeToTheHost)
{
    TrakvelQx7215AudioProcessor p;
    // These writes come before the listener is added, so the log holds only what the program
    // change reports.
    p.setParameter (kTone, 0.9f);
    p.setParameter (kOversampling, 1.0f);
    ListenerLog log;
    p.addListener (&log);

    p.setCurrentProgram (5);
    EXPECT_EQ (p.getCurrentProgram(), 5);
    expectAllDefaults (p);
    expectLiveMatchesActiveSlot (p);
    EXPECT_EQ (p.getProgramName (5), "Init");
    EXPECT_TRUE (p.parametersChanged.load());
    EXPECT_TRUE (p.slotChanged.load());
    EXPECT_TRUE (p.presetChanged.load());

    // Program 5 still has its defaults, so exactly the two altered values are reported, in index
    // order and with the values they change to.
    const std::vector<std::pair<int, float>> reported { { kTone, 0.5f }, { kOversampling, 0.0f } };
    EXPECT_EQ (log.changes, reported);

    log.changes.clear();
    p.setCurrentProgram (7);
    EXPECT_TRUE (log.changes.empty()) << "programs 5 and 7 hold the same values";
    expectLiveMatchesActiveSlot (p);

    // Leaving program 0 must not have reset it: its tone of 0.9 comes back when it is selected
    // again.
    p.setCurrentProgram (0);
    EXPECT_EQ (p.getParameter (kTone), 0.9f);
    // The log is declared after the processor and is therefore destroyed first; removing it leaves
    // no dangling listener behind.
    p.removeListener (&log);
}

TEST (ProcessorParameters, SlotChangeReportsTheValuesThatChangeToTheHost)
{
    TrakvelQx7215AudioProcessor p;
    p.setParameter (kLevel, 0.8f);
    ListenerLog log;
    p.addListener (&log);

    // The second slot still has the default level of 0.5, so the move away from 0.8 produces one
    // report.
    p.selectSlot (1);
    const std::vector<std::pair<int, float>> reported { { kLevel, 0.5f } };
    EXPECT_EQ (log.changes, reported);
    expectLiveMatchesActiveSlot (p);
    p.removeListener (&log);
}

TEST (ProcessorParameters, SlotsHoldTheirOwnValuesAndPaths)
{
    TrakvelQx7215AudioProcessor p;
    p.setParameter (kLevel, 0.8f);
    p.setActivePresetPath ("Crunch.oqxp");

    p.selectSlot (1);
    EXPECT_EQ (p.getActiveSlot(), 1);
    EXPECT_EQ (p.getParameter (kLevel), 0.5f);
    EXPECT_EQ (p.getActivePresetPath(), "Init.oqxp");
    EXPECT_TRUE (p.presetChanged.load());
    expectLiveMatchesActiveSlot (p);

    p.selectSlot (0);
    EXPECT_EQ (p.getParameter (kLevel), 0.8f);
    EXPECT_EQ (p.getActivePresetPath(), "Crunch.oqxp");
    EXPECT_EQ (p.getPresetPath (1), "Init.oqxp");
    // A program takes its name from the preset path of its active slot, without the extension.
    EXPECT_EQ (p.getProgramName (0), "Crunch");
}

TEST (ProcessorParameters, CopyThenSelectOtherSlotKeepsValuesAndThatSlotsPath)
{
    TrakvelQx7215AudioProcessor p;
    p.setParameter (kDistortion, 0.3f);
    p.setParameter (kDryWet, 0.6f);
    p.selectSlot (1);
    p.setActivePresetPath ("Lead/Solo.oqxp");
    p.selectSlot (0);
    // The earlier writes and slot changes raised the flag. It is lowered here so that the next
    // check speaks for copySlot alone.
    p.parametersChanged = false;

    // The target slot is not active, so the copy leaves the live values alone and gives the editor
    // nothing to update. Values are copied, but the target keeps its own preset path.
    p.copySlot (0, 1);
    EXPECT_FALSE (p.parametersChanged.load());
    p.selectSlot (1);

    EXPECT_EQ (p.getParameter (kDistortion), 0.3f);
    EXPECT_EQ (p.getParameter (kDryWet), 0.6f);
    EXPECT_EQ (p.getActivePresetPath(), "Lead/Solo.oqxp");
    // The name drops the folder as well as the extension: "Lead/Solo.oqxp" gives "Solo".
    EXPECT_EQ (p.getProgramName (0), "Solo");
    expectLiveMatchesActiveSlot (p);
}

TEST (ProcessorParameters, ChangeProgramNameLeavesTheNameAlone)
{
    TrakvelQx7215AudioProcessor p;
    // Names come from preset paths, so a name supplied by the host is ignored.
    p.changeProgramName (3, "My Sound");
    EXPECT_EQ (p.getProgramName (3), "Init");
}

TEST (ProcessorParameters, ParameterObjectsReadAndWriteTheBank)
{
    TrakvelQx7215AudioProcessor p;
    auto* tone = p.getParameters()[kTone];
    tone->setValueNotifyingHost (0.2f);
    EXPECT_EQ (p.getParameter (kTone), 0.2f);
    EXPECT_EQ (tone->getValue(), 0.2f);

    // The parameter object keeps no value of its own. After the slot change it reads the second
    // slot's 0.5, and its text shows that on a scale of 0 to 10.
    p.selectSlot (1);
    EXPECT_EQ (tone->getValue(), 0.5f);
    EXPECT_EQ (tone->getCurrentValueAsText(), "5.00");
}

TEST (ProcessorParameters, TypedTextsReadBackToTheirValues)
{
    TrakvelQx7215AudioProcessor p;
    const auto& params = p.getParameters();
    const std::tuple<int, const char*, float> cases[] {
        { kOnBypass, "Off", 0.0f },        { kOnBypass, "On", 1.0f },
        { kInputVol, "7.50", 0.75f },      { kDistortionType, "Metal Distortion", 0.75f },
        { kDryWet, "75.00% Dry / 25.00% Wet", 0.25f },
        { kOversampling, "4x Oversampling", 0.6666667f },
    };

    // Each text must lead back to a normalised value: "7.50" is read on the 0 to 10 scale, the mix
    // text by its wet share, and "4x Oversampling" as the third of four steps, 2/3.
    for (const auto& [index, text, value] : cases)
        EXPECT_FLOAT_EQ (params[index]->getValueForText (text), value) << text;
}
