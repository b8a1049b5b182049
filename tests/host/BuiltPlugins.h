#pragma once

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

// The built plug-ins as a host finds them, on Linux and on Windows.
namespace trakvel::test
{
inline juce::File vst3Bundle() { return juce::File (TRAKVEL_VST3_BUNDLE); }

/** The VST3 module file inside the bundle. */
inline juce::File vst3ModuleFile()
{
#if JUCE_WINDOWS
    return vst3Bundle().getChildFile ("Contents/x86_64-win").getChildFile (vst3Bundle().getFileName());
#else
    return vst3Bundle().getChildFile ("Contents/x86_64-linux").getChildFile (vst3Bundle().getFileNameWithoutExtension() + ".so");
#endif
}

/** What to hand the framework's VST3 format: the bundle, as DAWs do; on Windows the framework's
    host (7.0.5) takes only the module file inside it. */
inline juce::String vst3PathForHost()
{
#if JUCE_WINDOWS
    return vst3ModuleFile().getFullPathName();
#else
    return vst3Bundle().getFullPathName();
#endif
}

/** The VST3 module loaded by hand, with the entry and exit functions of its platform called. */
class Vst3Module
{
public:
    Vst3Module()
    {
#if JUCE_WINDOWS
        handle = ::LoadLibraryW (vst3ModuleFile().getFullPathName().toWideCharPointer());
        enter = handle != nullptr ? symbol<bool (*)()> ("InitDll") : nullptr;
        exit = handle != nullptr ? symbol<bool (*)()> ("ExitDll") : nullptr;
        entered = enter != nullptr && enter();
#else
        handle = dlopen (vst3ModuleFile().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        auto moduleEntry = handle != nullptr ? symbol<bool (*) (void*)> ("ModuleEntry") : nullptr;
        exit = handle != nullptr ? symbol<bool (*)()> ("ModuleExit") : nullptr;
        entered = moduleEntry != nullptr && moduleEntry (handle);
#endif
    }

    ~Vst3Module()
    {
        if (entered && exit != nullptr)
            exit();
#if JUCE_WINDOWS
        if (handle != nullptr)
            ::FreeLibrary (handle);
#else
        if (handle != nullptr)
            dlclose (handle);
#endif
    }

    /** True once the module is loaded and its entry function has answered yes. */
    bool isOpen() const noexcept { return entered; }

    template <typename Function>
    Function symbol (const char* name) const
    {
#if JUCE_WINDOWS
        return reinterpret_cast<Function> (reinterpret_cast<void*> (::GetProcAddress (handle, name)));
#else
        return reinterpret_cast<Function> (dlsym (handle, name));
#endif
    }

private:
#if JUCE_WINDOWS
    HMODULE handle = nullptr;
    bool (*enter)() = nullptr;
#else
    void* handle = nullptr;
#endif
    bool (*exit)() = nullptr;
    bool entered = false;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};
} // namespace trakvel::test
