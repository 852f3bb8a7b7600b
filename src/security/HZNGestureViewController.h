#pragma once

#include "security/GestureLock.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <functional>

class HZNCircleInfoView;
class HZNCircleView;
class HZNLockLabel;
class QLabel;
class QPushButton;

// The gesture screen: sets a new pattern (type 1), unlocks with the pattern
// in force (type 2), or sets a replacement after the old pattern was checked
// (type 3).
class HZNGestureViewController : public ViewController
{
    Q_OBJECT
public:
    enum Type {
        TypeSet = 1,
        TypeUnlock = 2,
        TypeReset = 3,
    };
    using Block = std::function<void()>;
    // A stored pattern is announced for this long before the screen leaves.
    static constexpr int kLeaveDelayMs = 1000;

    explicit HZNGestureViewController(QWidget *parent = nullptr);

    int type() const { return m_type; }
    // Set before the screen is shown.
    void setType(int type) { m_type = type; }
    // Runs after a correct unlock, once the screen has popped itself.
    void setSuccessOperationBlock(Block block) { m_successOperationBlock = std::move(block); }
    // When set, the back button runs it instead of leaving.
    void setClickBackOperationBlock(Block block) { m_clickBackOperationBlock = std::move(block); }

    HZNLockLabel *msgLabel() const { return m_msgLabel; }
    HZNCircleView *lockView() const { return m_lockView; }
    HZNCircleInfoView *infoView() const;

    // Back from a reset (or with a caller's block): the block, or back to the
    // screen that opened the flow.
    void updateBack();
    // Back from the unlock screen: to the root of the stack.
    void loginBack();
    // "重设": start the new pattern again from a first drawing.
    void didResetClickBtn();
    void btn_ForgetGesturesClick();

    // Shown while a drawing waits for the keychain (a system prompt may be up).
    static QString waitingForKeychainMessage();

    // The unlock screen reads the lock itself as it loads: it takes drawings
    // only once the keychain has said a pattern is in force, leaves when
    // none is, and offers "重试" (btn_Retry) when the pattern could not be
    // read.
    enum class LockRead { Reading, Ready, Failed };
    LockRead lockRead() const { return m_lockRead; }
    QPushButton *retryButton() const;
    // Reads the lock (again).
    void readLock();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupSameUI();
    void setupDifferentUI();
    void setupSubViewsSettingVc();
    void setupSubViewsLoginVc();
    void setupLeftNav();
    void setupNavigationRightItem(bool empty);
    void layoutSubviews();
    void popSelf(bool animated);
    void finish();

    void connectCirclesLessThanNeed(int type, const QString &gesture);
    void didCompleteSetFirstGesture(int type, const QString &gesture);
    void didCompleteSetSecondGesture(int type, const QString &gesture, bool result);
    void didCompleteLoginGesture(int type, const QString &gesture, bool result);
    void keychainUnavailable(int type);
    void lockKnown(SecurityScreens::GestureLock lock);
    // The pattern could not be read: no drawing, a line that says so, "重试".
    void showUnread();
    // Nothing more to unlock: the sheets come back, the screen leaves and
    // the caller's block runs.
    void letThrough();

    int m_type = 0;
    Block m_successOperationBlock;
    Block m_clickBackOperationBlock;
    HZNLockLabel *m_msgLabel = nullptr;
    HZNCircleView *m_lockView = nullptr;
    QPointer<HZNCircleInfoView> m_infoView;
    QPointer<QWidget> m_avatar;
    QPointer<QLabel> m_nameLabel;
    QPointer<QPushButton> m_forgetButton;
    QPointer<QPushButton> m_retryButton;
    LockRead m_lockRead = LockRead::Reading;
    // Only the newest read of the lock counts.
    int m_readSerial = 0;
    bool m_finishing = false;
    bool m_hasFirstDrawing = false;
};
