/*
 * Drives the password sheet through its whole life inside a test window: opening, layout over the
 * number pad, typing on the pad, and each way it can close. init gives each test a fresh root
 * controller holding a second line edit and a window from UiProbe, and cleanup deletes that
 * window, and with it whatever is still parented to it. openSheet attaches a SheetLog as delegate
 * and waits until the pad types into the sheet's hidden field. The tests then compare the log's
 * entries, which record each delegate call in order, to check that hide comes once and comes
 * before confirm.
 */
#include "controls/ChoosePickerView.h"
#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPad.h"
#include "controls/HZNPasswordInputView.h"
#include "controls/JYWCoverView.h"
#include "controls/SixBoxPasswordView.h"
#include "support/NumberPadTouch.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/InputManager.h"
#include "ui/SheetHost.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Records each delegate call as one string, so a test can check order and count with a single
// QStringList comparison.
class SheetLog : public QObject, public HZNPasswordInputDelegate
{
public:
    QStringList entries;
    void HZNPasswordInputDidConfirmButton(HZNPasswordInputView *, const QString &password) override
    {
        entries << QStringLiteral("confirm:") + password;
    }
    void HZNPasswordInputHide(HZNPasswordInputView *) override { entries << QStringLiteral("hide"); }
};

// Collects each box's text in box order; an empty box gives an empty string, so five typed digits
// equal "1,2,3,4,5," split on commas, whose last part is empty.
QStringList boxTexts(SixBoxPasswordView *view)
{
    QStringList texts;
    for (QLineEdit *box : view->passwordArray())
        texts << box->text();
    return texts;
}

} // namespace

class TestPasswordSheet : public QObject
{
    Q_OBJECT

    Window *m_window = nullptr;
    ViewController *m_root = nullptr;
    QLineEdit *m_otherField = nullptr;

    // Creates the sheet with no parent and lets passwordShow place it; sheetLayout finds it
    // parented to the window. It then waits until the pad's text input is the sheet's hidden
    // field, so the caller's typing reaches the sheet.
    HZNPasswordInputView *openSheet(SheetLog *log)
    {
        auto *sheet = new HZNPasswordInputView;
        sheet->setDelegate(log);
        sheet->passwordShow();
        HZNNumberPad *pad = sheet->passwordView()->numberPad();
        // QTRY_COMPARE ends in a plain return on failure, which cannot compile in a function that
        // returns a pointer. The immediately called lambda gives it a void function to return
        // from, so on failure the sheet is still returned and the failure is recorded.
        [&] { QTRY_COMPARE(pad->textInput(), sheet->hideTextField()); }();
        return sheet;
    }

private slots:
    // m_otherField, placed at 20,100, is what later takes the focus away from the pad.
    void init()
    {
        m_root = new ViewController;
        m_otherField = new QLineEdit(m_root);
        m_otherField->setGeometry(20, 100, 200, 30);
        m_window = UiProbe::openWindow(m_root);
        // openWindow gives null when no window could be opened; the test stops here in that case.
        QVERIFY(m_window);
    }

    void cleanup()
    {
        // Deleting the window also deletes the sheets, pickers and covers that were parented to
        // it.
        delete m_window;
        m_window = nullptr;
    }

