#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class ViewController;

// One button of an HZNAlertController: a title and what the button does
// (may be empty: the button then only closes the alert).
struct HZNAction
{
    QString title;
    std::function<void()> action;

    static HZNAction actionWithTitle(const QString &title, std::function<void()> action = {})
    {
        return HZNAction{title, std::move(action)};
    }
};

// A modal card with a content view of the caller's making above a bar of
// two buttons, centred on a dimmed layer over the screen on top:
//
//     auto *alert = new HZNAlertController(content, 180);
//     alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
//     alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确认退款"), [this] { refund(); }));
//     alert->show(this);   // the screen the actions belong to
//
// The first action is the left button, the second the right one; further
// actions are not shown. With a single action its button fills the bar; with
// none the bar holds one "确定" button that only closes the alert, so the
// card can always be closed. A tap on a button runs its action and then
// closes the alert (an alert opened from the action is thus already shown).
// Tapping outside the buttons only ends editing. While the keyboard (or our
// number pad) would cover the card, the card moves up to 20 points above it.
//
// The alert lays itself over the top screen and deletes itself after closing.
// The content view belongs to the alert from show() on. Its actions belong to
// the owner given to show(): once the owner is destroyed a tap only closes the
// alert. While it is up the alert holds the keyboard of its window, so no key
// reaches the screen below. Its keys press its buttons as a tap would, by the
// rule of AlertController (keyAnswers): Escape the left one of two, Return
// the right one when the left declines ("取消"), else the left one; a lone
// button either key.
class HZNAlertController : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 50;
    static constexpr int kSideMargin = 30;
    static constexpr int kAnimationMs = 100;
    static constexpr int kLeftTag = 100;
    static constexpr int kRightTag = 200;

    HZNAlertController(QWidget *customeView, double height, QWidget *parent = nullptr);
    ~HZNAlertController() override;

    void addAction(const HZNAction &action);
    QList<HZNAction> actions() const { return m_actions; }

    // Lays the alert over the top screen of the key window and builds the
    // card; the actions are bound to the owner (nullptr: to nothing).
    void show(QObject *owner);
    void dismiss();

    // The parts, valid after show().
    QWidget *contentView() const { return m_contentView; }
    QWidget *backView() const { return m_backView; }
    QWidget *bottomView() const { return m_bottomView; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *sendButton() const { return m_send; }
    // The card's y when nothing covers it.
    int centredY() const;

    // The screen the alert attaches to: the root screen of the key window,
    // or the top-most screen presented over it.
    static ViewController *currentController();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setupUI();
    void registerKeyBoard();
    void unregisterKeyBoard();
    void keyboardWillShow(const QRect &endFrame);
    void keyboardWillHide();
    void moveCardTo(int y);
    void shbClickedBtn(QPushButton *button);
    QPushButton *makeButton(const QString &title, const QString &colour, int tag);

    QPointer<QWidget> m_contentView;
    double m_contentViewH = 0;
    QWidget *m_backView = nullptr;
    QWidget *m_bottomView = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_send = nullptr;
    QWidget *m_hLine = nullptr;
    QWidget *m_vLine = nullptr;
    QList<HZNAction> m_actions;
    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
    QList<QMetaObject::Connection> m_keyboard;
    bool m_built = false;
    bool m_dismissed = false;
};
