#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

namespace trakvel
{
/** The message's lines for an area `width` wide: the message's own line breaks are kept, and a
    line is broken only after a space or after a path separator ("/" or "\"), never inside a word.
    A piece with no such place that is wider than the area gets a line of its own (it is then
    squeezed when drawn). `widthOf` measures a piece of text. */
juce::StringArray wrapMessage (const juce::String& text, float width, const std::function<float (const juce::String&)>& widthOf);
} // namespace trakvel

/** The message label of the in-editor panels: a label whose text is wrapped with `wrapMessage`
    and drawn line by line in the label's justification, with the glyph fallback for names in
    other scripts. */
class MessageLabel : public juce::Label
{
public:
    using juce::Label::Label;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageLabel)
};
