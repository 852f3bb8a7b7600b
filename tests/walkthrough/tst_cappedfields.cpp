#include "ScreensKit.h"
#include "support/TestMain.h"

#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "app/TabBarController.h"
#include "net/UserDataHelp.h"
#include "rewards/addresses/AddAddressViewController.h"
#include "rewards/addresses/JobCell.h"
#include "rewards/RewardsScreens.h"
#include "security/SecurityScreens.h"
#include "ui/BaseTextField.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// Every capped field of the app takes an edit by the text the edit would
// leave, not by how full it was before: a field at its cap is replaced by
// typing or pasting over a selection, as on any desktop, while a character
// typed at the cap with nothing selected, or a paste that would pass it,
// goes nowhere. Run on the real screens in the shown window, typing and
// pasting with keys.
class TestCappedFields : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // The screen as the root of a stack in the shown window; null when the
    // registry does not make it.
    static ViewController *show(ViewController *screen)
    {
        if (!screen)
            return nullptr;
        UiProbe::showRoot(new NavigationController(screen));
        // A screen that asks the server as it opens holds the keys under
        // its overlay until the answer is in, as for a user.
        if (!UserMoves::waitForNetworkQuiet() || !UiProbe::waitForNoOverlay(5000))
            return nullptr;
        return screen;
    }

    // The capped field named in the table, on its screen.
    static QLineEdit *openField(const QString &where)
    {
        ViewController *screen = nullptr;
        QString name;
        if (where == u"sign-in phone") {
            screen = show(CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kLoginVC));
            name = u"txt_Telephone"_s;
        } else if (where == u"registration code") {
            screen = show(
                CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kRegisterVC));
            name = u"txt_VerificationCode"_s;
        } else if (where == u"cash password") {
            screen = show(CommonHelp::viewControllerWithStoryboardName(SecurityScreens::kInstallmentStoryboard,
                                                                     SecurityScreens::kSetPaymengtPasswordVC));
            name = u"txt_Password1"_s;
        } else if (where == u"postal code") {
            auto *form = qobject_cast<AddAddressViewController *>(
                show(CommonHelp::viewControllerWithClassName(RewardsScreens::kAddAddressViewController)));
            JobCell *cell = form ? form->cell(AddAddressViewController::RowZipCode) : nullptr;
            return cell ? cell->txt_Value() : nullptr;
        }
        return screen ? screen->findChild<QLineEdit *>(name) : nullptr;
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void editOfAFullField_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const struct
        {
            const char16_t *where;
            QString full;
            QString other;
        } fields[] = {
            {u"sign-in phone", u"13800138000"_s, u"13700137000"_s},
            {u"registration code", u"1234"_s, u"5678"_s},
            {u"cash password", u"123456"_s, u"654321"_s},
            {u"postal code", u"518057"_s, u"100022"_s},
        };
        for (const auto &f : fields) {
            const QString where = QString::fromUtf16(f.where);
            QTest::addRow("%s: select all, type", qPrintable(where))
                << where << f.full << u"select all, type"_s << f.other << f.other;
            QTest::addRow("%s: select all, paste", qPrintable(where))
                << where << f.full << u"select all, paste"_s << f.other << f.other;
            QTest::addRow("%s: last one selected, type", qPrintable(where))
                << where << f.full << u"select last, type"_s << u"9"_s << f.full.chopped(1) + u'9';
            // A paste that would leave more than the cap is refused whole,
            // never cut into another text.
            QTest::addRow("%s: last one selected, paste two", qPrintable(where))
                << where << f.full << u"select last, paste"_s << u"99"_s << f.full;
            QTest::addRow("%s: nothing selected, type", qPrintable(where))
                << where << f.full << u"type"_s << u"9"_s << f.full;
            QTest::addRow("%s: nothing selected, paste", qPrintable(where))
                << where << f.full << u"paste"_s << f.other << f.full;
        }
    }

    void editOfAFullField()
    {
        QFETCH(QString, where);
        QFETCH(QString, full);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit *field = openField(where);
        QVERIFY(field);
        field->clear();
        UserMoves::type(field, full);
        QCOMPARE(field->text(), full);

        if (edit.startsWith(u"select all"))
            QTest::keySequence(field, QKeySequence::SelectAll);
        else if (edit.startsWith(u"select last"))
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(field->hasSelectedText(), edit.startsWith(u"select"));
        if (edit.endsWith(u"paste")) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            UserMoves::type(field, typed);
        }
        QCOMPARE(field->text(), shown);
    }

    // The remembered phone replaced by another: the sign-in goes out with
    // the new number and signs that merchant in.
    void signInWithAReplacedPhone()
    {
        TestKit::resetDevice();
        UserDataHelp::setValue(u"userPhone"_s, QJsonValue(u"13800138000"_s));
        ViewController *login =
            show(CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kLoginVC));
        QVERIFY(login);
        auto *phone = login->findChild<QLineEdit *>(u"txt_Telephone"_s);
        QVERIFY(phone);
        QCOMPARE(phone->text(), u"13800138000"_s);
        phone->setFocus();
        QTest::keySequence(phone, QKeySequence::SelectAll);
        UserMoves::type(phone, u"13700137000"_s);
        UserMoves::type(login->findChild<QLineEdit *>(u"txt_Password"_s), u"abc12345"_s);
        UserMoves::tap(login->findChild<QAbstractButton *>(u"btn_Login"_s));

        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"account/login"_s, 1));
        const QList<SandboxRequest> sent = m_sandbox->requestsTo(u"merchant"_s, u"account/login"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json.value(u"phone"_s).toString(), u"13700137000"_s);
        QTRY_VERIFY(qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()));
        QCOMPARE(UserDataHelp::getUserId(), QJsonValue(10088));
    }
};

APP_TEST_MAIN(TestCappedFields)
#include "tst_cappedfields.moc"
