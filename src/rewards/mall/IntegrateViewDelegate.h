#pragma once

class IntegrateView;

// Told what happens to the daily check-in popup. Both are optional.
class IntegrateViewDelegate
{
public:
    virtual ~IntegrateViewDelegate() = default;
    // The close button was tapped.
    virtual void integrateViewDidCloseClick(IntegrateView *view) { (void)view; }
    // hiddenInPoint() has removed the popup.
    virtual void integrateViewDidHidden(IntegrateView *view) { (void)view; }
};
