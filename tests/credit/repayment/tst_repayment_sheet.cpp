/*
 * Drives the repayment's card sheet, BorrowPaygingDetailView, through its public widgets and
 * signals, and checks what each of its two pages shows and what confirming, choosing, adding and
 * dismissing do. Every test builds its sheet with openSheet, which sets the selected card, the
 * amount in fen and the card list, then shows the sheet and waits for the screen to come to rest.
 * openCardPage slides to the card page, and rowNames reads that page's rows back as text, with a
 * tick mark on the selected row. cleanup deletes every sheet SheetHost still lists, so each test
 * begins with no sheet up.
 */
#include "credit/repayment/RepaymentTestKit.h"

#include "credit/repayment/BorrowPaygingDetailView.h"
#include "support/CardRows.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/SheetHost.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

using namespace RepaymentTestKit;
using namespace Qt::StringLiterals;

// The repayment's card sheet: the amount and the paying card on the first
// page, the cards and the add-card row on the second.
class TestRepaymentSheet : public QObject
{
    Q_OBJECT

    static BankCardModel card(qint64 id, const QString &bank, const QString &number, bool chosen = false)
    {
        // The card is built through BankCardModel's own dictionary constructor, with the bank name
        // nested in a bankType object. choose is set separately, after parsing.
        BankCardModel model = BankCardModel::bankCardWithDictionary(
            {{u"bankCardId"_s, id}, {u"bankCardNum"_s, number}, {u"bankType"_s, QJsonObject{{u"name"_s, bank}}}});
        model.choose = chosen;
        return model;
    }

    static QList<BankCardModel> cards(int count)
    {
        // Three fixed cards with ids 601, 602 and 603. mid(0, count) returns the first count of
        // them, so cards(0) is empty and any count above three still gives all three.
        const QList<BankCardModel> all{card(601, u"招商银行"_s, u"6225880112341234"_s),
                                       card(602, u"工商银行"_s, u"6222020200115678"_s),
                                       card(603, u"建设银行"_s, u"6217000010009012"_s)};
        return all.mid(0, count);
    }

    // A sheet as the repayment opens it, up and still.
    static BorrowPaygingDetailView *openSheet(const QList<BankCardModel> &array, std::optional<BankCardModel> selected,
                                              qint64 fen = 0)
    {
        auto *sheet = new BorrowPaygingDetailView;
        // The selection and the amount are set before the list is handed over, and only then is
        // the sheet shown.
        sheet->setSelctedBankModel(selected);
        sheet->setPayingMoney(fen);
        sheet->setBankCardArray(array);
        // Returns nullptr if the sheet could not be shown or never came to rest, so each caller's
        // QVERIFY(sheet) fails instead of driving a half-open sheet.
        if (!sheet->showSheet() || !UiProbe::waitForStillness())
            return nullptr;
        return sheet;
    }

    static bool openCardPage(BorrowPaygingDetailView *sheet)
    {
        tap(sheet->btn_PaymentStyle());
        // The card page is in place once the content is shifted left by exactly one content width
        // (a width of 375 gives contentLeft -375). The wait gives up after three seconds and
        // returns false.
        return QTest::qWaitFor([sheet] { return sheet->contentLeft() == -sheet->contentView()->width(); }, 3000);
    }

