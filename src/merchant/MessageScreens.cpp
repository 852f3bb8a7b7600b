#include "merchant/MessageScreens.h"

#include "app/CommonHelp.h"
#include "merchant/InfoCenterEditViewController.h"
#include "merchant/InfoDetailViewController.h"

void registerMessageScreens()
{
    CommonHelp::registerClass(QStringLiteral("InfoCenterEditViewController"),
                              [] { return new InfoCenterEditViewController; });
    CommonHelp::registerClass(QStringLiteral("InfoDetailViewController"), [] { return new InfoDetailViewController; });
}
