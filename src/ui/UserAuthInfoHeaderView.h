#pragma once

#include "ui/Window.h"

#include <QString>

class QWidget;

// The certification-state header above the certification forms: for a
// failed review (state 2) the fail icon and the reason in red; for any
// other state an empty strip. Its height is
// UserAuthInfoModel::viewHWithUserAuthInfoAuthType for the same state.
class UserAuthInfoHeaderView
{
public:
    // A new header view; the table places it as its section header. A null
    // reason shows "请重新填写认证资料". `screenWidth` is the width of the
    // phone screen the header spans.
    static QWidget *viewWithUserAuthInfoAuthType(qint64 state, const QString &reason,
                                                 int screenWidth = Window::phoneSize().width(),
                                                 QWidget *parent = nullptr);
};