    static QStringList rowNames(BorrowPaygingDetailView *sheet)
    {
        QStringList names;
        // Walks every row of section 0, the card rows and the trailing add-card row alike. It
        // appends " ✓" only when the row has a selectedImageView and that view is visible, so a
        // row without one gives just its name.
        for (int r = 0; r < sheet->tableView()->numberOfRows(0); ++r) {
            QWidget *row = sheet->tableView()->cellForRow(0, r);
            auto *name = row->findChild<QLabel *>(u"lbl_Name"_s);
            auto *tick = row->findChild<QLabel *>(u"selectedImageView"_s);
            names << name->text() + (tick && tick->isVisible() ? u" ✓"_s : QString());
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        // Fixes the default locale, so the formatted amounts compared below do not depend on the
        // machine's locale.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        signIn();
        openerStack();
    }

    void cleanup()
    {
        clearScreen();
        // Deletes every sheet still registered with SheetHost, so a sheet that a failed test left
        // open cannot reach the next test.
        for (QWidget *sheet : SheetHost::sheets())
            delete sheet;
    }

    void firstPage_data()
    {
        QTest::addColumn<int>("cardCount");
        QTest::addColumn<bool>("withSelection");
        QTest::addColumn<qint64>("fen");
        QTest::addColumn<QString>("bankName");
        QTest::addColumn<QString>("amount");
        QTest::newRow("no card") << 0 << false << qint64(0) << u"未添加银行卡"_s << u"0"_s;
        // Amounts go in as fen: 123450 fen is expected as "1,234.5" with the trailing zero
        // dropped, and 1200000000 fen as "12,000,000".
        QTest::newRow("the chosen card") << 2 << true << qint64(123450) << u"工商银行(尾号5678)"_s << u"1,234.5"_s;
        QTest::newRow("large amount") << 1 << true << qint64(1200000000) << u"工商银行(尾号5678)"_s << u"12,000,000"_s;
    }
    void firstPage()
    {
        QFETCH(int, cardCount);
        QFETCH(bool, withSelection);
        QFETCH(qint64, fen);
        QPointer<BorrowPaygingDetailView> sheet =
            openSheet(cards(cardCount), withSelection ? std::optional(cards(2).at(1)) : std::nullopt, fen);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_DetailTitle()->text(), u"还款详情"_s);
        QTEST(sheet->lbl_BankName()->text(), "bankName");
        QTEST(sheet->lbl_Paying()->text(), "amount");
        QVERIFY(!sheet->bankIconImageView()->isVisible());
        QVERIFY(openCardPage(sheet));
        QStringList expected;
        // The card page lists each card's displayName in list order and then the add-card row.
        for (const BankCardModel &c : cards(cardCount))
            expected << c.displayName();
        expected << u"添加新卡"_s;
        QCOMPARE(rowNames(sheet), expected);

        // Confirming hands on the card and leaves the sheet up.
        tap(sheet->btn_Back());
        // Back must slide the content home to contentLeft 0 before Submit is tapped on the first
        // page.
        QTRY_COMPARE(sheet->contentLeft(), 0);
        QSignalSpy confirmed(sheet.data(), &BorrowPaygingDetailView::BorrowPaygingDetailDidConfirmButton);
        tap(sheet->btn_Submit());
        QCOMPARE(confirmed.size(), 1);
        // Argument 1 of the confirm signal carries the optional card. It is empty exactly when the
        // sheet was opened with no selection.
        const auto passed = confirmed.constFirst().at(1).value<std::optional<BankCardModel>>();
        QCOMPARE(passed.has_value(), withSelection);
        if (withSelection)
            QCOMPARE(passed->bankCardId, qint64(602));
        QVERIFY(sheet->isOpen());
    }

    void choosingACardMovesTheTick()
    {
        QList<BankCardModel> array = cards(2);
        // Card 601 starts both ticked and selected, so the tick begins on the first row.
        array[0].choose = true;
        QPointer<BorrowPaygingDetailView> sheet = openSheet(array, array.at(0));
        QVERIFY(sheet);
        QVERIFY(openCardPage(sheet));
        QCOMPARE(rowNames(sheet), (QStringList{u"招商银行(尾号1234) ✓"_s, u"工商银行(尾号5678)"_s, u"添加新卡"_s}));
        // Tapping row 1 of section 0 moves the tick at once. The slide back to the first page and
        // the new bank name are awaited only afterwards.
        tapCell(sheet->tableView(), 0, 1);
        QCOMPARE(rowNames(sheet), (QStringList{u"招商银行(尾号1234)"_s, u"工商银行(尾号5678) ✓"_s, u"添加新卡"_s}));
        // Back on the first page, which then names the new card.
        QTRY_VERIFY(!sheet->isShowingChoicePage() && sheet->contentLeft() == 0);
        QTRY_COMPARE(sheet->lbl_BankName()->text(), u"工商银行(尾号5678)"_s);
        QSignalSpy confirmed(sheet.data(), &BorrowPaygingDetailView::BorrowPaygingDetailDidConfirmButton);
        tap(sheet->btn_Submit());
        // The confirmed card is 602, the one tapped, not the 601 the sheet opened with.
        QCOMPARE(confirmed.constFirst().at(1).value<std::optional<BankCardModel>>()->bankCardId, qint64(602));
    }

