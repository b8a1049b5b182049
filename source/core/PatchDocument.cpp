#include "PatchDocument.h"

#include <cmath>

#include "Parameters.h"
#include "PatchValues.h"
#include "PluginIdentity.h"

namespace trakvel::patch
{
namespace
{
    constexpr const char* kRootTag = "orvikaPatch";
    constexpr const char* kDocumentVersion = "1.0";
    constexpr const char* kPresetVersion = "1.0";
    constexpr double kCurrentPresetVersion = 1.0;
    constexpr float kDifferenceThreshold = 1.0e-5f;

    // Attribute positions that readers rely on; writers put the attributes in this order.
    constexpr int kProductIdAttribute = 0;     // "deviceProductID" of "Properties"
    constexpr int kPresetVersionAttribute = 2; // "presetVersion" of "Properties"
    constexpr int kSelectionAttribute = 3;     // "activePreset" or "activeChannel" of "Properties"
    constexpr int kActiveSlotAttribute = 1;    // "activeChannel" of "Preset"
    constexpr int kPresetPathAttribute = 1;    // "presetPath" of "Channel"

    juce::String toJuce (std::string_view text) { return juce::String (text.data(), text.size()); }

    bool isProperties (const juce::XmlElement& element) { return element.getTagName().equalsIgnoreCase ("Properties"); }

    int slotOrA (int slot) { return ProgramBank::isSlot (slot) ? slot : 0; }

    /** Calls `visit` (position, element) for the first `limit` child elements of `parent`; text
        between elements is not counted. */
    template <typename Visit>
    void forEachChildElement (const juce::XmlElement& parent, int limit, Visit&& visit)
    {
        int position = 0;

        for (auto* child : parent.getChildIterator())
        {
            if (position >= limit)
                return;

            if (! child->isTextElement())
                visit (position++, *child);
        }
    }

    struct Skeleton
    {
        std::unique_ptr<juce::XmlElement> root;
        juce::XmlElement* properties;
    };

    Skeleton createCommonPart()
    {
        auto root = std::make_unique<juce::XmlElement> (kRootTag);
        root->setAttribute ("version", kDocumentVersion);
        root->createNewChildElement ("DeviceName")->addTextElement (toJuce (identity::kPluginName));

        auto* properties = root->createNewChildElement ("Properties");
        properties->setAttribute ("deviceProductID", toJuce (identity::kProductId));
        properties->setAttribute ("deviceVersion", toJuce (identity::kVersionString));
        properties->setAttribute ("presetVersion", kPresetVersion);
        return { std::move (root), properties };
    }

    void addValueList (juce::XmlElement& parent, const ProgramBank& bank, int program, int slot)
    {
        for (int i = 0; i < kNumParameters; ++i)
        {
            auto* value = parent.createNewChildElement ("Value");
            value->setAttribute ("property", toJuce (kParameterInfos[size_t (i)].identifier));
            value->setAttribute ("type", valueType (i));
            value->addTextElement (valueText (i, bank.getValue (program, slot, i)));
        }
    }

    void addChannel (juce::XmlElement& parent, const ProgramBank& bank, int program, int slot)
    {
        auto* channel = parent.createNewChildElement ("Channel");
        channel->setAttribute ("channel", slot);
        channel->setAttribute ("presetPath", bank.getPresetPath (program, slot));
        addValueList (*channel, bank, program, slot);
    }

