#include "ScreensKit.h"
#include "support/TestMain.h"

#include "account/AccountScreens.h"
#include "app/AppScreenNames.h"
#include "app/CommonHelp.h"
#include "controls/ImagesScroll.h"
#include "credit/CreditScreens.h"
#include "credit/borrow/BorrowApplyTableViewController.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/scan/InstallmentDetailView.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/home/ReportSettingViewController.h"
#include "merchant/settings/AboutViewController.h"
#include "merchant/MerchantScreens.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/VersionHelp.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/RewardsScreens.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/PagedList.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// A list in an answer of status 0 that is not a list of records (an object,
// null, a text, a number, or an array of something else) is a failed answer
// on every screen that reads one: the rows shown stay and the merchant is
// told, where the list used to be emptied without a word. A list left out
// is an empty one, unless the answer says nothing at all (no status, no
// field). Through the real screens against the sandbox.
class TestListAnswers : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // One list of an answer of the fixtures: a top-level array of an answer
    // of fixtures/<server>/<endpoint>.json (of its default or a variant).
    struct FixtureList
    {
        QString server;
        QString endpoint;
        QString key;
    };

    // Every list the fixtures answer with, found in the fixtures themselves.
    static QList<FixtureList> fixtureLists(const QString &folder)
    {
        QList<FixtureList> lists;
        QDirIterator files(folder, {u"*.json"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject fixture = QJsonDocument::fromJson(file.readAll()).object();
            QList<QJsonObject> answers;
            if (fixture.contains(u"$variants"_s) || fixture.contains(u"$default"_s)) {
                answers << fixture.value(u"$default"_s).toObject();
                for (const QJsonValue &variant : fixture.value(u"$variants"_s).toArray())
                    answers << variant.toObject().value(u"answer"_s).toObject();
            } else {
                answers << fixture;
            }
            const QString relative = QDir(folder).relativeFilePath(path).chopped(int(qstrlen(".json")));
            const QString server = relative.section(u'/', 0, 0);
            const QString endpoint = relative.section(u'/', 1);
            for (const QJsonObject &answer : std::as_const(answers)) {
                for (auto it = answer.begin(); it != answer.end(); ++it) {
                    const bool known = std::any_of(lists.cbegin(), lists.cend(), [&](const FixtureList &l) {
                        return l.server == server && l.endpoint == endpoint && l.key == it.key();
                    });
                    if (it.value().isArray() && !known)
                        lists.append({server, endpoint, it.key()});
                }
            }
        }
        return lists;
    }

    // The screen that reads the lists of one server path: opened afresh on
    // a new stack once its requests are done (the screen, or the sheet),
    // what it holds of the lists beyond the texts on the window, and whether
    // a list of the wrong type is told (the store's version lookup, which the
    // merchant never sees, tells nothing).
    using Answer = std::function<SandboxOverride(const SandboxRequest &)>;

    struct Reader
    {
        std::function<QObject *()> open;
        std::function<QStringList(QObject *)> held = {};
        bool told = true;
    };

    // Opens the registered screen (a class's name alone for a screen
    // registered by its class) on a new stack.
    static std::function<QObject *()> screen(const QString &storyboard, const QString &identifier,
                                             const std::function<void(ViewController *)> &set = {})
    {
        return [=]() -> QObject * { return ScreensKit::open(storyboard, identifier, set); };
    }
    static std::function<QObject *()> screen(const QString &className)
    {
        return screen(CommonHelp::kClassNames, className);
    }

    // The sizes of the lists a screen of that class holds.
    template <typename Screen>
    static std::function<QStringList(QObject *)> sizes(std::function<QList<qsizetype>(Screen *)> of)
    {
        return [of](QObject *shown) {
            QStringList held;
            if (auto *typed = qobject_cast<Screen *>(shown))
                for (qsizetype size : of(typed))
                    held << QString::number(size);
            return held;
        };
    }

    static QObject *planSheet()
    {
        ScreensKit::openerStack();
        auto *sheet = new InstallmentDetailView;
        sheet->setPayingMoney(60000);
        if (!sheet->showSheet())
            return nullptr;
        return UserMoves::waitForNetworkQuiet() && UiProbe::waitForStillness() ? sheet : nullptr;
    }

    // The about page reads the store's version once; a lookup it started
    // shows on the next visit.
    static QObject *aboutAfterALookup()
    {
        VersionHelp::resetForTesting();
        QSignalSpy looked(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        const auto about = screen(AccountScreens::kMeStoryboard, MerchantScreens::kAboutVC);
        return about() && (!looked.isEmpty() || looked.wait(5000)) ? about() : nullptr;
    }

    // 添加 on the home tab opens the data options with the settings.
    static QObject *dataOptions()
    {
        auto *home = qobject_cast<HomeViewController *>(
            ScreensKit::open(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC));
        if (!home)
            return nullptr;
        NavigationStack *stack = home->navigationController();
        UserMoves::tap(home->btn_Add());
        return UserMoves::waitForNetworkQuiet() && UiProbe::waitForStillness() ? stack->topViewController() : nullptr;
    }

    static QObject *cardChooser()
    {
        NavigationController *stack = ScreensKit::openerStack();
        const bool pushed =
            MoneyScreens::chooseBankCard(stack->topViewController(), std::nullopt, [](const BankCardModel &) {});
        return pushed && UserMoves::settle(stack, 2) && UserMoves::waitForNetworkQuiet() ? stack->topViewController()
                                                                                          : nullptr;
    }

    static QHash<QString, Reader> readers()
    {
        const auto repayment = screen(MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
                                      [](ViewController *shown) {
                                          qobject_cast<ReimbursementViewController *>(shown)->setBillModel(
                                              BillModel::billWithDictionary({{u"billId"_s, 2001},
                                                                             {u"refundMoney"_s, 123450},
                                                                             {u"totalMonth"_s, 12},
                                                                             {u"refundMonth"_s, 4}}));
                                      });
        const auto repaymentHeld = sizes<ReimbursementViewController>([](ReimbursementViewController *r) {
            return QList<qsizetype>{r->rebateItems()->size(), r->redTypes().size(), r->bankCardArray().size()};
        });
        const auto home = screen(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC);
        const auto loanDetail = screen(SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
                                       [](ViewController *shown) {
                                           qobject_cast<FlitBillDetailViewController *>(shown)->setBillId(2001);
                                       });
        return {
            {u"opi opi/getBillInfo"_s, {loanDetail}},
            {u"opi opi/getInstallmentInfo"_s, {planSheet}},
            {u"opi merchant/getBillList"_s, {screen(CreditScreens::kFlitBillsViewController)}},
            {u"public ad"_s, {home}},
            {u"public goods"_s, {screen(RewardsScreens::kMoreIntegralViewController)}},
            {u"public pointsAd"_s, {screen(RewardsScreens::kMoreIntegralViewController)}},
            {u"app user/addressList"_s, {screen(RewardsScreens::kDeliveryAddressViewController)}},
            {u"app red/getInvalidRedList"_s, {screen(CreditScreens::kPastDueViewController)}},
            {u"app red/getRefundUsableRedList"_s, {repayment, repaymentHeld}},
            {u"app red/getUnusedRedList"_s,
             {screen(CreditScreens::kRedPacketViewController),
              sizes<RedPacketViewController>(
                  [](RedPacketViewController *r) { return QList<qsizetype>{r->redTypes().size()}; })}},
            {u"app wallet/getBankCardList"_s, {repayment, repaymentHeld}},
            {u"app points/entityGoodsList"_s, {screen(RewardsScreens::kMePrizeListViewController)}},
            {u"app points/getPointsRecord"_s, {screen(RewardsScreens::kScoreViewController)}},
            {u"app service/getExtractCashInfo"_s,
             {screen(CreditScreens::kBorrowApplyTableViewController),
              sizes<BorrowApplyTableViewController>([](BorrowApplyTableViewController *form) {
                  return QList<qsizetype>{form->borrowDayItems().size(), form->spendMoneyItems().size(),
                                          form->bankTypeItems().size(), form->bankCardItems().size()};
              })}},
            {u"store lookup"_s,
             {aboutAfterALookup,
              [](QObject *shown) {
                  auto *about = qobject_cast<AboutViewController *>(shown);
                  return about ? QStringList{about->appNewVersion()} : QStringList();
              },
              false}},
            {u"merchant statistics/getStatisticsInfo"_s, {home}},
            {u"merchant statistics/getStatisticsSetting"_s,
             {dataOptions,
              [](QObject *shown) {
                  auto *editor = qobject_cast<ReportSettingViewController *>(shown);
                  return editor ? QStringList{QString::number(editor->settingsArray().size())} : QStringList();
              }}},
            {u"merchant wallet/getBankCardList"_s, {screen(MoneyScreens::kAddCardsViewController)}},
            {u"merchant wallet/getTopUpList"_s,
             {screen(MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC),
              sizes<MyWalletViewController>([](MyWalletViewController *wallet) {
                  return QList<qsizetype>{wallet->paymentList().size(), wallet->bankList().size()};
              })}},
            {u"merchant message/getMessage"_s, {screen(AppScreenNames::kInfoCenterEditViewController)}},
            {u"merchant service/getExtractCashInfo"_s, {cardChooser}},
            {u"merchant merchant/getBillList"_s, {screen(MoneyScreens::kBorrowViewController)}},
        };
    }

    // What the merchant sees of a screen: the texts on the window (labels,
    // buttons with their state, fields, list rows, banner pictures), what
    // the screen holds of its lists, the alert over it, and whether it told
    // of a garbled answer. Overlays and alerts are taken off afterwards.
    struct Seen
    {
        bool opened = false;
        QStringList texts;
        QString alert;
        bool told = false;
    };

    static QStringList windowTexts()
    {
        QStringList texts;
        Window *window = Window::keyWindow();
        if (!window)
            return texts;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(window))
                continue;
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                texts << label->text();
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                texts << button->text() + (button->isEnabled() ? QString() : u" (off)"_s);
            } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
                texts << field->text() << field->placeholderText();
            } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
                for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
                    texts << view->model()->index(row, 0).data().toString();
            } else if (auto *banner = qobject_cast<ImagesScroll *>(widget)) {
                for (const ADModel &ad : banner->imagesPathArray())
                    texts << ad.imageURL;
            }
        }
        texts.removeAll(QString());
        // Widgets are found in the order they were made, and the home tab
        // makes its pages as their answers come: what is shown counts, not
        // which answer came first.
        texts.sort();
        return texts;
    }

    Seen seenWith(const Reader &reader, const QString &server, const QString &endpoint, const Answer &answer)
    {
        TestKit::clearScreen();
        m_sandbox->setHandler(server, endpoint, answer);
        Seen seen;
        QObject *screen = reader.open();
        seen.opened = screen != nullptr;
        seen.told = UserMoves::overlayShown(JYWNetworkingHelp::serverErrorText());
        seen.alert = UiProbe::alertMessage();
        TestKit::clearScreen();
        seen.texts = windowTexts();
        if (screen && reader.held)
            seen.texts << reader.held(screen);
        m_sandbox->clearOverride(server, endpoint);
        return seen;
    }

    // The fixtures' answer with the list under `key` replaced.
    Answer withList(const QString &key, const std::function<QJsonValue(const QJsonValue &)> &list)
    {
        return [this, key, list](const SandboxRequest &request) {
            SandboxOverride answer = m_sandbox->fixtureAnswer(request);
            QJsonObject body = QJsonDocument::fromJson(answer.body).object();
            body.insert(key, list(body.value(key)));
            answer.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
            return answer;
        };
    }

    // What the test needs of a list screen: how many rows it shows, and how
    // it asks again.
    struct Shown
    {
        std::function<int()> rows;
        std::function<void()> refresh;
    };

    template <typename Screen> static Screen *push(NavigationStack *stack, const QString &className)
    {
        Screen *screen = ScreensKit::push<Screen>(stack, CommonHelp::viewControllerWithClassName(className));
        return screen && UserMoves::waitForNetworkQuiet() ? screen : nullptr;
    }

    static Shown ofList(PagedList *list)
    {
        return {[list] { return list->rowCount(); }, [list] { list->beginRefreshing(); }};
    }

    // The list screen named in the table, pushed and loaded.
    static std::optional<Shown> open(const QString &which)
    {
        NavigationController *stack = ScreensKit::openerStack();
        if (which == u"merchant bills") {
            auto *bills = push<BorrowViewController>(stack, u"BorrowViewController"_s);
            if (bills && !bills->lists().isEmpty())
                return ofList(bills->lists().constFirst()->list());
        } else if (which == u"repayment bills") {
            if (auto *bills = push<FlitBillsViewController>(stack, CreditScreens::kFlitBillsViewController))
                return ofList(bills->list());
        } else if (which == u"vouchers") {
            if (auto *reds = push<RedPacketViewController>(stack, CreditScreens::kRedPacketViewController))
                return ofList(reds->tableView());
        } else if (which == u"expired vouchers") {
            if (auto *reds = push<PastDueViewController>(stack, CreditScreens::kPastDueViewController))
                return ofList(reds->tableView());
        } else if (which == u"addresses") {
            if (auto *addresses = push<DeliveryAddressViewController>(stack, RewardsScreens::kDeliveryAddressViewController))
                return Shown{[addresses] { return int(addresses->addressModels().size()); },
                             [addresses] { addresses->setupData(); }};
        }
        return std::nullopt;
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void listOfTheWrongType_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<bool>("failed");
        const struct
        {
            const char *which;
            const char16_t *server;
            const char16_t *path;
            const char16_t *key;
        } lists[] = {
            {"merchant bills", u"merchant", u"merchant/getBillList", u"billList"},
            {"repayment bills", u"opi", u"merchant/getBillList", u"billList"},
            {"vouchers", u"app", u"red/getUnusedRedList", u"reds"},
            {"expired vouchers", u"app", u"red/getInvalidRedList", u"reds"},
            {"addresses", u"app", u"user/addressList", u"addressList"},
        };
        QTest::addColumn<QJsonObject>("envelope");
        const QJsonObject written{{u"status"_s, 0}, {u"des"_s, u""_s}};
        const struct
        {
            const char *name;
            QJsonValue list;
            bool failed;
            QJsonObject envelope;
        } kinds[] = {
            {"object", QJsonObject{{u"id"_s, 1}}, true, written},
            {"null", QJsonValue(QJsonValue::Null), true, written},
            {"text", u"[]"_s, true, written},
            {"number", 3, true, written},
            {"array of numbers", QJsonArray{1, 2}, true, written},
            {"empty array", QJsonArray(), false, written},
            {"left out", QJsonValue(QJsonValue::Undefined), false, written},
            // No status: the list itself is the answer; left out, nothing
            // was said at all.
            {"empty array, no status", QJsonArray(), false, {}},
            {"left out, no status", QJsonValue(QJsonValue::Undefined), true, {}},
            {"left out, status null", QJsonValue(QJsonValue::Undefined), true, {{u"status"_s, QJsonValue::Null}}},
        };
        for (const auto &l : lists)
            for (const auto &k : kinds)
                QTest::addRow("%s, %s", l.which, k.name)
                    << QString::fromLatin1(l.which) << QString::fromUtf16(l.server) << QString::fromUtf16(l.path)
                    << QString::fromUtf16(l.key) << k.list << k.failed << k.envelope;
    }

    void listOfTheWrongType()
    {
        QFETCH(QString, which);
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QJsonValue, list);
        QFETCH(bool, failed);
        QFETCH(QJsonObject, envelope);
        const std::optional<Shown> shown = open(which);
        QVERIFY(shown);
        const int before = shown->rows();
        QVERIFY(before > 0);
        TestKit::clearScreen();

        QJsonObject answer = envelope;
        if (!list.isUndefined())
            answer.insert(key, list);
        m_sandbox->setOverride(server, path, SandboxOverride::json(answer));
        m_sandbox->clearRequests();
        shown->refresh();
        QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());

        const QString told = JYWNetworkingHelp::serverErrorText();
        if (failed) {
            QCOMPARE(shown->rows(), before);
            QTRY_VERIFY(UserMoves::overlayShown(told));
        } else {
            QCOMPARE(shown->rows(), 0);
            QVERIFY(!UserMoves::overlayShown(told));
        }
    }

    // Every list of the fixtures has the screen that reads it in the walk
    // below, and the walk names no list the fixtures do not have.
    void everyListOfTheFixturesHasItsReader()
    {
        const QList<FixtureList> lists = fixtureLists(m_sandbox->fixturesDir());
        QVERIFY(lists.size() > 20);
        const QHash<QString, Reader> known = readers();
        QStringList paths;
        for (const FixtureList &list : lists) {
            const QString path = list.server + u' ' + list.endpoint;
            QVERIFY2(known.contains(path), qPrintable(u"no screen of the walk reads "_s + path + u' ' + list.key));
            paths << path;
        }
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            QVERIFY2(paths.contains(it.key()), qPrintable(u"the fixtures hold no list of "_s + it.key()));
    }

    void everyListOfTheFixtures_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        for (const FixtureList &list : fixtureLists(m_sandbox->fixturesDir()))
            QTest::addRow("%s %s %s", qPrintable(list.server), qPrintable(list.endpoint), qPrintable(list.key))
                << list.server << list.endpoint << list.key;
    }

    // Each list of the fixtures, sent in each wrong shape, makes the screen
    // that reads it show what it shows after a failed answer, and tells the
    // merchant; entries that are not records among the fixture's records
    // are skipped, the records shown as ever.
    void everyListOfTheFixtures()
    {
        QFETCH(QString, server);
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        const Reader reader = readers().value(server + u' ' + endpoint);
        QVERIFY(reader.open);
        const auto with = [&](const Answer &answer) {
            return seenWith(reader, server, endpoint, answer);
        };
        const auto as = [](const QJsonValue &value) { return [value](const QJsonValue &) { return value; }; };

        const Seen fixture = with([this](const SandboxRequest &request) { return m_sandbox->fixtureAnswer(request); });
        QVERIFY(fixture.opened);
        QVERIFY(!fixture.told);
        const Seen empty = with(withList(key, as(QJsonArray())));
        QVERIFY(empty.opened);
        QVERIFY(!empty.told);
        // The walk sees the list: without it the screen shows something else.
        QVERIFY(fixture.texts != empty.texts);
        const Seen failed = with([](const SandboxRequest &) { return SandboxOverride::httpError(500); });

        const struct
        {
            const char *name;
            QJsonValue list;
        } shapes[] = {
            {"an object", QJsonObject{{u"id"_s, 1}}},
            {"null", QJsonValue(QJsonValue::Null)},
            {"a text", u"[]"_s},
            {"a number", 3},
            {"an array of numbers", QJsonArray{1, 2}},
        };
        for (const auto &shape : shapes) {
            const Seen wrong = with(withList(key, as(shape.list)));
            const QByteArray what = QByteArray(shape.name) + " under " + key.toUtf8();
            QVERIFY2(wrong.opened, what.constData());
            QVERIFY2(wrong.told == reader.told, what.constData());
            QCOMPARE(wrong.alert, failed.alert);
            QCOMPARE(wrong.texts, failed.texts);
        }

        // Entries that are no records, between and after the records.
        const Seen mixed = with(withList(key, [](const QJsonValue &records) {
            QJsonArray list;
            for (const QJsonValue &record : records.toArray())
                list << 7 << record << QJsonValue(QJsonValue::Null);
            list << u"x"_s << QJsonArray{1};
            return list;
        }));
        QVERIFY(mixed.opened);
        QVERIFY(!mixed.told);
        QCOMPARE(mixed.texts, fixture.texts);
    }
};

APP_TEST_MAIN(TestListAnswers)
#include "tst_listanswers.moc"
