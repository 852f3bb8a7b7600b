#pragma once

class PointsForDetailView;

// Told what the exchange and draw popup's user did. Both are optional: the
// defaults do nothing.
class PointsForDetailViewDelegate
{
public:
    virtual ~PointsForDetailViewDelegate() = default;
    // The user left the result (or its countdown ran out): go back to the goods.
    virtual void PointsForDetailViewDidBackButton(PointsForDetailView *view) { (void)view; }
    // A physical prize was confirmed: it needs a delivery address first.
    virtual void PointsForDetailViewDidIntegralButtonForPhysical(PointsForDetailView *view) { (void)view; }
};
