#include "OrvikaTrakvelQX7215OverwriteComponent2.h"

#include "OrvikaFileBrowser.h"

void OrvikaTrakvelQX7215OverwriteComponent2::onFirstButton()
{
    if (! overwriteTarget())
        return;

    if (auto* browser = dynamic_cast<OrvikaFileBrowser*> (getParentComponent()))
        browser->hide();
}
