#pragma once

// The moves of the merchant chaos walkthrough (home, certification, bills,
// wallet, cards, binding): one checked step per user move, the clean-up a
// user makes after a faulted answer (closing alerts and cards), and the
// checks that go beyond ChaosInvariants for these screens (a success text
// shown with a plain overlay, a paged list that must keep its rows).

#include "support/ChaosInvariants.h"
#include "support/UiProbe.h"

#include "controls/HZNAlertController.h"
#include "net/UserDataHelp.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/Window.h"

#include <QJsonObject>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <functional>

class ChaosWalkMerchant
{
public:
    ChaosWalkMerchant(SandboxServer &server, ChaosInvariants &check)
        : m_server(server)
        , m_check(check)
    {
    }

    // What broke over the walk, each with its step and faults.
    const QStringList &broken() const { return m_broken; }
    // The names of the moves made.
    const QStringList &walked() const { return m_walked; }
    // Moves whose deciding request was faulted.
    int faultedMoves() const { return m_faultedMoves; }

    // One user move, checked. deciding: the path whose answer decides the
    // move (empty: every request of the move). wentOn: whether the screen
    // went on as after a success; asked only when the deciding answer was
    // faulted. False once something broke, so the walk stops there.
    bool step(const QString &name, const QString &deciding, const std::function<void()> &move,
              const std::function<bool()> &wentOn = {})
    {
        if (!m_broken.isEmpty())
            return false;
        // What an earlier move left fading out, or sent on its way out (a
        // screen coming back reloads), says nothing about this one.
        quiet();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        m_walked << name;
        m_check.begin(name, deciding);
        move();
        const QStringList found = m_check.check(wentOn);
        m_broken << found;
        if (!m_broken.isEmpty())
            m_broken << screenInFront();
        if (m_check.faulted())
            ++m_faultedMoves;
        return m_broken.isEmpty();
    }

    bool faulted() const { return m_check.faulted(); }

    // True when any fault (wrong types included) was dealt to the path in
    // the last move.
    bool anyFaultTo(const QString &path) const
    {
        return m_check.faultsText().contains(u'/' + path + u':');
    }

    // Waits until no new request reaches the sandbox for a moment (two
    // looks in a row see the same count).
    void quiet()
    {
        qsizetype seen = m_server.requests().size();
        for (int stable = 0, i = 0; stable < 2 && i < 40; ++i) {
            QTest::qWait(kQuietMs);
            const qsizetype now = m_server.requests().size();
            stable = now == seen ? stable + 1 : 0;
            seen = now;
        }
    }

    // A broken promise found by the walk itself (a list that lost its rows).
    void fail(const QString &what)
    {
        if (m_broken.isEmpty())
            m_broken << QStringLiteral("%1; faults dealt:\n%2").arg(what, m_check.faultsText());
    }

    // True while an overlay on the window shows one of the texts (fading
    // ones included).
    static bool overlayShows(const QStringList &texts)
    {
        const QStringList shown = UiProbe::overlayTexts();
        for (const QString &text : texts) {
            if (shown.contains(text))
                return true;
        }
        return false;
    }

    // A success told with a plain overlay, or a pop (to fewer than `depth`
    // screens) within `popMs`.
    static bool toldOrPopped(const QStringList &texts, NavigationStack *stack, int depth, int popMs)
    {
        if (overlayShows(texts))
            return true;
        return QTest::qWaitFor([&] { return overlayShows(texts) || (stack && stack->viewControllers().size() < depth); },
                               popMs);
    }

    // The card (a number-pad pop-up) on the window with that object name.
    static HZNAlertController *visibleCard(const char *name)
    {
        Window *window = Window::keyWindow();
        if (!window)
            return nullptr;
        for (HZNAlertController *card : window->findChildren<HZNAlertController *>(QLatin1String(name))) {
            if (card->isVisible())
                return card;
        }
        return nullptr;
    }