    // The last ticked card of the list pays; without a tick, the opener's card.
    void confirmPicksTheLastTickedCard_data()
    {
        // The ticks list must hold one flag per card, because it is read with at(i) for each of
        // the three cards.
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<qint64>("paying");
        QTest::newRow("none ticked") << QList<bool>{false, false, false} << qint64(601);
        QTest::newRow("one ticked") << QList<bool>{false, true, false} << qint64(602);
        // With two ticks the list order decides: 603, the later one, pays. With none ticked, the
        // opener's selection 601 is expected.
        QTest::newRow("two ticked") << QList<bool>{true, false, true} << qint64(603);
    }
    void confirmPicksTheLastTickedCard()
    {
        QFETCH(QList<bool>, ticks);
        QList<BankCardModel> array = cards(3);
        for (int i = 0; i < array.size(); ++i)
            array[i].choose = ticks.at(i);
        QPointer<BorrowPaygingDetailView> sheet = openSheet(array, array.at(0));
        QVERIFY(sheet);
        // Submit is tapped on the first page without visiting the card page, so only the ticks set
        // on the models before showing matter.
        QSignalSpy confirmed(sheet.data(), &BorrowPaygingDetailView::BorrowPaygingDetailDidConfirmButton);
        tap(sheet->btn_Submit());
        QCOMPARE(confirmed.size(), 1);
        QTEST(confirmed.constFirst().at(1).value<std::optional<BankCardModel>>()->bankCardId, "paying");
    }

    void addCardRow_data()
    {
        QTest::addColumn<int>("cardCount");
        QTest::addColumn<bool>("asksToAdd");
        QTest::newRow("no card") << 0 << true;
        QTest::newRow("two cards") << 2 << true;
        // With three cards the limit is reached: tapping the add row raises the alert instead of
        // emitting BorrowPaygingAddBankCard.
        QTest::newRow("three cards") << 3 << false;
    }
    void addCardRow()
    {
        QFETCH(int, cardCount);
        QFETCH(bool, asksToAdd);
        QPointer<BorrowPaygingDetailView> sheet = openSheet(cards(cardCount), std::nullopt);
        QVERIFY(sheet);
        QVERIFY(openCardPage(sheet));
        // The "添加新卡" row lines up with the card rows above it.
        if (cardCount > 0)
            QVERIFY(CardRows::lineUp(sheet->tableView(), u"添加新卡"_s, 0));
        QSignalSpy add(sheet.data(), &BorrowPaygingDetailView::BorrowPaygingAddBankCard);
        // The add row always sits right after the cards, at row index cardCount (row 0 when there
        // is no card).
        tapCell(sheet->tableView(), 0, cardCount);
        QCOMPARE(add.size(), asksToAdd ? 1 : 0);
        if (asksToAdd) {
            QVERIFY(!UiProbe::visibleAlert());
            return;
        }
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"提醒"_s);
        QCOMPARE(UiProbe::alertMessage(), u"最多只可添加3张银行卡"_s);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        // Once the alert is dismissed, the sheet stays open on the card page.
        QVERIFY(sheet->isOpen() && sheet->isShowingChoicePage());
    }

    // A tap beside the panel goes like "取消": the sheet sinks and is gone.
    void tapBesideOrCancelHides_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::newRow("cancel") << false;
        QTest::newRow("tap beside") << true;
    }
    void tapBesideOrCancelHides()
    {
        QFETCH(bool, beside);
        QPointer<BorrowPaygingDetailView> sheet = openSheet(cards(1), cards(1).at(0));
        QVERIFY(sheet);
        QSignalSpy confirmed(sheet.data(), &BorrowPaygingDetailView::BorrowPaygingDetailDidConfirmButton);
        if (beside)
            QVERIFY(UserMoves::tapAt(sheet->window(), QPoint(sheet->window()->width() / 2, 60)));
        else
            tap(sheet->btn_Cancel());
        // The "tap beside" row taps 60 pixels down the middle of the window, outside the panel.
        // Either way isOpen turns false at once, while the widget is deleted later, which the
        // QPointer shows by going null. Neither way emits the confirm signal.
        QVERIFY(!sheet->isOpen());
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(confirmed.size(), 0);
    }
};

APP_TEST_MAIN(TestRepaymentSheet)
#include "tst_repayment_sheet.moc"
