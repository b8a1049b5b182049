/*
 * Asks the shared table store for four tables, waits until its work is done, and checks that only
 * a rate-dependent clipper table that is not already embedded gets solved. Lookups afterwards need
 * the same tag and the exact rate.
 */
#include <gtest/gtest.h>

#include "dsp/tables/GeneratedTables.h"
#include "dsp/tables/NonlinearityTableFile.h"

namespace trakvel
{
TEST (GeneratedTables, SolvesOnlyClipperTablesThatAreNotEmbedded)
{
    auto& store = GeneratedTables::instance();
    store.request ("LQXD1", 44100.0f); // embedded
    store.request ("PQXD1", 24000.0f); // a curve: one table for every rate
    store.request ("XQXD1", 24000.0f); // no such clipper
    store.request ("HQXD1", 24000.0f);
    store.waitUntilIdle();

    EXPECT_EQ (store.find ("LQXD1", 44100.0f), nullptr);
    EXPECT_EQ (store.find ("PQXD1", 24000.0f), nullptr);
    EXPECT_EQ (store.find ("XQXD1", 24000.0f), nullptr);
    EXPECT_EQ (store.find ("LQXD1", 24000.0f), nullptr) << "only what was asked for";

    const auto* table = store.find ("HQXD1", 24000.0f);
    ASSERT_NE (table, nullptr);
    const auto header = readTableHeader (*table);
    ASSERT_TRUE (header.has_value());
    EXPECT_EQ (header->name, "HQXD1Output24.dat");
    EXPECT_EQ (table->name, "HQXD1Output24.dat");
    EXPECT_EQ (header->rate, 24000.0f);
    EXPECT_EQ (header->count, 513 * 513);
    // The file name carries only whole kilohertz, so 24000.5 Hz would also read as 24; the rate
    // itself must tell the two apart.
    EXPECT_EQ (store.find ("HQXD1", 24000.5f), nullptr) << "the exact running rate";

    store.request ("HQXD1", 24000.0f);
    store.waitUntilIdle();
    EXPECT_EQ (store.find ("HQXD1", 24000.0f), table) << "solved once, kept for the life of the process";
}
} // namespace trakvel
