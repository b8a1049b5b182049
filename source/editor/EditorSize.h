#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

// The editor size a user chooses from the FILE menu, kept per user in a small settings file and
// used for every new editor window.
namespace trakvel
{
/** The sizes on offer, in percent of the skin's 325 x 500 pixels. */
inline constexpr std::array<int, 3> kEditorSizePercents { 100, 150, 200 };
inline constexpr int kDefaultEditorSizePercent = 100;

/** True for one of the sizes on offer. */
bool isEditorSizePercent (int percent);

/** The settings file: "Orvika/TrakvelQX7215.settings" in the user's application data folder. On
    Windows %APPDATA%\Orvika\TrakvelQX7215.settings (CSIDL_APPDATA, the roaming folder, usually
    C:\Users\<user>\AppData\Roaming); on Linux in the XDG configuration folder, usually ~/.config.
    No file when the system names no such folder: then no size is read or stored. */
juce::File getEditorSettingsFile();

/** The size stored in the settings file; the default when there is no file, or it holds no size or
    one that is not on offer. */
int loadEditorSizePercent();

/** Stores a size in the settings file. False, with the file left as it was, for a size not on
    offer or a file that cannot be written. */
bool saveEditorSizePercent (int percent);

/** The factor the user's size multiplies the host's scale with: percent / 100, reduced as far as
    needed for the editor (`skinSize` x hostScale x factor) to fit `screenArea`, but never below 1
    (the host's own scale is always kept). An empty screen area (no screen known) limits nothing. */
float fitEditorSizeToScreen (int percent, float hostScale, juce::Rectangle<int> skinSize, juce::Rectangle<int> screenArea);
} // namespace trakvel
