#pragma once

#include "net/JYWResponse.h"
#include "util/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class BaseDarkLabel;
class IntegrateViewDelegate;
class QLabel;
class QPushButton;

// The popup that answers the daily check-in: the points just granted, or word
// that today's check-in is done already. It sits on the key window above the
// dimming cover until its close button is tapped (or Escape or Return is
// pressed), then shrinks into a point.
class IntegrateView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHideMs = 500;
    static constexpr QSize cardSize() { return {280, 240}; }

    // A new popup centred on the point (window coordinates) over the key window;
    // nullptr when there is no window.
    static IntegrateView *showInPoint(const QPoint &point);

    explicit IntegrateView(QWidget *parent = nullptr);

    const JYWResponse &response() const { return m_response; }
    // Keeps the check-in answer and shows it: "flag" not 0, the points granted;
    // 0, the day's check-in was done before.
    void setResponse(const JYWResponse &response);

    void setDelegate(IntegrateViewDelegate *delegate) { m_delegate.set(delegate); }

    // Shrinks into the point, removes itself, then runs the completion.
    void hiddenInPoint(const QPoint &point, std::function<void()> completion);
    // The same, then tells the delegate it is hidden.
    void hiddenInPoint(const QPoint &point);
    void btnCloseClick();

    QWidget *card() const { return m_card; }
    QLabel *lbl_Congratulate() const { return m_congratulate; }
    BaseDarkLabel *lbl_Huode() const { return m_huode; }
    BaseDarkLabel *lbl_Jifen() const { return m_jifen; }
    QLabel *lbl_Value() const { return m_value; }
    QWidget *checkInView() const { return m_checkInView; }
    QWidget *successView() const { return m_successView; }
    QPushButton *btnClose() const { return m_close; }

private:
    WeakDelegate<IntegrateViewDelegate> m_delegate;
    JYWResponse m_response;
    QWidget *m_card = nullptr;
    QLabel *m_congratulate = nullptr;
    BaseDarkLabel *m_huode = nullptr;
    BaseDarkLabel *m_jifen = nullptr;
    QLabel *m_value = nullptr;
    QWidget *m_checkInView = nullptr;
    QWidget *m_successView = nullptr;
    QPushButton *m_close = nullptr;
    bool m_hiding = false;
};
