#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;
class QPushButton;
class ViewController;

// Alerts and action sheets, drawn over the whole window of the target screen
// (the key window when there is none). Tapping an action closes the alert and
// then runs the action's handler. The actions belong to the target: once the
// target screen is destroyed, a tap only closes the alert, so no handler ever
// runs on a screen that is gone. While it is up the alert holds the keyboard
// of its window (see SheetLook::holdsKeys), and its keys answer it as a tap
// would: Escape its cancelling action, Return (or Enter) its default one.
class AlertController : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };
    enum class ActionStyle { Default, Cancel, Destructive };

    AlertController(const QString &title, const QString &message, Style style = Style::Alert);

    static AlertController *alertControllerWithTitle(const QString &title, const QString &message,
                                                     Style style = Style::Alert);

    void addAction(const QString &title, ActionStyle style, std::function<void()> handler = {});
    // Shows the alert on the target's window; its actions are bound to the
    // target from now on (to nothing without a target).
    void present(ViewController *target = nullptr);
    // Closes the alert without running any action.
    void dismiss();
    // Whether it was presented on a screen, and that screen while it lives.
    bool hasTarget() const { return m_hasOwner; }
    const QObject *target() const { return m_owner; }

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // Changes the message, also while the alert is up (a notice that says
    // what was found meanwhile).
    void setMessage(const QString &message);
    Style style() const { return m_style; }
    QStringList actionTitles() const;
    ActionStyle actionStyle(const QString &title) const;
    QColor actionTitleColor(const QString &title) const;
    // Runs the action with that title as a tap would; false when there is none.
    bool triggerAction(const QString &title);
    // The action Escape runs: the one in the cancel style, else an alert's
    // only action (which closes it, as a tap would: "知道了"), else the left
    // one of an alert's two; -1 for none (an action sheet's list).
    int cancellingAction() const;
    // The action Return runs: an alert's only action; of two, the right one
    // when the left one declines (the cancel style, or a title that
    // declines), else the left one, which acknowledges ("确定", "好的"); -1
    // for none (an action sheet's list).
    int defaultAction() const;
    // Whether an action so titled declines: "取消", "稍后再说".
    static bool declines(const QString &title);

    // The one rule of the keys over a row of actions, for alerts and for
    // HZNAlertController's cards alike: the index Escape runs and the one
    // Return runs (-1: none), as cancellingAction and defaultAction say. A
    // list of choices (an action sheet) answers Escape only with its
    // cancel-style action and Return with none.
    struct KeyAnswers
    {
        int escape = -1;
        int ret = -1;
    };
    static KeyAnswers keyAnswers(const QList<ActionStyle> &styles, const QStringList &titles, bool choiceList);

    // The newest alert on screen, or nullptr.
    static AlertController *visibleAlert();

    // Canned alerts, presented at once on the target (or the key window).
    using Block = std::function<void()>;
    static void alertShowWithTarget(ViewController *target, const QString &title, const QString &message,
                                    const QString &actionTitle, Block actionTitleBlock);
    static void alertShowWithTarget(ViewController *target, const QString &title, const QString &message,
                                    const QString &actionTitle1, Block actionTitle1Block,
                                    const QString &actionTitle2, Block actionTitle2Block);
    static void deleteShowWithTarget(ViewController *target, Block deleteBlock);
    static void deleteShowWithTarget(ViewController *target, const QString &message, Block deleteBlock);
    static void knowShowWithTarget(ViewController *target, const QString &message);
    static void dataAuthenticationShowWithTarget(ViewController *target, Block completedBlock, Block cancelBlock);
    static void notSubmittedShowWithTarget(ViewController *target, Block completedBlock, Block cancelBlock);

    // Action adders for alerts and sheets the caller builds and presents itself.
    void addActionTitles(const QStringList &titles, std::function<void(const QString &)> operationBlock);
    void addCancelTitles(const QString &title, std::function<void(const QString &)> operationBlock);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // keyAnswers over this alert's actions.
    KeyAnswers keys() const;
    struct Action
    {
        QString title;
        ActionStyle style;
        std::function<void()> handler;
        QColor colour;
    };

    bool triggerActionAt(int index);
    void build();
    void layoutCard();

    QString m_title;
    QString m_message;
    Style m_style;
    QList<Action> m_actions;
    QWidget *m_card = nullptr;
    QWidget *m_cancelCard = nullptr;
    bool m_done = false;
    // The screen the actions belong to, when the alert was presented on one.
    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
};
