// A feature folder that reaches a screen header of another feature folder
// through "..": the check must read it as money/WalletScreen.h and refuse it.
#include "../money/WalletScreen.h"
