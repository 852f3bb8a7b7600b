/*
 * Renders screenshots of the entry controls on a 375x667 window: number pad, password sheet,
 * six-box entry, password field, picker sheet, alert card and drop-down lists. init shows a fresh
 * grey ViewController as the root for every slot and waits until the window is exposed. cleanup
 * drops focus and waits for the on-screen pad to go down, so no pad is left in the next picture.
 * Digits are entered with tapKey on the pad's buttons. AddressRows supplies three columns of place
 * names to the picker sheet.
 */
#include "support/NumberPadTouch.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"

#include "controls/ChoosePickerView.h"
#include "controls/DropDownList.h"
#include "controls/DropViews.h"
#include "controls/HZNAlertController.h"
#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPad.h"
#include "controls/HZNPasswordInputView.h"
#include "controls/PasswordTextField.h"
#include "controls/PickerView.h"
#include "controls/SixBoxPasswordView.h"
#include "ui/BaseLabel.h"
#include "ui/InputManager.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using TestKit::render;

namespace {

// Acts as both data source and delegate for the picker. The component count is the number of
// columns, which is three. Each row is a label taken from ChoosePickerView::showReusingView and
// given that column's text.
class AddressRows : public QObject, public PickerViewDataSource, public PickerViewDelegate
{
public:
    const QList<QStringList> columns{
        {QStringLiteral("北京市"), QStringLiteral("浙江省"), QStringLiteral("广东省"), QStringLiteral("四川省"),
         QStringLiteral("新疆维吾尔自治区")},
        {QStringLiteral("杭州市"), QStringLiteral("宁波市"), QStringLiteral("温州市"), QStringLiteral("绍兴市")},
        {QStringLiteral("西湖区"), QStringLiteral("上城区"), QStringLiteral("拱墅区"), QStringLiteral("滨江区"),
         QStringLiteral("余杭区")}};

    int numberOfComponentsInPickerView(PickerView *) override { return int(columns.size()); }
    int numberOfRowsInComponent(PickerView *, int component) override { return int(columns.at(component).size()); }
    QWidget *viewForRow(PickerView *, int row, int component, QWidget *reusingView) override
    {
        // The cast relies on showReusingView always returning a QLabel.
        auto *label = static_cast<QLabel *>(ChoosePickerView::showReusingView(reusingView));
        label->setText(columns.at(component).at(row));
        return label;
    }
};

} // namespace

class EntryScreens : public QObject
{
    Q_OBJECT

    ViewController *m_root = nullptr;

    // Creates a 345x44 field at x 15 and the given y on the current root and shows it. It is
    // deleted along with the root.
    QLineEdit *formField(const QString &placeholder, int y)
    {
        auto *field = new QLineEdit(m_root);
        field->setPlaceholderText(placeholder);
        field->setGeometry(15, y, 345, 44);
        field->show();
        return field;
    }

private slots:
    void init()
    {
        m_root = new ViewController;
        m_root->setAutoFillBackground(true);
        QPalette palette = m_root->palette();
        palette.setColor(QPalette::Window, QColor(0xf5, 0xf5, 0xf9));
        m_root->setPalette(palette);
        UiProbe::showRoot(m_root);
        // Pictures are taken only after the window is on screen, so every slot starts from a
        // painted root.
        QVERIFY(QTest::qWaitForWindowExposed(UiProbe::window()));
    }

    void cleanup()
    {
        // Drop the focus so the pad goes down before the next picture.
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        // Waits until the pad is fully gone, not just until focus is dropped.
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
    }

    void numberPad()
    {
        QLineEdit *amount = formField(QStringLiteral("请输入金额"), 80);
        // The pad has no delegate. Attaching it as the field's input view means focusing the field
        // brings it up.
        HZNNumberPad *pad = HZNNumberPad::numberPadWithDelegate(nullptr);
        InputManager::setInputView(amount, pad);
        amount->setFocus();
        // The pad is 216 high and rises to the bottom of the 667-point window, so its top ends at
        // y 451.
        QTRY_COMPARE(pad->mapTo(UiProbe::window(), QPoint()), QPoint(0, 667 - 216));
        // numberButtons() is indexed by digit, so tapping indices 1, 2, 0 and 5 types "1205".
        for (int d : {1, 2, 0, 5})
            tapKey(pad, pad->numberButtons().at(d));
        QCOMPARE(amount->text(), QStringLiteral("1205"));
        render(QStringLiteral("entry-numberpad"));
        // A key held down shows its highlight.
        const QPointF pos = pad->keyFrame(pad->numberButtons().at(8)).center();
        // The key is pressed but never released, so the picture shows its highlight.
        // pointerCancelled then clears the held key without a release event.
        QMouseEvent press(QEvent::MouseButtonPress, pos, pad->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pad, &press);
        render(QStringLiteral("entry-numberpad-pressed"));
        pad->pointerCancelled();
    }

    void passwordSheet()
    {
        // A QPointer lets the slot watch the sheet delete itself after passwordHide.
        QPointer<HZNPasswordInputView> sheet = new HZNPasswordInputView;
        sheet->passwordShow();
        HZNNumberPad *pad = sheet->passwordView()->numberPad();
        QTRY_COMPARE(pad->mapTo(UiProbe::window(), QPoint()), QPoint(0, 667 - 216));
        for (int d : {3, 1, 4})
            tapKey(pad, pad->numberButtons().at(d));
        // Two digits already dots, the last one still readable.
        QTRY_COMPARE(sheet->passwordView()->passwordArray().at(1)->echoMode(), QLineEdit::Password);
        tapKey(pad, pad->numberButtons().at(1));
        render(QStringLiteral("entry-password-sheet"), {.digitsHidden = false});
        sheet->passwordHide();
        QTRY_VERIFY(sheet.isNull());
    }

