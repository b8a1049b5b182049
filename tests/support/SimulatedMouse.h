#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessageLoop.h"

namespace trakvel::test
{
/** Delivers every message already waiting (asynchronous slider notifications, repaints). The queue
    wakes its reader through a pipe, so an empty answer is trusted only after a few quiet polls. */
inline void dispatchPendingMessages()
{
    constexpr int kQuietPollsNeeded = 5;

    for (int quiet = 0, i = 0; quiet < kQuietPollsNeeded && i < 10000; ++i)
    {
        if (juce::dispatchNextMessageOnSystemQueue (true))
        {
            quiet = 0;
        }
        else
        {
            ++quiet;
            juce::Thread::sleep (1);
        }
    }
}

/** A user's mouse over a component tree that needs no window: a press goes to the topmost visible
    child under the pointer that accepts it (hit testing, z-order), and is dropped when a modal
    component blocks that child, the way the framework's own dispatch treats it. Drags and the
    release go to the component that took the press. Positions are in the root's coordinates. */
class SimulatedMouse
{
public:
    /** The root stands for a window's content, which the window shows: it is made visible. */
    explicit SimulatedMouse (juce::Component& rootComponent) : root (rootComponent) { root.setVisible (true); }

    /** The component a press at `p` lands on, or nullptr when a modal component blocks it. */
    juce::Component* targetAt (juce::Point<int> p) const
    {
        auto* target = root.getComponentAt (p);

        if (target == nullptr || target->isCurrentlyBlockedByAnotherModalComponent())
            return nullptr;

        return target;
    }

    void press (juce::Point<int> p)
    {
        pressed = targetAt (p);
        downPosition = p;
        dragged = false;

        if (pressed != nullptr)
            pressed->mouseDown (eventAt (p, true));
    }

    void dragTo (juce::Point<int> p)
    {
        dragged = true;

        if (pressed != nullptr)
            pressed->mouseDrag (eventAt (p, true));
    }

    void release (juce::Point<int> p)
    {
        if (auto* target = pressed.getComponent())
            target->mouseUp (eventAt (p, false));

        pressed = nullptr;
        dispatchPendingMessages();
    }

    void click (juce::Point<int> p)
    {
        press (p);
        release (p);
    }

    void drag (juce::Point<int> from, juce::Point<int> to)
    {
        press (from);
        dragTo ({ (from.x + to.x) / 2, (from.y + to.y) / 2 });
        dragTo (to);
        release (to);
    }

    void doubleClick (juce::Point<int> p)
    {
        click (p);

        if (auto* target = targetAt (p))
            target->mouseDoubleClick (eventAt (p, false, target, 2));

        dispatchPendingMessages();
    }

    /** One wheel step over `p` (positive: away from the user), delivered to the component under it. */
    void wheel (juce::Point<int> p, float deltaY)
    {
        if (auto* target = targetAt (p))
        {
            juce::MouseWheelDetails details;
            details.deltaX = 0.0f;
            details.deltaY = deltaY;
            details.isReversed = false;
            details.isSmooth = false;
            details.isInertial = false;
            target->mouseWheelMove (eventAt (p, false, target), details);
        }

        dispatchPendingMessages();
    }

private:
    juce::MouseEvent eventAt (juce::Point<int> p, bool buttonDown, juce::Component* component = nullptr, int clicks = 1) const
    {
        auto* target = component != nullptr ? component : pressed.getComponent();
        const auto local = target->getLocalPoint (&root, p).toFloat();
        const auto localDown = target->getLocalPoint (&root, downPosition).toFloat();
        const auto mods = buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, target, target, now, localDown, now, clicks, dragged);
    }

    juce::Component& root;
    juce::Component::SafePointer<juce::Component> pressed;
    juce::Point<int> downPosition;
    bool dragged = false;
};
} // namespace trakvel::test