    void sheetLayout()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        QCOMPARE(sheet->parentWidget(), m_window);
        // The sheet covers the whole 375 by 667 window. In its panel the cancel button ends at the
        // right edge (315 + 60 = 375), and the box view is inset 15 on each side (15 + 345 + 15 =
        // 375).
        QCOMPARE(sheet->geometry(), QRect(0, 0, 375, 667));
        QWidget *panel = sheet->contentView();
        QCOMPARE(panel->size(), QSize(375, 115));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("lbl_Title"))->text(), QStringLiteral("请输入密码"));
        QCOMPARE(panel->findChild<QPushButton *>(QStringLiteral("btn_Cancel"))->geometry(), QRect(315, 0, 60, 50));
        QCOMPARE(sheet->passwordView()->geometry(), QRect(15, 50, 345, 50));
        // Panel on top of the pad, both docked at the bottom of the window.
        HZNNumberPad *pad = sheet->passwordView()->numberPad();
        // The 216-tall pad docks at the bottom, starting at 667 - 216 = 451, and the 115-tall
        // panel sits on it at 451 - 115 = 336. The keyboard frame InputManager reports spans both:
        // 216 + 115 = 331 tall, from 336. QTRY waits because the pad may reach its place only
        // after events are processed.
        QTRY_COMPARE(pad->mapTo(m_window, QPoint()), QPoint(0, 667 - 216));
        QCOMPARE(panel->mapTo(m_window, QPoint()), QPoint(0, 667 - 216 - 115));
        QCOMPARE(InputManager::instance()->keyboardFrame(), QRect(0, 667 - 331, 375, 331));
        // Boxes: (345 - 5) / 6 wide with one-point gaps.
        const QList<QLineEdit *> boxes = sheet->passwordView()->passwordArray();
        QCOMPARE(boxes.size(), 6);
        // QRect::right() is the last pixel inside a box, so a difference of 2 from the next box's
        // x leaves one free pixel. The last box ending at 344 means the row fills the 345-wide
        // view exactly.
        QCOMPARE(boxes.at(1)->x() - boxes.at(0)->geometry().right(), 2);
        QCOMPARE(boxes.at(5)->geometry().right(), 344);
        // Opening and laying out the sheet call neither delegate method.
        QVERIFY(log.entries.isEmpty());
    }

    // Sheets live over the window's whole content: above a presented screen
    // (not under it, where the merchant could never reach the boxes), and
    // above screens presented while they are up.
    void sheetsStayAbovePresentedScreens()
    {
        // A screen is presented before the sheet opens; the sheet must still land on the window,
        // and later in its child list.
        auto *presented = new ViewController;
        m_root->presentViewController(presented, false);
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        // This is the widget's position among the window's children. Qt draws later sibling
        // widgets on top, and raise() moves a widget to the end of this list.
        auto order = [this](QObject *w) { return m_window->children().indexOf(w); };
        QCOMPARE(sheet->parentWidget(), m_window);
        QVERIFY(order(sheet) > order(presented));
        auto *later = new ViewController;
        // Presenting from the presented screen adds a newer child; QTRY waits for the sheet to be
        // raised back above it.
        presented->presentViewController(later, false);
        QTRY_VERIFY(order(sheet) > order(later));
        // SheetHost keeps its sheets in order, with the newest one last.
        QCOMPARE(SheetHost::sheets().constLast(), sheet.data());

        // So do a picker and a cover shown after it, in the order shown.
        auto *picker = new ChoosePickerView;
        picker->show();
        // show() is static and returns the cover, or null when there is no window to show it in
        // (see the next test).
        JYWCoverView *cover = JYWCoverView::show();
        QVERIFY(cover);
        QCOMPARE(picker->parentWidget(), m_window);
        // Each later overlay sits above the earlier ones: first the sheet, then the picker, then
        // the cover.
        QVERIFY(order(cover) > order(picker) && order(picker) > order(sheet));
        JYWCoverView::dismiss();
        picker->hide();
    }

    // With no window there is nowhere to show a sheet: it is deleted rather
    // than left behind (or opened as a window of its own).
    void sheetsWithoutWindowAreDeleted()
    {
        // The window is removed before anything is shown, so no key window exists.
        delete m_window;
        m_window = nullptr;
        QVERIFY(!Window::keyWindow());
        QPointer<HZNPasswordInputView> sheet = new HZNPasswordInputView;
        // The sheet and picker are shown with nowhere to go. Both must delete themselves, which
        // QPointer turns into null, rather than become top-level windows.
        sheet->passwordShow();
        QPointer<ChoosePickerView> picker = new ChoosePickerView;
        picker->show();
        // The cover has no window to attach to, so show returns null.
        QVERIFY(!JYWCoverView::show());
        QTRY_VERIFY(sheet.isNull());
        QTRY_VERIFY(picker.isNull());
        // No cover may have been made as a top-level widget on its own either.
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops)
            QVERIFY(!qobject_cast<JYWCoverView *>(w));
    }

    void sixDigitsCloseThenConfirm()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        HZNNumberPad *pad = sheet->passwordView()->numberPad();
        // Five digits fill five boxes and call nothing.
        typeOnPad(pad, QStringLiteral("12345"));
        QVERIFY(log.entries.isEmpty());
        // The sixth digit closes the sheet. Before typeOnPad returns, the delegate hears hide
        // first and then confirm with all six digits, in that order.
        typeOnPad(pad, QStringLiteral("6"));
        QCOMPARE(log.entries, (QStringList{QStringLiteral("hide"), QStringLiteral("confirm:123456")}));
        // isClosed is set at once while the fade still runs; the object goes away only later.
        QVERIFY(sheet->isClosed());
        // The pad goes down and the sheet fades away and is gone.
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QTRY_VERIFY(sheet.isNull());
        // Neither the fade nor the deletion calls the delegate again.
        QCOMPARE(log.entries.size(), 2);
    }

    void cancelOnlyHides()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        // Two digits are typed, then cancel is clicked. Only hide is reported, never a confirm
        // with the partial "12".
        typeOnPad(sheet->passwordView()->numberPad(), QStringLiteral("12"));
        auto *cancel = sheet->contentView()->findChild<QPushButton *>(QStringLiteral("btn_Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
        QTRY_VERIFY(sheet.isNull());
        // Checked again after deletion, so the teardown adds no second hide.
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
    }

    void keyboardHideItDidNotStart()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        typeOnPad(sheet->passwordView()->numberPad(), QStringLiteral("1"));
        // Something else takes the focus: the pad goes down under the sheet.
        m_otherField->setFocus();
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
        QVERIFY(sheet->isClosed());
        QTRY_VERIFY(sheet.isNull());
        // Later keyboard traffic reaches nothing of the old sheet.
        auto *pad = HZNNumberPad::numberPadWithDelegate(nullptr);
        InputManager::setInputView(m_otherField, pad);
        // Focus leaves the field and comes back, so the field gains focus anew and its input view
        // is shown.
        m_root->setFocus();
        m_otherField->setFocus();
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        m_root->setFocus();
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
    }

    void screenLeavingTellsOnce()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        // The screen under the sheet goes away (the sheet goes with it: the
        // sheet host clears the window's sheets with its root).
        m_window->setRootViewController(new ViewController);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
    }

    void deletedOpenSheetTellsOnce()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        // Deleting an open sheet directly still tells the delegate once, during the delete itself.
        delete sheet.data();
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        // Checked again after the pad has gone down, so hiding the pad adds nothing to the log.
        QCOMPARE(log.entries, QStringList{QStringLiteral("hide")});
    }

    void goneDelegateIsNotCalled()
    {
        auto *log = new SheetLog;
        QPointer<HZNPasswordInputView> sheet = openSheet(log);
        // The delegate is deleted while the sheet is open. Six digits must still close and delete
        // the sheet without calling the deleted log.
        delete log;
        typeOnPad(sheet->passwordView()->numberPad(), QStringLiteral("123456"));
        QVERIFY(sheet->isClosed());
        QTRY_VERIFY(sheet.isNull());
    }

    void boxesShowDigitsThenDots()
    {
        SheetLog log;
        QPointer<HZNPasswordInputView> sheet = openSheet(&log);
        SixBoxPasswordView *entry = sheet->passwordView();
        const QList<QLineEdit *> boxes = entry->passwordArray();
        HZNNumberPad *pad = entry->numberPad();

        // Each new digit first shows plainly and switches to the password echo after a delay. So
        // the fifth box is Normal right after typing and Password later, while earlier boxes are
        // already dots.
        typeOnPad(pad, QStringLiteral("12345"));
        QCOMPARE(boxTexts(entry), QStringLiteral("1,2,3,4,5,").split(u','));
        QCOMPARE(boxes.at(4)->echoMode(), QLineEdit::Normal);
        QTRY_COMPARE(boxes.at(4)->echoMode(), QLineEdit::Password);
        QCOMPARE(boxes.at(0)->echoMode(), QLineEdit::Password);

        // Clear empties the fifth box, which goes back to plain.
        typeOnPad(pad, QStringLiteral("C"));
        // Only the last filled box is cleared; boxes one to four keep their digits.
        QCOMPARE(boxTexts(entry), QStringLiteral("1,2,3,4,,").split(u','));
        QTRY_COMPARE(boxes.at(4)->echoMode(), QLineEdit::Normal);
        // The next digit shows plainly first.
        typeOnPad(pad, QStringLiteral("9"));
        // The refilled fifth box starts plain, like any newly typed digit. No delegate call
        // happens, since only five digits are held.
        QCOMPARE(boxes.at(4)->text(), QStringLiteral("9"));
        QCOMPARE(boxes.at(4)->echoMode(), QLineEdit::Normal);
        QVERIFY(log.entries.isEmpty());
    }
};

APP_TEST_MAIN(TestPasswordSheet)
#include "tst_passwordsheet.moc"
