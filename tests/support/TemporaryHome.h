#pragma once

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "TemporaryFolder.h"

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace trakvel::test
{
/** Points the user's home at a fresh temporary folder of its own for the life of the object, so
    that the user-documents and application-data folders lie inside it and the real ones are never
    touched. On Linux through HOME (the documents folder from ~/.config/user-dirs.dirs, else
    ~/Documents): tests running at the same time in other processes get other folders. On Windows
    the system names the user's Documents and roaming AppData from the registry's User Shell
    Folders, which every process of the user shares: there the home's Documents and
    AppData\Roaming are written there and the old values put back at the end, and the Windows
    tests run one at a time (scripts/test-windows.sh). */
class TemporaryHome
{
public:
    TemporaryHome()
        : home (createUniqueTemporaryFolder ("trakvel-home"))
    {
#if JUCE_WINDOWS
        documents().createDirectory();
        applicationData().createDirectory();
        point (L"Personal", documents());
        point (L"AppData", applicationData());
#else
        if (const char* before = std::getenv ("HOME"))
            previousHome = before;
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
#endif
    }

    ~TemporaryHome()
    {
#if JUCE_WINDOWS
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            setShellFolder (it->name.c_str(), it->type, it->data);
#else
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");
#endif
        home.deleteRecursively();
    }

    const juce::File home;

    /** Where the system names the user's application data inside this home: ~/.config on Linux,
        AppData\Roaming on Windows. */
    juce::File applicationData() const
    {
#if JUCE_WINDOWS
        return home.getChildFile ("AppData").getChildFile ("Roaming");
#else
        return home.getChildFile (".config");
#endif
    }

    /** The user's documents folder inside this home when nothing else names one (on Linux, no
        XDG_DOCUMENTS_DIR in ~/.config/user-dirs.dirs). */
    juce::File documents() const { return home.getChildFile ("Documents"); }

private:
#if JUCE_WINDOWS
    static constexpr const wchar_t* kShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

    /** A User Shell Folders value as it was: its type and bytes (no type: there was none). */
    struct ShellFolder
    {
        std::wstring name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    std::vector<ShellFolder> previous;

    void point (const wchar_t* name, const juce::File& folder)
    {
        ShellFolder before;
        before.name = name;
        DWORD size = 0;
        if (::RegGetValueW (HKEY_CURRENT_USER, kShellFolders, name, RRF_RT_ANY | RRF_NOEXPAND, &before.type, nullptr, &size) == ERROR_SUCCESS)
        {
            before.data.resize (size);
            ::RegGetValueW (HKEY_CURRENT_USER, kShellFolders, name, RRF_RT_ANY | RRF_NOEXPAND, &before.type, before.data.data(), &size);
        }
        previous.push_back (before);

        const auto path = folder.getFullPathName();
        const auto* text = path.toWideCharPointer();
        const auto* bytes = reinterpret_cast<const BYTE*> (text);
        setShellFolder (name, REG_EXPAND_SZ, { bytes, bytes + (std::wcslen (text) + 1) * sizeof (wchar_t) });
    }

    static void setShellFolder (const wchar_t* name, DWORD type, const std::vector<BYTE>& data)
    {
        if (type == REG_NONE)
            ::RegDeleteKeyValueW (HKEY_CURRENT_USER, kShellFolders, name);
        else
            ::RegSetKeyValueW (HKEY_CURRENT_USER, kShellFolders, name, type, data.data(), (DWORD) data.size());
    }
#else
    juce::String previousHome;
#endif

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace trakvel::test
