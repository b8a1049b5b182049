/*
 * Loads the filter coefficients and rearranges the histories between lanes and ring slots, so that
 * several filters can advance in one wide step. Such a step reads a single position for all its
 * lanes, so the arranging methods bring lanes to slots that will coincide once the pipeline runs.
 * Lent or parked histories are copies, and the matching give-back or end call must store the
 * advanced values where they belong.
 */
#include "OversamplingFilters.h"

namespace trakvel
{
void OversamplingFilters::load (const OversamplingCoefficients& coefficients)
{
    // A step loads its coefficients from the start of a row whichever lanes it works on, so every
    // lane needs the same value.
    for (std::size_t k = 0; k < coefficients.numerator.size(); ++k)
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            numeratorLanes[kLanes * k + lane] = coefficients.numerator[k];
    for (std::size_t k = 0; k < coefficients.denominator.size(); ++k)
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            denominatorLanes[kLanes * k + lane] = coefficients.denominator[k];
}

// The positions can stay as they are, because an all-zero history reads the same from any slot.
void OversamplingFilters::clear()
{
    inputs = {};
    outputs = {};
}

void OversamplingFilters::alignSecondChannel()
{
    moveLane (kUpFirst + 1, position[kUpFirst]);
    moveLane (kDownFirst + 1, position[kDownFirst]);
}

void OversamplingFilters::arrangeForPipeline (int factor)
{
    alignSecondChannel();
    const int downSlot = pipelineDownSlot (factor);
    moveLane (kDownFirst, downSlot);
    moveLane (kDownFirst + 1, downSlot);
}

void OversamplingFilters::arrangeForMonoPipeline (int factor)
{
    // Order matters: the second channel's up history must leave its lane before the last copy puts
    // the first channel's down history there. Its down history moves too, as a mono companion may
    // use that lane.
    copyLane (*this, kUpFirst + 1, kMonoWaitingUp, position[kUpFirst + 1]);
    copyLane (*this, kDownFirst + 1, kMonoWaitingDown, position[kDownFirst + 1]);
    copyLane (*this, kDownFirst, kMonoDown, pipelineDownSlot (factor));
}

void OversamplingFilters::endMonoPipeline()
{
    // The down history goes home first, because the next copy overwrites the lane it ran in. A
    // mono companion must have been given back by now, since its two lanes are overwritten here as
    // well.
    copyLane (*this, kMonoDown, kDownFirst, position[kMonoDown]);
    copyLane (*this, kMonoWaitingUp, kUpFirst + 1, position[kMonoWaitingUp]);
    copyLane (*this, kMonoWaitingDown, kDownFirst + 1, position[kMonoWaitingDown]);
}

void OversamplingFilters::takeMonoCompanionLanes (const OversamplingFilters& companion)
{
    copyLane (companion, kUpFirst, kMonoCompanionUp, position[kUpFirst]);
    copyLane (companion, kDownFirst, kMonoCompanionDown, position[kMonoDown]);
}

void OversamplingFilters::giveBackMonoCompanionLanes (OversamplingFilters& companion) const
{
    companion.copyLane (*this, kMonoCompanionUp, kUpFirst, position[kMonoCompanionUp]);
    companion.copyLane (*this, kMonoCompanionDown, kDownFirst, position[kMonoCompanionDown]);
}

void OversamplingFilters::takeCompanionLanes (const OversamplingFilters& companion)
{
    for (int lane = 0; lane < 4; ++lane)
        copyLane (companion, lane, kCompanionUpFirst + lane, position[static_cast<std::size_t> (lane)]);
}

void OversamplingFilters::giveBackCompanionLanes (OversamplingFilters& companion) const
{
    for (int lane = 0; lane < 4; ++lane)
        companion.copyLane (*this, kCompanionUpFirst + lane, lane, position[static_cast<std::size_t> (kCompanionUpFirst + lane)]);
}

// Copies without a temporary, so within one object the two lanes must differ; moveLane() handles a
// shift inside a single lane. The target must lie in 0 to kOrder - 1.
void OversamplingFilters::copyLane (const OversamplingFilters& source, int sourceLane, int lane, int target)
{
    const int from = source.position[static_cast<std::size_t> (sourceLane)];
    for (int k = 0; k < kOrder; ++k)
    {
        // No wrap is needed when reading: from + k is at most 26, and the mirrored ring has 28
        // slots.
        const auto at = static_cast<std::size_t> ((from + k) * kLanes + sourceLane);
        const int slot = (target + k) % kOrder;
        for (int mirror : { slot, slot + kOrder })
        {
            const auto to = static_cast<std::size_t> (mirror * kLanes + lane);
            inputs[to] = source.inputs[at];
            outputs[to] = source.outputs[at];
        }
    }
    position[static_cast<std::size_t> (lane)] = target;
}

int OversamplingFilters::pipelineDownSlot (int factor) const
{
    // Each step moves a position down by one, so the up filter drops by lead slots before the down
    // filter starts.
    const int lead = factor * pipelined::lagSamples (factor);
    // The second modulo handles a negative remainder: up slot 3 with a lead of 20 gives -17, then
    // -3, then slot 11.
    return ((position[kUpFirst] - lead) % kOrder + kOrder) % kOrder;
}

void OversamplingFilters::moveLane (int lane, int target)
{
    const int source = position[static_cast<std::size_t> (lane)];
    if (target == source)
        return;

    // Source and target slots overlap within the lane, so all values are read out before the first
    // one is written.
    std::array<double, kOrder> laneInputs {}, laneOutputs {};
    for (int k = 0; k < kOrder; ++k)
    {
        laneInputs[static_cast<std::size_t> (k)] = inputs[static_cast<std::size_t> ((source + k) * kLanes + lane)];
        laneOutputs[static_cast<std::size_t> (k)] = outputs[static_cast<std::size_t> ((source + k) * kLanes + lane)];
    }
    for (int k = 0; k < kOrder; ++k)
    {
        const int slot = (target + k) % kOrder;
        for (int mirror : { slot, slot + kOrder })
        {
            inputs[static_cast<std::size_t> (mirror * kLanes + lane)] = laneInputs[static_cast<std::size_t> (k)];
            outputs[static_cast<std::size_t> (mirror * kLanes + lane)] = laneOutputs[static_cast<std::size_t> (k)];
        }
    }
    position[static_cast<std::size_t> (lane)] = target;
}
} // namespace trakvel
