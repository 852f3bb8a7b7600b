#pragma once

class NoPrizeView;

// Told when the empty prize list's button is tapped.
class NoPrizeViewDelegate
{
public:
    virtual ~NoPrizeViewDelegate() = default;
    virtual void didBackClick(NoPrizeView *view) { (void)view; }
};
