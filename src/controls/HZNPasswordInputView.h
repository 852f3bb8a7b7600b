#pragma once

#include "controls/HZNNumberPad.h"
#include "controls/SixBoxPasswordView.h"

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "util/WeakDelegate.h"

class QLineEdit;
class HZNPasswordInputView;

// What the password sheet tells its owner; both optional.
class HZNPasswordInputDelegate
{
public:
    virtual ~HZNPasswordInputDelegate() = default;
    // Six digits were typed; the sheet has already closed (and Hide has
    // already been sent).
    virtual void HZNPasswordInputDidConfirmButton(HZNPasswordInputView *sheet, const QString &password)
    {
        Q_UNUSED(sheet) Q_UNUSED(password)
    }
    // The sheet closed: exactly once per sheet, however it went away.
    virtual void HZNPasswordInputHide(HZNPasswordInputView *sheet) { Q_UNUSED(sheet) }
};

// The six-digit cash-password sheet: dims the screen and brings up the number
// pad with a panel on top ("请输入密码", "取消", six boxes). The sixth digit
// closes the sheet and hands the password over.
//
//     auto *sheet = new HZNPasswordInputView;
//     sheet->setDelegate(this);
//     sheet->passwordShow();
//
// A sheet is used once. After closing it fades out with the pad and deletes
// itself, so keep it in a QPointer. Whether it closes by its sixth digit, by
// "取消", by a keyboard hide it did not start (the focus went elsewhere, the
// screen below went away) or by being deleted, the delegate hears
// HZNPasswordInputHide exactly once and the sheet stops observing the
// keyboard.
class HZNPasswordInputView : public QWidget, public HZNNumberPadDelegate
{
    Q_OBJECT
public:
    static constexpr int kPanelRowHeight = 50;

    explicit HZNPasswordInputView(QWidget *parent = nullptr);
    ~HZNPasswordInputView() override;

    HZNPasswordInputDelegate *delegate() const;
    void setDelegate(HZNPasswordInputDelegate *delegate);

    QLineEdit *hideTextField() const;
    QWidget *contentView() const { return m_contentView; }
    SixBoxPasswordView *passwordView() const { return m_passwordView; }
    bool isClosed() const { return m_closed; }

    // Lays the sheet over the key window's root screen and brings the pad up.
    void passwordShow();

public slots:
    void passwordHide();

private:
    void customeView();
    void keyboardWillHide(const QRect &endFrame, double duration);
    void confirm(const QString &password);
    void stopObserving();
    void tellHide();
    void fadeOut(double seconds);

    WeakDelegate<HZNPasswordInputDelegate> m_delegate;
    QPointer<QWidget> m_contentView;
    QPointer<SixBoxPasswordView> m_passwordView;
    QMetaObject::Connection m_keyboardConnection;
    bool m_closed = false;
    bool m_fading = false;
};
