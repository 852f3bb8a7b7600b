// The demonstration top-up sheet: its rows and texts, the bank picker that
// remembers the choice, the six boxes that only put the pad down, and the
// ways it goes away.
#include "controls/ChoosePickerView.h"
#include "controls/PickerView.h"
#include "controls/SixBoxPasswordView.h"
#include "money/TopUpPop.h"
#include "support/NumberPadTouch.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/BaseTextField.h"
#include "ui/InputManager.h"
#include "ui/Metrics.h"
#include "ui/SheetHost.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTopUpPop : public QObject
{
    Q_OBJECT

    Window *m_window = nullptr;
    ViewController *m_root = nullptr;

    TopUpPop *openPop()
    {
        auto *pop = new TopUpPop;
        pop->show();
        [&] { QTRY_COMPARE(pop->panel()->y(), 667 - pop->panel()->height()); }();
        return pop;
    }


    ChoosePickerView *openPicker(TopUpPop *pop)
    {
        QTest::mouseClick(pop->btn_SelectBank(), Qt::LeftButton);
        ChoosePickerView *picker = pop->bankPickerView();
        if (picker)
            [&] { QTRY_COMPARE(picker->bottomOffset(), 0); }();
        return picker;
    }

private slots:
    void init()
    {
        m_root = new ViewController;
        m_window = UiProbe::openWindow(m_root);
        QVERIFY(m_window);
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void rowsAndTexts()
    {
        QPointer<TopUpPop> pop = openPop();
        QCOMPARE(pop->parentWidget(), m_window);
        QCOMPARE(pop->geometry(), QRect(0, 0, 375, 667));
        QVERIFY(SheetHost::dimmingView(pop));
        // The amount field is ready for typing; nothing fills the balance.
        QTRY_VERIFY(pop->txt_Money()->hasFocus());
        QCOMPARE(pop->txt_Money()->placeholderText(), u"请输入充值金额"_s);
        QVERIFY(pop->txt_RemainMoney()->text().isEmpty());
        QCOMPARE(pop->btn_SelectBank()->text(), u"请选择银行卡"_s);
        QCOMPARE(pop->bankItems(),
                 (QStringList{u"建设银行 尾号9527"_s, u"农业银行 尾号9527"_s, u"工商银行 尾号9527"_s}));
        QCOMPARE(pop->findChild<QLabel *>(u"lbl_PasswordHint"_s)->text(), u"请输入现金密码"_s);
        QCOMPARE(pop->passwordArray().size(), 6);
        // Every row lies inside the panel, the boxes inside their strip.
        for (QWidget *part : {static_cast<QWidget *>(pop->txt_Money()), static_cast<QWidget *>(pop->txt_RemainMoney()),
                              static_cast<QWidget *>(pop->btn_SelectBank()), pop->passwordViewImage()})
            QVERIFY(pop->panel()->rect().contains(part->geometry()));
        QVERIFY(pop->passwordViewImage()->rect().contains(pop->passwordView()->geometry()));
        QVERIFY(!pop->hideTextField()->isVisible() || pop->hideTextField()->width() <= 1);
    }

    // The picker shows the three rows under its title; the done button puts
    // the chosen row on the bank button, and the next opening starts there.
    void pickerRemembersTheChoice()
    {
        QPointer<TopUpPop> pop = openPop();
        QPointer<ChoosePickerView> picker = openPicker(pop);
        QVERIFY(picker);
        // Over the top-up sheet, editing ended.
        QVERIFY(m_window->children().indexOf(picker) > m_window->children().indexOf(pop));
        QVERIFY(!pop->txt_Money()->hasFocus());
        QCOMPARE(picker->lbl_Title()->text(), u"请选择银行卡"_s);
        PickerView *wheel = picker->pickerView();
        QCOMPARE(wheel->numberOfComponents(), 1);
        QCOMPARE(wheel->numberOfRowsInComponent(0), 3);
        for (int row = 0; row < 3; ++row) {
            auto *label = qobject_cast<QLabel *>(wheel->viewForRow(row, 0));
            QVERIFY(label);
            QCOMPARE(label->text(), pop->bankItems().at(row));
        }
        // Nothing chosen yet: the wheel starts at the first row.
        QCOMPARE(wheel->selectedRowInComponent(0), 0);
        wheel->selectRow(2, 0, false);
        QTest::mouseClick(picker->btn_Done(), Qt::LeftButton);
        QCOMPARE(pop->btn_SelectBank()->text(), u"工商银行 尾号9527"_s);
        QTRY_VERIFY(picker.isNull());
        QVERIFY(pop && pop->isVisible());

        picker = openPicker(pop);
        QVERIFY(picker);
        QTRY_VERIFY(!picker->pickerView()->isSettling());
        QCOMPARE(picker->pickerView()->selectedRowInComponent(0), 2);
        // Cancel keeps the choice.
        picker->pickerView()->selectRow(0, 0, false);
        QTest::mouseClick(picker->btn_Cancel(), Qt::LeftButton);
        QTRY_VERIFY(picker.isNull());
        QCOMPARE(pop->btn_SelectBank()->text(), u"工商银行 尾号9527"_s);
    }

    // The panel rides above the pad; the sixth digit puts the pad down and
    // changes nothing else.
    void sixthDigitOnlyPutsThePadDown()
    {
        QPointer<TopUpPop> pop = openPop();
        pop->txt_Money()->setText(u"100"_s);
        const int resting = pop->panel()->y();
        QTest::mouseClick(pop->passwordView(), Qt::LeftButton);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        HZNNumberPad *pad = pop->passwordView()->numberPad();
        QTRY_COMPARE(pad->textInput(), pop->hideTextField());
        const QRect keyboard = InputManager::instance()->keyboardFrame();
        QCOMPARE(pop->panel()->geometry().bottom() + 1, keyboard.top());
        QVERIFY(pop->passwordViewImage()->styleSheet().contains(u"ff8500"_s));

        typeOnPad(pad, u"12345"_s);
        QVERIFY(InputManager::instance()->isKeyboardVisible());
        typeOnPad(pad, u"6"_s);
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QCOMPARE(pop->panel()->y(), resting);
        QVERIFY(pop->passwordViewImage()->styleSheet().contains(u"cccccc"_s));
        QCOMPARE(pop->passwordView()->password(), u"123456"_s);
        QVERIFY(pop->isVisible());
        QVERIFY(!SheetHost::isHiding(pop));
        QCOMPARE(pop->txt_Money()->text(), u"100"_s);
        QCOMPARE(pop->btn_SelectBank()->text(), u"请选择银行卡"_s);
        // A seventh digit has nowhere to go.
        typeOnPad(pad, u"7"_s);
        QCOMPARE(pop->passwordView()->password(), u"123456"_s);
    }

    // A tap on the dimming above the panel closes the sheet (with the pad, if
    // it is up), so does dismiss(); a tap on the panel does not.
    void dismissal_data()
    {
        QTest::addColumn<bool>("byTap");
        QTest::addColumn<bool>("padUp");
        QTest::newRow("background tap") << true << false;
        QTest::newRow("background tap, pad up") << true << true;
        QTest::newRow("dismiss") << false << false;
    }
    void dismissal()
    {
        QFETCH(bool, byTap);
        QFETCH(bool, padUp);
        QPointer<TopUpPop> pop = openPop();
        if (padUp) {
            pop->tap();
            QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        }
        // The bare panel is not the background.
        const QPoint barePanel(pop->panel()->width() - 5, 3 * Metrics::formRowHeight + 5);
        QVERIFY(UserMoves::tapAt(m_window, pop->panel()->mapTo(m_window, barePanel)));
        QVERIFY(!SheetHost::isHiding(pop));

        if (byTap)
            QVERIFY(UserMoves::tapAt(m_window, QPoint(100, 100)));
        else
            pop->dismiss();
        QVERIFY(SheetHost::isHiding(pop));
        QTRY_VERIFY(pop.isNull());
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
    }

    // The window closes while the password is being typed: the sheet goes
    // with it, and the focus leaving the boxes reaches nothing half torn
    // down (the sanitizer build watches).
    void theWindowGoesWhileThePasswordIsTyped()
    {
        QPointer<TopUpPop> pop = openPop();
        QTest::mouseClick(pop->passwordView(), Qt::LeftButton);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        QTRY_COMPARE(pop->passwordView()->numberPad()->textInput(), pop->hideTextField());
        typeOnPad(pop->passwordView()->numberPad(), u"12"_s);
        delete m_window;
        m_window = nullptr;
        QVERIFY(pop.isNull());
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
    }

    void noWindowNoLeak()
    {
        delete m_window;
        m_window = nullptr;
        QPointer<TopUpPop> pop = new TopUpPop;
        pop->show();
        QTRY_VERIFY(pop.isNull());
    }
};

APP_TEST_MAIN(TestTopUpPop)
#include "tst_topuppop.moc"
