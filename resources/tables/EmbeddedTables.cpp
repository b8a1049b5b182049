#include "tables/EmbeddedTables.h"

#include <array>

// The generated table files are assembled into read-only data as they are (no conversion to C++
// source, which would cost minutes of compile time for 17 MB). TRAKVEL_TABLE_DIR is the directory
// that the build's table generator wrote them into.
#define TRAKVEL_TABLE_LIST(X)                                                                                         \
    X (cqxd1, "CQXD1Output.dat")                                                                                     \
    X (mqxd1, "MQXD1Output.dat")                                                                                     \
    X (pqxd1, "PQXD1Output.dat")                                                                                     \
    X (hqxd1_44, "HQXD1Output44.dat")                                                                                \
    X (hqxd1_48, "HQXD1Output48.dat")                                                                                \
    X (hqxd1_88, "HQXD1Output88.dat")                                                                                \
    X (hqxd1_96, "HQXD1Output96.dat")                                                                                \
    X (hqxd1_176, "HQXD1Output176.dat")                                                                              \
    X (hqxd1_192, "HQXD1Output192.dat")                                                                              \
    X (hqxd1_352, "HQXD1Output352.dat")                                                                              \
    X (hqxd1_384, "HQXD1Output384.dat")                                                                              \
    X (lqxd1_44, "LQXD1Output44.dat")                                                                                \
    X (lqxd1_48, "LQXD1Output48.dat")                                                                                \
    X (lqxd1_88, "LQXD1Output88.dat")                                                                                \
    X (lqxd1_96, "LQXD1Output96.dat")                                                                                \
    X (lqxd1_176, "LQXD1Output176.dat")                                                                              \
    X (lqxd1_192, "LQXD1Output192.dat")                                                                              \
    X (lqxd1_352, "LQXD1Output352.dat")                                                                              \
    X (lqxd1_384, "LQXD1Output384.dat")

// Read-only data and symbols kept inside the product: ELF's .rodata with hidden visibility, then
// back to the section before; or a PE/COFF read-only data section (whose symbols never leave the
// module unless exported), then back to code, which is where the compiler's output stands between
// functions.
#if defined(_WIN32)
 #define TRAKVEL_TABLE_SECTION ".section .rdata,\"dr\"\n"
 #define TRAKVEL_TABLE_LOCAL(name)
 #define TRAKVEL_TABLE_SECTION_END ".text\n"
#else
 #define TRAKVEL_TABLE_SECTION ".section .rodata\n"
 #define TRAKVEL_TABLE_LOCAL(name) ".hidden " name "\n"
 #define TRAKVEL_TABLE_SECTION_END ".previous\n"
#endif

#define TRAKVEL_EMBED_TABLE(symbol, fileName)                                                                         \
    __asm__ (TRAKVEL_TABLE_SECTION                                                                                  \
             ".balign 16\n"                                                                                         \
             ".globl trakvel_table_" #symbol "\n"                                                                   \
             TRAKVEL_TABLE_LOCAL ("trakvel_table_" #symbol)                                                         \
             "trakvel_table_" #symbol ":\n"                                                                         \
             ".incbin \"" TRAKVEL_TABLE_DIR "/" fileName "\"\n"                                                     \
             ".globl trakvel_table_" #symbol "_end\n"                                                               \
             TRAKVEL_TABLE_LOCAL ("trakvel_table_" #symbol "_end")                                                  \
             "trakvel_table_" #symbol "_end:\n"                                                                     \
             TRAKVEL_TABLE_SECTION_END);                                                                              \
    extern "C" const unsigned char trakvel_table_##symbol[];                                                        \
    extern "C" const unsigned char trakvel_table_##symbol##_end[];

TRAKVEL_TABLE_LIST (TRAKVEL_EMBED_TABLE)

namespace trakvel::tables
{
namespace
{
#define TRAKVEL_TABLE_ENTRY(symbol, fileName)                                                                         \
    EmbeddedTable { fileName, trakvel_table_##symbol,                                                               \
                    static_cast<std::size_t> (trakvel_table_##symbol##_end - trakvel_table_##symbol) },

const std::array<EmbeddedTable, 19> kTables { { TRAKVEL_TABLE_LIST (TRAKVEL_TABLE_ENTRY) } };
} // namespace

std::size_t embeddedTableCount()
{
    return kTables.size();
}

const EmbeddedTable& embeddedTable (std::size_t index)
{
    return kTables[index < kTables.size() ? index : 0];
}

const EmbeddedTable* findEmbeddedTable (std::string_view name)
{
    for (const auto& table : kTables)
        if (table.name == name)
            return &table;
    return nullptr;
}
} // namespace trakvel::tables