    static HZNAlertController *waitForCard(const char *name, int timeoutMs = 2000)
    {
        HZNAlertController *card = nullptr;
        (void)QTest::qWaitFor([&] { return (card = visibleCard(name)) != nullptr; }, timeoutMs);
        return card;
    }

    // Closes what a faulted answer left open, as a user would: alerts by
    // their mildest action, cards by "取消". Whether the alert signed the
    // merchant out is for the caller to see.
    static void closeAlertsAndCards()
    {
        static const QStringList mild{QStringLiteral("取消"), QStringLiteral("知道了"), QStringLiteral("确定"),
                                      QStringLiteral("好的"), QStringLiteral("稍后再说"), QStringLiteral("离开")};
        for (int i = 0; i < 4; ++i) {
            bool closed = false;
            if (UiProbe::visibleAlert()) {
                const QStringList actions = UiProbe::alertActionTitles();
                QString pick = actions.isEmpty() ? QString() : actions.constFirst();
                for (const QString &title : mild) {
                    if (actions.contains(title)) {
                        pick = title;
                        break;
                    }
                }
                if (pick.isEmpty() || !UiProbe::clickAlertAction(pick))
                    UiProbe::visibleAlert()->dismiss();
                (void)QTest::qWaitFor([] { return !UiProbe::visibleAlert(); }, 2000);
                closed = true;
            }
            if (Window *window = Window::keyWindow()) {
                for (HZNAlertController *card : window->findChildren<HZNAlertController *>()) {
                    if (card->isVisible() && card->cancelButton()) {
                        QTest::mouseClick(card->cancelButton(), Qt::LeftButton);
                        closed = true;
                    }
                }
            }
            if (!closed)
                break;
            (void)QTest::qWaitFor([] { return !visibleCard("confirmRefundAlert") && !visibleCard("inputCashPasswordAlert"); },
                                  2000);
        }
    }

    // What is in front, for a failure's message.
    static QString screenInFront()
    {
        ViewController *top = UiProbe::topViewController();
        Window *window = Window::keyWindow();
        return QStringLiteral("in front: %1 (visible %2, enabled %3; window enabled %4; alert %5; overlays %6)")
            .arg(top ? QString::fromLatin1(top->metaObject()->className()) : QStringLiteral("nothing"))
            .arg(top && top->isVisible())
            .arg(top && top->isEnabled())
            .arg(window && window->isEnabled())
            .arg(UiProbe::visibleAlert() ? UiProbe::alertMessage() : QStringLiteral("none"))
            .arg(UiProbe::overlayTexts().join(u'|'));
    }

    // A fresh device signed in as the sandbox merchant.
    static void signIn(int merchantId, bool subMerchant = false)
    {
        closeAlertsAndCards();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        QSettings().clear();
        UserDataHelp::setValue(QStringLiteral("merchantId"), QJsonValue(merchantId));
        UserDataHelp::setValue(QStringLiteral("token"), QJsonValue(QStringLiteral("sandbox-token-%1").arg(merchantId)));
        UserDataHelp::setValue(QStringLiteral("merchantInfo"),
                               QJsonObject{{QStringLiteral("id"), merchantId},
                                           {QStringLiteral("name"), QStringLiteral("澄禾体验店")},
                                           {QStringLiteral("phone"), QStringLiteral("13800138000")},
                                           {QStringLiteral("isSubMerchant"), subMerchant}});
        UserDataHelp::setValue(QStringLiteral("merchantType"), QJsonValue(subMerchant));
    }

    // Waits until the list has no request out.
    static bool listSettled(PagedList *list, int timeoutMs)
    {
        return QTest::qWaitFor([list] { return !list->isRefreshing() && !list->isLoadingMore(); }, timeoutMs);
    }

private:
    static constexpr int kQuietMs = 25;

    SandboxServer &m_server;
    ChaosInvariants &m_check;
    QStringList m_broken;
    QStringList m_walked;
    int m_faultedMoves = 0;
};