    void sixBoxEntry()
    {
        auto *entry = new SixBoxPasswordView(m_root);
        entry->setGeometry(20, 120, 335, 50);
        entry->setBoxColors(Qt::white, QColor(0x33, 0x33, 0x33));
        entry->show();
        // A tap hands the pad the hidden field as its text input, and digits go in only after that
        // has happened.
        entry->tap();
        QTRY_COMPARE(entry->numberPad()->textInput(), entry->hideTextField());
        // The pad is up before the digits go in, so they are still readable.
        QVERIFY(UiProbe::waitForStillness());
        for (int d : {9, 0})
            tapKey(entry->numberPad(), entry->numberPad()->numberButtons().at(d));
        render(QStringLiteral("entry-sixbox"), {.digitsHidden = false});
    }

    void passwordField()
    {
        auto *hidden = new PasswordTextField(m_root);
        hidden->setGeometry(15, 80, 345, 44);
        hidden->setPlaceholderText(QStringLiteral("请输入登录密码"));
        hidden->show();
        auto *typed = new PasswordTextField(m_root);
        typed->setGeometry(15, 140, 345, 44);
        // The same text goes into two fields; only the second has its eye button clicked, which
        // must give it focus and show its clear button.
        typed->setText(QStringLiteral("chenghe2026"));
        typed->show();
        auto *plain = new PasswordTextField(m_root);
        plain->setGeometry(15, 200, 345, 44);
        plain->setText(QStringLiteral("chenghe2026"));
        plain->show();
        QTest::mouseClick(plain->btn_Eye(), Qt::LeftButton);
        QVERIFY(plain->hasFocus());
        QVERIFY(plain->clearButton()->isVisible());
        render(QStringLiteral("entry-password-field"));
    }

    void pickerSheet()
    {
        AddressRows rows;
        QPointer<ChoosePickerView> sheet = new ChoosePickerView;
        sheet->pickerView()->setDataSource(&rows);
        sheet->pickerView()->setDelegate(&rows);
        sheet->setTitle(QStringLiteral("所在地区"));
        // Selects row 1 of the first column (浙江省) without animation before the sheet is shown.
        sheet->pickerView()->selectRow(1, 0, false);
        sheet->show();
        // A bottom offset of 0 means the sheet has slid fully up.
        QTRY_COMPARE(sheet->bottomOffset(), 0);
        render(QStringLiteral("entry-picker-sheet"));
        // Cancelling closes the sheet and deletes it, as the QPointer check confirms.
        sheet->btn_CancelClick();
        QTRY_VERIFY(sheet.isNull());
    }

    void alertWithCustomView()
    {
        auto *content = new QWidget;
        auto *title = new QLabel(QStringLiteral("确认退款"), content);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 20, 315, 30);
        auto *body = new BaseLabel(QStringLiteral("退款金额：¥1,200.00\n退款将原路退回至客户账户"), content);
        body->setAlignment(Qt::AlignCenter);
        body->setGeometry(15, 60, 285, 100);
        // The content is 180 high. The card adds its button bar below the content.
        QPointer<HZNAlertController> alert = new HZNAlertController(content, 180);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消"), [] {}));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确认退款"), [] {}));
        alert->show(nullptr);
        render(QStringLiteral("entry-alert-card"));
        alert->dismiss();
        QTRY_VERIFY(alert.isNull());
    }

    void dropDownLists()
    {
        // The cover starts at y 100 and is 567 high, so it reaches the bottom of the 667 window.
        // An alpha of 77 dims the screen behind it.
        auto *cover = new QWidget(m_root);
        cover->setGeometry(0, 100, 375, 567);
        cover->setAttribute(Qt::WA_StyledBackground);
        cover->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 77);"));
        cover->show();
        auto *left = new LeftDropView(cover);
        left->setLeftItemNames({QStringLiteral("全部"), QStringLiteral("现金红包"), QStringLiteral("免息券")});
        left->show();
        auto *right = new RightDropView(cover);
        right->setRightItems({QStringLiteral("默认排序"), QStringLiteral("金额从高到低"), QStringLiteral("即将过期")});
        right->show();
        render(QStringLiteral("entry-drop-views"));
        // Deleting the cover also deletes both drop views, which are its children, so the lists
        // below start on a clean root.
        delete cover;

        auto *closed = new DropDownList(m_root);
        closed->setGeometry(15, 60, 200, 40);
        closed->setItems({QStringLiteral("7天"), QStringLiteral("14天"), QStringLiteral("30天")});
        closed->setValue(QStringLiteral("7天"));
        closed->show();
        auto *open = new DropDownList(m_root);
        open->setGeometry(15, 140, 200, 40);
        open->setItems({QStringLiteral("日常消费"), QStringLiteral("装修"), QStringLiteral("教育"),
                        QStringLiteral("旅游"), QStringLiteral("其他")});
        open->setValue(QStringLiteral("日常消费"));
        open->show();
        // The click starts the list opening. The height is checked once the animation has stopped:
        // it grows from 40 to 240.
        QTest::mouseClick(open->dropDownButton(), Qt::LeftButton);
        QTRY_VERIFY(!open->isAnimating());
        QCOMPARE(open->height(), 240);
        render(QStringLiteral("entry-drop-down-list"));
    }
};

APP_TEST_MAIN(EntryScreens)
#include "scr_entry.moc"
