// A feature folder that includes a *Screens.h kept inside a flow of another
// feature folder: only the one at that folder's top may be included.
#include "money/cards/CardScreens.h"
