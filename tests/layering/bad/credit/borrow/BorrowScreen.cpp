// A sub-folder is of its top folder: credit/borrow includes money's screen
// header in a sub-folder of money (refused) and money's <Module>Screens.h
// (accepted), and its own folder's header through ".." (accepted).
#include "money/cards/CardScreen.h"
#include "money/MoneyScreens.h"
#include "../CreditScreens.h"
