#pragma once

#include <QTextBrowser>

class QUrl;

// HTML from the server shown as rich text in place: no scripts run, no
// picture or style sheet it points to is fetched or read (nothing is
// contacted, no local file, resource or data: address is opened; a picture
// shows as nothing), and a tapped link opens only when it is an http(s)
// address, in the system browser. Message texts and voucher descriptions
// use it.
class HtmlTextView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HtmlTextView(QWidget *parent = nullptr);

    // What a tap on a link does: opens an http(s) address in the system
    // browser, ignores anything else (files, other schemes, page anchors).
    static void openLink(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
