// The screen registry keeps one owner per (storyboard, identifier): a second
// module registering a pair that is taken is reported and refused, while the
// same module registering again, and the owner over a placeholder or a
// test's stand-in, replace without a report. Screens by class name are one more storyboard.
#include "support/TestMain.h"
#include "support/UiProbe.h"

#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kFixtureStoryboard = u"Fixture"_s;
const QString kSharedVC = u"sharedVC"_s;

ViewController *named(const QString &name)
{
    auto *screen = new ViewController;
    screen->setObjectName(name);
    return screen;
}

// Two modules that both claim the same pair, as two <Module>Screens.cpp would.
void registerModuleAScreens()
{
    CommonHelp::registerScreen(kFixtureStoryboard, kSharedVC, [] { return named(u"FromModuleA"_s); });
}

void registerModuleBScreens()
{
    CommonHelp::registerScreen(kFixtureStoryboard, kSharedVC, [] { return named(u"FromModuleB"_s); });
}

// The critical messages logged while it lives.
class CriticalLog
{
public:
    CriticalLog() : m_previous(qInstallMessageHandler(&CriticalLog::handle)) { s_lines.clear(); }
    ~CriticalLog() { qInstallMessageHandler(m_previous); }
    CriticalLog(const CriticalLog &) = delete;
    CriticalLog &operator=(const CriticalLog &) = delete;

    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtCriticalMsg)
            s_lines.append(text);
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

QString createdName(const QString &storyboard, const QString &identifier)
{
    std::unique_ptr<ViewController> screen(CommonHelp::viewControllerWithStoryboardName(storyboard, identifier));
    return screen ? screen->objectName() : QString();
}

} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { CommonHelp::replaceScreen(kFixtureStoryboard, kSharedVC, {}); }

    void aSecondModuleClaimingAPairIsReportedAndRefused()
    {
        CriticalLog log;
        registerModuleAScreens();
        QVERIFY(log.lines().isEmpty());
        registerModuleBScreens();
        QCOMPARE(log.lines(),
                 QStringList{u"screen Fixture/sharedVC registered twice: the second registration is refused"_s});
        // The first owner's screen stays.
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"FromModuleA"_s);
    }

    void registeringAgainReplacesWithoutAReport()
    {
        // The whole app registered once more (as every test suite does)
        // changes nothing and says nothing.
        CriticalLog log;
        registerModuleBScreens();
        registerModuleBScreens();
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"FromModuleB"_s);
    }

    void placeholdersAndStandInsGiveWayToTheOwner()
    {
        CriticalLog log;
        CommonHelp::registerPlaceholder(kFixtureStoryboard, kSharedVC, [] { return named(u"Placeholder"_s); });
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"Placeholder"_s);
        registerModuleAScreens();
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"FromModuleA"_s);
        CommonHelp::registerPlaceholder(kFixtureStoryboard, kSharedVC, [] { return named(u"Placeholder"_s); });
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"FromModuleA"_s);
        // A test's stand-in replaces the owner until the owner registers
        // again; neither is a second owner.
        CommonHelp::replaceScreen(kFixtureStoryboard, kSharedVC, [] { return named(u"StandIn"_s); });
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"StandIn"_s);
        registerModuleBScreens();
        QCOMPARE(createdName(kFixtureStoryboard, kSharedVC), u"FromModuleB"_s);
        QVERIFY(log.lines().isEmpty());
    }

    // A screen registered by class is the pair (kClassNames, class name), and
    // opens the one way every screen opens.
    void aClassIsOneMoreStoryboard()
    {
        CommonHelp::registerClass(u"FixtureViewController"_s, [] { return named(u"ByClass"_s); });
        QVERIFY(CommonHelp::isScreenRegistered(CommonHelp::kClassNames, u"FixtureViewController"_s));
        QVERIFY(!CommonHelp::isScreenRegistered(kFixtureStoryboard, u"FixtureViewController"_s));

        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        QPointer<ViewController> pushed =
            CommonHelp::pushRegistered(stack->topViewController(), CommonHelp::kClassNames, u"FixtureViewController"_s,
                                       [](ViewController *screen) { screen->setTitle(u"设置"_s); }, false);
        QVERIFY(pushed);
        QCOMPARE(stack->topViewController(), pushed.data());
        QCOMPARE(pushed->objectName(), u"ByClass"_s);
        QCOMPARE(pushed->title(), u"设置"_s);
    }
};

APP_TEST_MAIN(RegistryTest)
#include "tst_registry.moc"
