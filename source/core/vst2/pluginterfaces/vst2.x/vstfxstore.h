// VST2 preset-store structures, as far as the VST3 wrapper needs them to read and write a
// VST2-compatible state chunk (the VST3 plug-in replaces the VST2 one in hosts that support it).
// Written from the documented byte layout of a VST2 bank file: big-endian 32-bit fields, then the
// opaque chunk. The wrapper includes this file inside its own namespace, so it includes nothing.
#pragma once

typedef int VstInt32;

enum
{
    fxbVersionNumber = 2
};

struct fxBank
{
    VstInt32 chunkMagic;      // 'CcnK'
    VstInt32 byteSize;        // size of this bank, not counting the first 8 bytes
    VstInt32 fxMagic;         // 'FBCh' for an opaque chunk
    VstInt32 version;
    VstInt32 fxID;            // the plug-in's unique id
    VstInt32 fxVersion;       // the plug-in's version
    VstInt32 numPrograms;
    VstInt32 currentProgram;
    char future[124];         // reserved, zero

    union
    {
        struct
        {
            VstInt32 size;    // byte 156: size of the chunk that follows
            char chunk[8];    // byte 160: the chunk itself (variable length)
        } data;
    } content;
};
