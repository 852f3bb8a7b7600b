#include "credit/scan/InstallmentCell.h"
#include "credit/scan/InstalmentTestKit.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QLabel>

using namespace InstalmentTestKit;
using namespace Qt::StringLiterals;

namespace {

// What the sheet tells its owner.
class RecordingOwner : public QObject, public InstallmentDetailDelegate
{
public:
    struct Confirm
    {
        InstallmentModel plan;
        std::optional<qint64> price;
    };
    QList<Confirm> confirms;
    int cancels = 0;
    bool hidingAtCancel = false;

    void InstallmentDetailDidConfirmButton(InstallmentDetailView *, const InstallmentModel &plan,
                                           std::optional<qint64> price) override
    {
        confirms.append({plan, price});
    }
    void InstallmentDetailDidCancelButton(InstallmentDetailView *sheet) override
    {
        ++cancels;
        hidingAtCancel = SheetHost::isHiding(sheet);
    }
};

QJsonObject plan(int id, const QString &name, bool chosen = false)
{
    QJsonObject entry{{u"id"_s, id}, {u"index"_s, id}, {u"name"_s, name}};
    if (chosen)
        entry.insert(u"choose"_s, true);
    return entry;
}

} // namespace

// The plan sheet on its own over the window, against the sandbox's
// instalment server: which plan it chooses, what it asks and shows, and what
// it tells its owner.
class TestPlanSheet : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    RecordingOwner *m_owner = nullptr;

    void plans(const QJsonArray &list)
    {
        m_sandbox->setOverride(u"opi"_s, u"opi/getInstallmentInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"installmentList"_s, list}}));
    }

    QList<SandboxRequest> priceRequests() { return m_sandbox->requestsTo(u"opi"_s, u"opi/calculatePrice"_s); }

    // A sheet for the amount, up, its plans arrived and its requests done.
    InstallmentDetailView *openSheet(qint64 fen)
    {
        auto *sheet = new InstallmentDetailView;
        sheet->setDelegate(m_owner);
        sheet->setPayingMoney(fen);
        if (!sheet->showSheet())
            return nullptr;
        if (!waitForRequests(m_sandbox, u"opi"_s, u"opi/getInstallmentInfo"_s, 1) || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return sheet;
    }

    static QList<bool> ticks(InstallmentDetailView *sheet)
    {
        QList<bool> shown;
        TableView *table = sheet->tableView();
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            auto *cell = qobject_cast<InstallmentCell *>(table->cellForRow(0, row));
            shown << (cell && !cell->selectedImageView()->isHidden());
        }
        return shown;
    }

private slots:
    void initTestCase()
    {
        setUpCreditApp();
        UiProbe::showRoot(new ViewController);
    }

    void init()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signInCustomer();
        m_owner = new RecordingOwner;
    }

    void cleanup()
    {
        for (QWidget *sheet : SheetHost::sheets())
            SheetHost::hide(sheet, 0);
        delete m_owner;
        m_owner = nullptr;
    }

    // Plans that could not be read (no answer, a list of the wrong type)
    // leave nothing to confirm, and the plan line says so; a tap on it
    // reads them again, and the plans read then are offered.
    void failedPlansAreReadAgain_data()
    {
        QTest::addColumn<SandboxOverride>("answer");
        QTest::newRow("connection dropped") << SandboxOverride::drop();
        QTest::newRow("list of the wrong type")
            << SandboxOverride::json({{u"status"_s, 0}, {u"installmentList"_s, u"3期"_s}});
    }
    void failedPlansAreReadAgain()
    {
        QFETCH(SandboxOverride, answer);
        m_sandbox->setOverride(u"opi"_s, u"opi/getInstallmentInfo"_s, answer);
        InstallmentDetailView *sheet = openSheet(10000);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_BankName()->text(), InstallmentDetailView::plansFailedText());
        QVERIFY(!sheet->btn_Submit()->isEnabled());
        QVERIFY(!sheet->isShowingChoicePage());

        plans(QJsonArray{plan(1, u"3期"_s), plan(2, u"6期"_s)});
        tap(sheet->btn_PaymentStyle());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getInstallmentInfo"_s, 2));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sheet->lbl_BankName()->text(), u"3期"_s);
        QVERIFY(sheet->btn_Submit()->isEnabled());
        QCOMPARE(sheet->tableView()->numberOfRows(0), 2);
    }

    // The first plan, unless the server marks one.
    void theChosenPlan_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("priceAskedFor"); // 0: no price request
        QTest::newRow("none marked: the first")
            << QJsonArray{plan(1, u"3期"_s), plan(2, u"6期"_s)} << QList<bool>{true, false} << u"3期"_s << 1;
        QTest::newRow("one marked") << QJsonArray{plan(1, u"3期"_s), plan(2, u"6期"_s, true)}
                                    << QList<bool>{false, true} << u"选择分期信息"_s << 0;
        QTest::newRow("two marked: the last")
            << QJsonArray{plan(1, u"3期"_s, true), plan(2, u"6期"_s), plan(3, u"12期"_s, true)}
            << QList<bool>{false, false, true} << u"选择分期信息"_s << 0;
        QTest::newRow("no plans") << QJsonArray{} << QList<bool>{} << u"选择分期信息"_s << 0;
    }

    void theChosenPlan()
    {
        QFETCH(QJsonArray, list);
        QFETCH(QList<bool>, ticked);
        QFETCH(QString, shown);
        QFETCH(int, priceAskedFor);
        plans(list);
        InstallmentDetailView *sheet = openSheet(60000);
        QVERIFY(sheet);
        QCOMPARE(sheet->dataItems().size(), list.size());
        QCOMPARE(sheet->lbl_BankName()->text(), shown);
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        QCOMPARE(ticks(sheet), ticked);
        const QList<SandboxRequest> asked = priceRequests();
        QCOMPARE(asked.size(), priceAskedFor ? 1 : 0);
        if (priceAskedFor) {
            QCOMPARE(asked.first().json.value(u"installmentId"_s).toInteger(), priceAskedFor);
            QCOMPARE(asked.first().json.value(u"money"_s).toDouble(), 60000.0);
        }
        // Confirm reports the chosen plan once it is priced, and is inert
        // without one or before a price (a plan the server marked waits
        // for the customer's pick, and its price with it).
        tap(sheet->btn_Submit());
        QCOMPARE(m_owner->confirms.size(), priceAskedFor ? 1 : 0);
        if (!m_owner->confirms.isEmpty())
            QCOMPARE(m_owner->confirms.first().plan.id, list.at(ticked.indexOf(true)).toObject().value(u"id"_s).toInteger());
    }

    void thePricePerPeriodAndTheTotal()
    {
        plans({plan(1, u"6期"_s)});
        // A slow price, so the sheet is seen before it arrives.
        m_sandbox->setOverride(u"opi"_s, u"opi/calculatePrice"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, 10050}, {u"month"_s, 6}}).delayed(300));
        auto *sheet = new InstallmentDetailView;
        sheet->setDelegate(m_owner);
        sheet->setPayingMoney(123450);
        QVERIFY(sheet->showSheet());
        // No price until it comes: the amount typed is not one.
        QCOMPARE(sheet->lbl_UnitPayment()->text(), u"--"_s);
        QCOMPARE(sheet->lbl_Paying()->text(), u"--"_s);
        QVERIFY(!sheet->btn_PriceFailed()->isVisible());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 1));
        QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"opi/getInstallmentInfo"_s).first().json.value(u"money"_s).toDouble(),
                 123450.0);
        QCOMPARE(priceRequests().first().json.value(u"money"_s).toDouble(), 123450.0);
        // Nothing is confirmed before the price arrived.
        tap(sheet->btn_Submit());
        QVERIFY(m_owner->confirms.isEmpty());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sheet->lbl_UnitPayment()->text(), u"100.5"_s);
        QCOMPARE(sheet->lbl_Paying()->text(), u"603"_s);
        QCOMPARE(sheet->installmentMoney(), std::optional<qint64>(10050));
        tap(sheet->btn_Submit());
        QCOMPARE(m_owner->confirms.size(), 1);
        QCOMPARE(m_owner->confirms.last().price, std::optional<qint64>(10050));
        QCOMPARE(m_owner->confirms.last().plan.id, 1);
        // The sheet stays up for its owner to close.
        QVERIFY(sheet->isOpen());
    }

    void pickingAPlanAsksItsPrice()
    {
        InstallmentDetailView *sheet = openSheet(60000); // the sandbox's three plans
        QVERIFY(sheet);
        QCOMPARE(priceRequests().size(), 1);
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        sheet->tableView()->selectRow(0, 2);
        QTRY_VERIFY(!sheet->isShowingChoicePage());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 2));
        QCOMPARE(priceRequests().at(1).json.value(u"installmentId"_s).toInteger(), 3);
        QVERIFY(sheet->lbl_BankName()->text().startsWith(u"12期"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sheet->installmentMoney(), std::optional<qint64>(5270)); // 60000 / 12 + 0.45 %
        QCOMPARE(sheet->lbl_Paying()->text(), u"632.4"_s);
        QCOMPARE(ticks(sheet), (QList<bool>{false, false, true}));

        // The ticked plan again: its price is asked again.
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        sheet->tableView()->selectRow(0, 2);
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 3));

        // Back from the list without a pick changes nothing.
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        tap(sheet->btn_Back());
        QTRY_VERIFY(!sheet->isShowingChoicePage());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(priceRequests().size(), 3);
        QCOMPARE(sheet->selctedInstallmentModel()->id, 3);
    }

    // A long list of plans is made beyond its first screenful on later
    // turns; a tap meanwhile moves the tick on the rows made and makes none
    // of the rest in its turn, and the rows made later show the choice as
    // it is.
    void aTapWhileRowsAreStillMade()
    {
        QJsonArray list;
        for (int id = 1; id <= 150; ++id)
            list.append(plan(id, u"%1期"_s.arg(id), id == 120)); // the server's choice lies far below
        m_sandbox->setOverride(u"opi"_s, u"opi/getInstallmentInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"installmentList"_s, list}}).delayed(200));
        auto *sheet = new InstallmentDetailView;
        sheet->setDelegate(m_owner);
        sheet->setPayingMoney(60000);
        QVERIFY(sheet->showSheet());
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        TableView *table = sheet->tableView();
        auto made = [table] { return int(table->widget()->findChildren<InstallmentCell *>().size()); };
        // The tap lands on the turn the plans were shown.
        int madeBefore = -1;
        int madeAfter = -1;
        bool buildingAfter = false;
        connect(
            table, &TableView::reloaded, this,
            [&] {
                madeBefore = made();
                table->selectRow(0, 2);
                madeAfter = made();
                buildingAfter = table->isBuilding();
            },
            Qt::SingleShotConnection);
        QTRY_VERIFY(madeBefore >= 0);
        QVERIFY(madeBefore > 0 && madeBefore < 150);
        QCOMPARE(madeAfter, madeBefore);
        QVERIFY(buildingAfter);
        QCOMPARE(sheet->selctedInstallmentModel()->id, 3);

        QTRY_VERIFY(!table->isBuilding());
        auto *late = qobject_cast<InstallmentCell *>(table->madeCellForRow(0, 119));
        QVERIFY(late && late->model().id == 120);
        QVERIFY(!late->model().isChoose() && late->selectedImageView()->isHidden());
        QList<bool> expected(150, false);
        expected[2] = true;
        QCOMPARE(ticks(sheet), expected);
        QTRY_VERIFY(!sheet->isShowingChoicePage());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 1));
        QCOMPARE(priceRequests().constLast().json.value(u"installmentId"_s).toInteger(), 3);
    }

    void aLatePriceOfAnEarlierPlanIsNotShown()
    {
        InstallmentDetailView *sheet = openSheet(60000);
        QVERIFY(sheet);
        // The first plan's price is slow; the customer picks the second meanwhile.
        m_sandbox->setHandler(u"opi"_s, u"opi/calculatePrice"_s, [](const SandboxRequest &request) {
            const qint64 id = request.json.value(u"installmentId"_s).toInteger();
            const QJsonObject answer{{u"status"_s, 0}, {u"price"_s, id == 1 ? 99999 : 10300}, {u"month"_s, 6}};
            return SandboxOverride::json(answer).delayed(id == 1 ? 600 : 0);
        });
        sheet->setupPayModel(sheet->dataItems().at(0));
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        sheet->tableView()->selectRow(0, 1);
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 3));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sheet->installmentMoney(), std::optional<qint64>(10300));
        QCOMPARE(sheet->lbl_UnitPayment()->text(), u"103"_s);
    }

    // A price that did not come, or came unreadable, is no price: "--" for
    // the period and the total, a line that says so and asks again on a
    // tap, and nothing to confirm until the plan is priced.
    void aPriceNotReadIsNoPrice_data()
    {
        QTest::addColumn<SandboxOverride>("answer");
        QTest::newRow("refused") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}});
        QTest::newRow("dropped") << SandboxOverride::drop();
        QTest::newRow("garbled status") << SandboxOverride::json({{u"status"_s, u"x"_s}, {u"price"_s, 20360}});
        QTest::newRow("price no number")
            << SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, u"二百"_s}, {u"month"_s, 3}});
        QTest::newRow("months no number")
            << SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, 20360}, {u"month"_s, QJsonValue::Null}});
    }
    void aPriceNotReadIsNoPrice()
    {
        QFETCH(SandboxOverride, answer);
        m_sandbox->setOverride(u"opi"_s, u"opi/calculatePrice"_s, answer);
        InstallmentDetailView *sheet = openSheet(60000);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_UnitPayment()->text(), u"--"_s);
        QCOMPARE(sheet->lbl_Paying()->text(), u"--"_s);
        QVERIFY(!sheet->installmentMoney());
        QVERIFY(sheet->btn_PriceFailed()->isVisible());
        QCOMPARE(sheet->btn_PriceFailed()->text(), InstallmentDetailView::priceFailedText());
        QVERIFY(!sheet->btn_Submit()->isEnabled());
        tap(sheet->btn_Submit());
        QVERIFY(m_owner->confirms.isEmpty());

        // A tap on the line asks again; the price that comes is shown.
        m_sandbox->setOverride(u"opi"_s, u"opi/calculatePrice"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, 20360}, {u"month"_s, 3}}));
        tap(sheet->btn_PriceFailed());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 2));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sheet->lbl_UnitPayment()->text(), u"203.6"_s);
        QCOMPARE(sheet->lbl_Paying()->text(), u"610.8"_s);
        QVERIFY(!sheet->btn_PriceFailed()->isVisible());
        tap(sheet->btn_Submit());
        QCOMPARE(m_owner->confirms.size(), 1);
        QCOMPARE(m_owner->confirms.first().price, std::optional<qint64>(20360));
    }

    void cancelHidesThenTells()
    {
        InstallmentDetailView *sheet = openSheet(60000);
        QVERIFY(sheet);
        QPointer<InstallmentDetailView> kept(sheet);
        tap(sheet->btn_Cancel());
        QCOMPARE(m_owner->cancels, 1);
        QVERIFY(m_owner->hidingAtCancel);
        QVERIFY(m_owner->confirms.isEmpty());
        QTRY_VERIFY(!kept);
    }
};

APP_TEST_MAIN(TestPlanSheet)
#include "tst_plansheet.moc"
