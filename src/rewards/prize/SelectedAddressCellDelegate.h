#pragma once

class SelectedAddressCell;

// Hears the default marker of an address row. Optional; no screen sets one.
class SelectedAddressCellDelegate
{
public:
    virtual ~SelectedAddressCellDelegate() = default;
    virtual void selectedAddressCell(SelectedAddressCell *cell, bool didSelectedDefaultClick)
    {
        (void)cell;
        (void)didSelectedDefaultClick;
    }
};
