// A feature folder that includes another's screen header: the check must
// refuse the first include and accept the second.
#include "security/GestureScreen.h"
#include "security/SecurityScreens.h"
