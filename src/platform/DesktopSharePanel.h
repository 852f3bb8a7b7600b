#pragma once

#include "platform/SharePanel.h"

#include <QUrl>

// The share panel of a desktop, where none of the share apps exists: a sheet
// over the window listing the channels that start-up left visible, plus mail
// and copying. A channel without an app of its own copies its text to the
// clipboard; SMS and mail open an sms: or mailto: address through the
// desktop's opener (SystemSettings) and fall back to copying when nothing
// handles it. The sheet's buttons carry the object names "shareChannel_<name>"
// (name as ShareRequest::platformName), "shareMail", "shareCopy" and
// "shareCancel"; its hint label is "shareHint".
class DesktopSharePanel : public SharePanel
{
public:
    void present(QWidget *over, const ShareRequest &request, Completion completion) override;

    // The addresses the sheet opens, exposed for tests.
    static QUrl smsUrl(const QString &body);
    static QUrl mailUrl(const QString &subject, const QString &body);
};
