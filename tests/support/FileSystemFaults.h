#pragma once

#if defined(__linux__)
 #include <sys/mount.h>
#endif

#include <juce_core/juce_core.h>

namespace trakvel::test
{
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
