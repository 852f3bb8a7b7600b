#pragma once

#include "ui/ViewController.h"

#include <QPointer>
#include <QRectF>

class HZNCircleView;
class HZNGestureAvatar;
class HZNLockLabel;
class QLabel;
class QPushButton;

// Checks the pattern in force before the lock is turned off or changed.
class HZNGestureVertifyViewController : public ViewController
{
    Q_OBJECT
public:
    explicit HZNGestureVertifyViewController(QWidget *parent = nullptr);

    // True: the check turns the lock off. False: it leads to a new pattern.
    bool isValidatePassword() const { return m_isValidatePassword; }
    void setIsValidatePassword(bool validate) { m_isValidatePassword = validate; }

    HZNLockLabel *msgLabel() const { return m_msgLabel; }
    HZNCircleView *lockView() const { return m_lockView; }

    void btn_ForgetGesturesClick();

    // Where the parts of the screen go on a screen of the given size, for
    // a name label and a forget button of the given sizes. A 480-point-high
    // screen moves the avatar up and the message under the name.
    struct Layout {
        QRectF avatar;
        QRectF name;
        QRectF grid;
        QRectF message;
        QRectF forget;
    };
    static Layout layoutForScreen(const QSizeF &screen, const QSizeF &nameSize, const QSizeF &forgetSize);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUI();
    void layoutSubviews();
    void didCompleteLoginGesture(int type, bool result);
    // The checked pattern turns the lock off: both keychain items go.
    void turnLockOff();
    void finish();

    bool m_isValidatePassword = false;
    HZNLockLabel *m_msgLabel = nullptr;
    HZNCircleView *m_lockView = nullptr;
    HZNGestureAvatar *m_avatar = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPushButton *m_forgetButton = nullptr;
    bool m_finishing = false;
};
