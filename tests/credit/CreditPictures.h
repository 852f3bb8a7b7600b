#pragma once

// The credit folder's screen pictures: a signed-in sandbox customer, a
// stack above an opener to push the screens on, and a picture taken once the
// stack, the overlays and the pickers are at rest.

#include "AppScreens.h"
#include "app/CommonHelp.h"
#include "controls/ChoosePickerView.h"
#include "net/StatusPresenter.h"
#include "security/CashTestHelp.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "ui/LoadingOverlay.h"

#include <QObject>
#include <QTest>

#include <functional>

class CreditPictures : public QObject
{
protected:
    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    void render(const QString &name)
    {
        QVERIFY(QTest::qWaitFor([this] { return !m_nav->isTransitioning(); }, 5000));
        QVERIFY(QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, 5000));
        QTest::qWait(LoadingOverlay::kFadeMs + ChoosePickerView::kAnimationMs + 100);
        const QString path = UiProbe::saveScreenshot(UiProbe::window(), name);
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        QVERIFY2(UiProbe::isPictureNonBlank(path), qPrintable(name));
    }

    template <typename Screen>
    Screen *push(const QString &className, const std::function<void(Screen *)> &configure = {})
    {
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithClassName(className));
        if (configure)
            configure(screen);
        const int depth = int(m_nav->viewControllers().size());
        m_nav->pushViewController(screen, false);
        return UserMoves::settle(m_nav, depth + 1) ? screen : nullptr;
    }

    void start()
    {
        TestKit::clearScreen();
        ViewController *opener = nullptr;
        m_nav = CashTestHelp::stackWithOpener(1, &opener);
    }

    // The registry, the status overlays and the sandbox customer.
    void setUpPictures()
    {
        registerAppScreens();
        AppSetUp::installStatusPresenter();
        TestKit::signIn();
    }
};
