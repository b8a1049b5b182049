#include "core/EditorFactory.h"

#include "TrakvelQx7215AudioProcessorEditor.h"

namespace trakvel
{
juce::AudioProcessorEditor* createProcessorEditor (TrakvelQx7215AudioProcessor& processor)
{
    return new TrakvelQx7215AudioProcessorEditor (processor);
}
} // namespace trakvel
