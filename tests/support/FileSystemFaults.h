#pragma once

#if defined(__linux__)
 #include <sys/mount.h>
#endif

#include <juce_core/juce_core.h>

namespace trakvel::test
{
/** The system's reason for a failed write, as a failure message ends: Linux's words ("file name
    too long", "read-only file system") are checked to the letter; Windows words its reasons its
    own way (and Wine by its own mapping), so there any reason counts. */
inline bool endsWithReason (const juce::String& message, const juce::String& prefix, const juce::String& linuxReason)
{
#if JUCE_WINDOWS
    juce::ignoreUnused (linuxReason);
    return message.startsWith (prefix) && message.length() > prefix.length() + 1 && message.endsWith (".");
#else
    return message == prefix + linuxReason + ".";
#endif
}

/** Whether this process can make symbolic links: always on Linux; on Windows only with the
    privilege to (developer mode or an administrator), so the tests of linked folders skip there
    without it. */
inline bool canMakeSymbolicLinks()
{
#if JUCE_WINDOWS
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trakvel-link", "");
    const bool made = folder.createDirectory() && folder.createSymbolicLink (folder.getSiblingFile (folder.getFileName() + "-to"), true);
    folder.getSiblingFile (folder.getFileName() + "-to").deleteFile();
    folder.deleteRecursively();
    return made;
#else
    return true;
#endif
}

// Tests run as root, where file permissions stop no write. These mounts make writes fail the way
// they fail on a user's machine. Mounting needs the right to mount (a container may not grant
// it): `isActive` then answers false and the test skips the case. Other systems have no such
// mounts here, and skip the same way.

/** Mounts a folder over itself read-only for the life of the object. */
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount (const juce::File& folderToProtect) : folder (folderToProtect)
    {
#if defined(__linux__)
        const auto path = folder.getFullPathName().toRawUTF8();

        if (::mount (path, path, nullptr, MS_BIND, nullptr) != 0)
            return;

        mounted = true;
        active = ::mount (nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
#endif
    }

    ~ReadOnlyMount()
    {
#if defined(__linux__)
        if (mounted)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
#endif
    }

    bool isActive() const noexcept { return active; }

private:
    juce::File folder;
    bool mounted = false, active = false;

    JUCE_DECLARE_NON_COPYABLE (ReadOnlyMount)
};

/** Mounts a one-page memory file system on a folder and fills it, so the next write finds the
    disk full. */
class FullDiskMount
{
public:
    explicit FullDiskMount (const juce::File& emptyFolder) : folder (emptyFolder)
    {
        folder.createDirectory();
#if defined(__linux__)
        mounted = ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=4k") == 0;

        if (mounted)
        {
            // Fill it until a write fails.
            juce::FileOutputStream filler (folder.getChildFile ("filler.bin"));
            const juce::MemoryBlock page (4096, true);

            for (int i = 0; i < 4 && filler.getStatus().wasOk(); ++i)
            {
                filler.write (page.getData(), page.getSize());
                filler.flush();
            }
        }
#endif
    }

    ~FullDiskMount()
    {
#if defined(__linux__)
        if (mounted)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
#endif
    }

    bool isActive() const noexcept { return mounted; }

private:
    juce::File folder;
    bool mounted = false;

    JUCE_DECLARE_NON_COPYABLE (FullDiskMount)
};
} // namespace trakvel::test
