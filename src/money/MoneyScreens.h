#pragma once

// Registers the bill screens: "Borrow" / "billDetailVC" (the bill detail)
// and BorrowViewController (the bill lists) by class name.
void registerMoneyScreens();
