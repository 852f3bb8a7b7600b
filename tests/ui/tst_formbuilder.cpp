// The form builder: fields, rows, the submit button that the required fields
// switch on, caps and footers.
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/FormBuilder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <memory>

// Tests FormBuilder's static helpers one by one, each slot building its widgets fresh and checking
// the names, parents, sizes and flags they come back with. Widgets a row or footer reparents are
// owned by it, so one unique_ptr on the row or footer frees all of them. The slots that type or
// paste first show their widget and wait for it to be exposed, so the simulated key events reach a
// visible, focused field.
class TestFormBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsAndRows()
    {
        BaseTextField *secret = FormBuilder::field(QStringLiteral("txt_Password"), QStringLiteral("请输入密码"), true);
        QCOMPARE(secret->objectName(), QStringLiteral("txt_Password"));
        QCOMPARE(secret->placeholderText(), QStringLiteral("请输入密码"));
        QCOMPARE(secret->echoMode(), QLineEdit::Password);
        QVERIFY(!secret->hasFrame());

        auto *send = new QWidget;
        // The row's name comes from the field's: "txt_Password" plus "Row" gives
        // "txt_PasswordRow", and both the field and the trailing widget become the row's children.
        std::unique_ptr<QWidget> form(FormBuilder::row(QStringLiteral("密码"), secret, send));
        QCOMPARE(form->objectName(), QStringLiteral("txt_PasswordRow"));
        QVERIFY(form->property("keepAcrossReload").toBool());
        QCOMPARE(secret->parentWidget(), form.get());
        QCOMPARE(send->parentWidget(), form.get());
        auto *title = form->findChild<QLabel *>();
        QCOMPARE(title->text(), QStringLiteral("密码"));
        QCOMPARE(title->textFormat(), Qt::PlainText);
        // A plain title is a QLabel 70 wide, while the Cell look below uses a CellLabel 80 wide.
        QCOMPARE(title->width(), 70);

        std::unique_ptr<QWidget> cell(FormBuilder::row(QStringLiteral("身份证号"),
                                                       FormBuilder::field(QStringLiteral("txt_Id"), QString()), nullptr,
                                                       FormBuilder::TitleLook::Cell));
        QVERIFY(cell->findChild<CellLabel *>());
        QCOMPARE(cell->findChild<CellLabel *>()->width(), 80);
    }

    void submitButtonNamesFirst()
    {
        std::unique_ptr<BaseButton> button(FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定")));
        QCOMPARE(button->objectName(), QStringLiteral("btn_Submit"));
        QCOMPARE(button->currentTitle(), QStringLiteral("确定"));
        QCOMPARE(button->height(), 44);
        // Nothing required: it is on.
        QVERIFY(button->isEnabled());
    }

    // The button follows the required fields on every change, however the
    // text arrives; an extra condition must agree too.
    void requiredFieldsSwitchTheButton()
    {
        QWidget form;
        auto *phone = FormBuilder::field(QStringLiteral("txt_Telephone"), QString());
        auto *code = FormBuilder::field(QStringLiteral("txt_Code"), QString());
        phone->setParent(&form);
        code->setParent(&form);
        auto *submit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("下一步"));
        submit->setParent(&form);
        bool agreed = true;
        // Both fields are still empty here, so the button is off at once, before any text changes.
        FormBuilder::requireFields(submit, {phone, code}, [&agreed] { return agreed; });
        QVERIFY(!submit->isEnabled());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        phone->setFocus();
        QTest::keyClicks(phone, QStringLiteral("138"));
        QVERIFY(!submit->isEnabled());
        // Text set in code must switch the button as typed text does; with "138" and "1234" both
        // fields are filled.
        code->setText(QStringLiteral("1234")); // filled by the screen, not typed
        QVERIFY(submit->isEnabled());
        // Backspace leaves "123", which is still not empty, so the button stays on.
        QTest::keyClick(code, Qt::Key_Backspace);
        QVERIFY(submit->isEnabled());
        code->clear();
        QVERIFY(!submit->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("5678"));
        code->setFocus();
        // Pasting "5678" into the cleared field must count as a change too.
        QTest::keySequence(code, QKeySequence::Paste);
        QVERIFY(submit->isEnabled());
        agreed = false;
        // The predicate is only read again when a field changes, so this edit makes the button
        // take in agreed being false.
        phone->setText(QStringLiteral("1380"));
        QVERIFY(!submit->isEnabled());
    }

    void capHoldsForTypingAndPaste()
    {
        QLineEdit field;
        FormBuilder::capField(&field, 4);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setFocus();
        // Only the first four of the six typed characters are kept, and Backspace then shortens
        // "1234" to "123".
        QTest::keyClicks(&field, QStringLiteral("123456"));
        QCOMPARE(field.text(), QStringLiteral("1234"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("123"));
    }

    void footerKeepsItsButton()
    {
        auto *button = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定"));
        std::unique_ptr<QWidget> footer(FormBuilder::buttonFooter(button));
        QCOMPARE(button->parentWidget(), footer.get());
        QVERIFY(footer->property("keepAcrossReload").toBool());
        QWidget owner;
        owner.resize(375, 667);
        bool tapped = false;
        QWidget *small = FormBuilder::smallFooter(&owner, QStringLiteral("btn_Register"), QStringLiteral("免费注册"),
                                                  [&tapped] { tapped = true; });
        FormBuilder::placeFooter(small);
        // QRect's bottom is top plus height minus one, so 666 in a 667-high owner means the footer
        // sits flush with the owner's bottom edge.
        QCOMPARE(small->geometry().bottom(), 666);
        QCOMPARE(small->width(), 375);
        auto *registerButton = small->findChild<QAbstractButton *>(QStringLiteral("btn_Register"));
        QVERIFY(registerButton);
        registerButton->click();
        QVERIFY(tapped);
    }
};

APP_TEST_MAIN(TestFormBuilder)
#include "tst_formbuilder.moc"
