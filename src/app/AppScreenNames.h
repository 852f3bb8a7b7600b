#pragma once

#include <QString>

// The registered screens the frame itself asks for: the sign-in entry and the
// roots of the tabs. The modules that own them register them under these
// names and open them with these names too.
//
// Screen names throughout: `k` and the identifier as the registry spells it
// (kLoginVC for "loginVC"), `k<Name>Storyboard` for a storyboard; each name
// has one constant, in the lowest module that has screens under it.
namespace AppScreenNames {

inline const QString kLoginOrRegisterStoryboard = QStringLiteral("LoginOrRegister");
inline const QString kLoginVC = QStringLiteral("loginVC");
inline const QString kRegisterVC = QStringLiteral("registerVC");

inline const QString kHomeStoryboard = QStringLiteral("Home");
inline const QString kHomeVC = QStringLiteral("homeVC");
// Tabs registered by class name (under CommonHelp::kClassNames).
inline const QString kProductViewController = QStringLiteral("ProductViewController");
inline const QString kInfoCenterEditViewController = QStringLiteral("InfoCenterEditViewController");
inline const QString kMeViewController = QStringLiteral("MeViewController");

} // namespace AppScreenNames
