#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Our own page in place of a web page that could not be shown (no answer,
// an HTTP error, a crashed page, no web engine): "页面加载失败", the
// address, and "重试" when there is something to try again. It sits in the
// web screen's layout beside the page view and hides that view while it is
// up, so the screen never turns into an empty window or a server's raw
// error text.
class WebLoadFailedView : public QWidget
{
    Q_OBJECT
public:
    // `pageView` may be null (no web engine); `retry` may be empty (nothing
    // to try again).
    WebLoadFailedView(QWidget *screen, QWidget *pageView, std::function<void()> retry);

    void showFor(const QUrl &address);

    QLabel *addressLabel() const { return m_address; }
    QPushButton *retryButton() const { return m_retry; }

private:
    QWidget *m_pageView;
    std::function<void()> m_retryBlock;
    QLabel *m_address = nullptr;
    QPushButton *m_retry = nullptr;
};