    void readChannel (const juce::XmlElement& channel, ProgramBank& bank, int program, int slot)
    {
        bank.setPresetPath (program, slot, channel.getAttributeValue (kPresetPathAttribute));
        forEachValue (channel, [&] (int index, float value) { bank.setValue (program, slot, index, value); });
    }
} // namespace

std::unique_ptr<juce::XmlElement> createStateDocument (const ProgramBank& bank)
{
    auto document = createCommonPart();
    document.properties->setAttribute ("activePreset", bank.getCurrentProgram());

    for (int program = 0; program < ProgramBank::kNumPrograms; ++program)
    {
        auto* preset = document.properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", program);
        preset->setAttribute ("activeChannel", bank.getActiveSlot (program));

        for (int slot = 0; slot < ProgramBank::kNumSlots; ++slot)
            addChannel (*preset, bank, program, slot);
    }

    return std::move (document.root);
}

std::unique_ptr<juce::XmlElement> createProgramDocument (const ProgramBank& bank)
{
    auto document = createCommonPart();
    const auto program = bank.getCurrentProgram();
    document.properties->setAttribute ("activeChannel", bank.getActiveSlot (program));

    for (int slot = 0; slot < ProgramBank::kNumSlots; ++slot)
        addChannel (*document.properties, bank, program, slot);

    return std::move (document.root);
}

std::unique_ptr<juce::XmlElement> createPresetDocument (const ProgramBank& bank)
{
    auto document = createCommonPart();
    const auto program = bank.getCurrentProgram();
    addValueList (*document.properties, bank, program, bank.getActiveSlot (program));
    return std::move (document.root);
}

bool isPatch (const juce::XmlElement& root) { return root.getTagName().equalsIgnoreCase (kRootTag); }

Selection readStateChild (const juce::XmlElement& child, ProgramBank& bank)
{
    Selection selection;

    if (! isProperties (child))
        return selection;

    const auto savedProgram = readInteger (child.getAttributeValue (kSelectionAttribute));

    forEachChildElement (child, ProgramBank::kNumPrograms, [&] (int program, const juce::XmlElement& preset) {
        const auto savedSlot = readInteger (preset.getAttributeValue (kActiveSlotAttribute));
        bank.setActiveSlot (program, slotOrA (savedSlot));

        forEachChildElement (preset, ProgramBank::kNumSlots, [&] (int slot, const juce::XmlElement& channel) {
            if (program == savedProgram && slot == savedSlot)
                selection = { program, slot };

            readChannel (channel, bank, program, slot);
        });
    });

    return selection;
}

void readProgram (const juce::XmlElement& root, ProgramBank& bank)
{
    const auto program = bank.getCurrentProgram();

    for (auto* child : root.getChildIterator())
    {
        if (! isProperties (*child))
            continue;

        bank.setActiveSlot (program, slotOrA (readInteger (child->getAttributeValue (kSelectionAttribute))));

        forEachChildElement (*child, ProgramBank::kNumSlots, [&] (int slot, const juce::XmlElement& channel) {
            readChannel (channel, bank, program, slot);
        });
    }
}

PresetCheck checkPreset (const juce::XmlElement& root)
{
    if (! isPatch (root))
        return { PresetLoadResult::notAPreset, nullptr };

    const juce::XmlElement* properties = nullptr;

    for (auto* child : root.getChildIterator())
    {
        if (isProperties (*child))
        {
            properties = child;
            break;
        }
    }

    if (properties == nullptr)
        return { PresetLoadResult::notAPreset, nullptr };

    if (properties->getAttributeValue (kProductIdAttribute) != toJuce (identity::kProductId))
        return { PresetLoadResult::otherProduct, nullptr };

    const auto newer = readNumber (properties->getAttributeValue (kPresetVersionAttribute)) > kCurrentPresetVersion;
    return { newer ? PresetLoadResult::loadedFromNewerVersion : PresetLoadResult::loaded, properties };
}

void forEachValue (const juce::XmlElement& parent, const std::function<void (int, float)>& apply)
{
    for (auto* child : parent.getChildIterator())
        if (const auto decoded = decodeValueElement (*child))
            apply (decoded->index, decoded->value);
}

bool differsFromActiveSlot (const juce::XmlElement& root, const ProgramBank& bank)
{
    if (! isPatch (root))
        return false;

    const auto program = bank.getCurrentProgram();
    const auto slot = bank.getActiveSlot (program);

    for (auto* child : root.getChildIterator())
    {
        if (! isProperties (*child))
            continue;

        for (auto* element : child->getChildIterator())
        {
            const auto decoded = decodeValueElement (*element);

            if (! decoded)
                continue;

            const auto stored = bank.getValue (program, slot, decoded->index);
            const auto compared = decoded->index == kOnBypass ? (stored > 0.0f ? 1.0f : 0.0f) : stored;

            if (std::abs (decoded->value - compared) >= kDifferenceThreshold)
                return true;
        }
    }

    return false;
}
} // namespace trakvel::patch
