#pragma once

class PointsForDetailView;

// Told what the exchange and draw popup's user did. All are optional: the
// defaults do nothing.
class PointsForDetailViewDelegate
{
public:
    virtual ~PointsForDetailViewDelegate() = default;
    // The user left the result (or its countdown ran out): go back to the goods.
    virtual void PointsForDetailViewDidBackButton(PointsForDetailView *view) { (void)view; }
    // A physical prize was confirmed: it needs a delivery address first.
    virtual void PointsForDetailViewDidIntegralButtonForPhysical(PointsForDetailView *view) { (void)view; }
    // The user closed a result without going back (a tap beside it, "不玩了"):
    // the opener is in front again after an exchange or draw whose outcome
    // (view->outcome()) may have changed the points and the goods.
    virtual void PointsForDetailViewDidCloseResult(PointsForDetailView *view) { (void)view; }
};
