#pragma once

#include "ui/ViewController.h"

#include <QPointer>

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

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUI();
    void layoutSubviews();
    void didCompleteLoginGesture(int type, bool result);

    bool m_isValidatePassword = false;
    HZNLockLabel *m_msgLabel = nullptr;
    HZNCircleView *m_lockView = nullptr;
    HZNGestureAvatar *m_avatar = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPushButton *m_forgetButton = nullptr;
    bool m_finishing = false;
};
