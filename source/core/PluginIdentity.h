#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Everything a host learns about Trakvel QX7215 before it runs a sample: names, codes, version,
// categories, addresses and the answers of the formats we cannot build here (VST2, AAX).
// The build reads the constants below (cmake/PluginIdentity.cmake) and hands them to the plug-in
// wrappers, so this file is the one place where they are written down. Keep each constant on one
// line in the form `inline constexpr ... kName = value;` so that the build can find it.
namespace trakvel::identity
{
inline constexpr std::string_view kPluginName = "Trakvel QX7215";
inline constexpr std::string_view kShortDescription = "QX7215";
inline constexpr std::string_view kManufacturerName = "Orvika";
inline constexpr std::string_view kManufacturerCode = "ORVK";
inline constexpr std::string_view kPluginCode = "Tqx7";
inline constexpr std::string_view kVersionString = "1.0.6";
inline constexpr std::uint32_t kVersionCode = 0x10006;
inline constexpr std::string_view kVst3SubCategory = "Fx|Distortion";
inline constexpr int kVst2CategoryEffect = 1;
inline constexpr std::string_view kAaxIdentifier = "com.orvika.TrakvelQX7215";
inline constexpr std::uint32_t kAaxCategoryHarmonic = 0x40;
inline constexpr std::string_view kManufacturerWebsite = "https://www.orvika.example.com";
inline constexpr std::string_view kDownloadPage = "https://www.orvika.example.com/downloads";
inline constexpr std::string_view kManufacturerEmail = "support@orvika.example.com";
inline constexpr std::string_view kLv2Uri = "https://www.orvika.example.com/plugins/trakvel-qx7215";
inline constexpr std::string_view kProductId = "com.orvika.TrakvelQX7215";

inline constexpr bool kReceivesMidi = false;
inline constexpr bool kProducesMidi = false;
inline constexpr bool kHasEditor = true;
inline constexpr int kLatencySamples = 0;
inline constexpr double kTailLengthSeconds = 0.0;

/** The accepted {inputs, outputs} channel configurations, in the order hosts are offered them. */
struct ChannelConfiguration
{
    int inputs;
    int outputs;
};
inline constexpr std::array<ChannelConfiguration, 2> kChannelConfigurations { { { 2, 2 }, { 1, 1 } } };

/** A four-character code packed big-endian, the way the plug-in formats read them. */
constexpr std::uint32_t fourCharCode (std::string_view code)
{
    return (std::uint32_t (std::uint8_t (code[0])) << 24) | (std::uint32_t (std::uint8_t (code[1])) << 16)
         | (std::uint32_t (std::uint8_t (code[2])) << 8) | std::uint32_t (std::uint8_t (code[3]));
}

/** VST2 vendor version: the four bytes of the version code b3..b0 as b3*1000 + b2*100 + b1*10 + b0. */
constexpr int vst2VendorVersion (std::uint32_t versionCode = kVersionCode)
{
    return int ((versionCode >> 24) & 0xff) * 1000 + int ((versionCode >> 16) & 0xff) * 100
         + int ((versionCode >> 8) & 0xff) * 10 + int (versionCode & 0xff);
}

/** The VST2 effect's answer to a host's capability query: 1 yes, -1 no, 0 no opinion. */
int vst2CanDo (std::string_view capability);

/** The VST2 unique id: the plug-in code. */
constexpr std::uint32_t vst2UniqueId() { return fourCharCode (kPluginCode); }

/** The AAX product id (the plug-in code) and manufacturer id. */
constexpr std::uint32_t aaxProductId() { return fourCharCode (kPluginCode); }
constexpr std::uint32_t aaxManufacturerId() { return fourCharCode (kManufacturerCode); }

/** AAX type ids: the framework's jcaa (native) and jyaa (AudioSuite) plus the index of the
    channel layout in registration order (0 stereo, 1 mono). */
constexpr std::uint32_t aaxNativeTypeId (int layoutIndex) { return fourCharCode ("jcaa") + std::uint32_t (layoutIndex); }
constexpr std::uint32_t aaxAudioSuiteTypeId (int layoutIndex) { return fourCharCode ("jyaa") + std::uint32_t (layoutIndex); }

/** The two AAX package names, in registration order. */
inline constexpr std::array<std::string_view, 2> kAaxPackageNames { kShortDescription, kPluginName };

/** VST3 class id of the processor (controller == false) or the edit controller, as the 32
    upper-case hex digits hosts read: it lets the VST3 plug-in replace the VST2 one. */
std::array<char, 33> vst3ClassIdText (bool controller);
} // namespace trakvel::identity
