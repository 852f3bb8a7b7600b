#include "ScreensKit.h"
#include "support/TestMain.h"
#include "support/XChild.h"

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
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace Qt::StringLiterals;

// Every capped field of the app holds one rule, whatever road the text
// takes (keys, the field's menu, a drop, an input method, the X11 selection
// pasted by the middle button): a field below its cap takes an edit whole,
// so a paste into a shorter text goes in as it is; at the cap an edit counts
// by the text it would leave, so a full field is replaced by typing or
// pasting over a selection, as on any desktop, while a character typed with
// nothing selected, or a paste that would pass the cap, goes nowhere. Run on
// the real screens in the shown window.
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

    // The capped fields, each full and with another text as long.
    struct Field
    {
        const char16_t *where;
        QString full;
        QString other;
    };
    static QList<Field> fields()
    {
        return {
            {u"sign-in phone", u"13800138000"_s, u"13700137000"_s},
            {u"registration code", u"1234"_s, u"5678"_s},
            {u"cash password", u"123456"_s, u"654321"_s},
            {u"postal code", u"518057"_s, u"100022"_s},
        };
    }

    // Text entered at the end of the field by one road, the way a user's
    // hand would bring it.
    static void enter(QLineEdit *field, const QString &road, const QString &text)
    {
        const QPoint end(field->width() - 2, field->height() / 2);
        field->setFocus();
        field->end(false);
        if (road == u"paste") {
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(field, QKeySequence::Paste);
        } else if (road == u"menu paste") {
            QGuiApplication::clipboard()->setText(text);
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, end, field->mapToGlobal(end));
            QApplication::sendEvent(field, &menuEvent);
            QMenu *menu = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->objectName() == u"fieldContextMenu" && top->isVisible())
                    menu = qobject_cast<QMenu *>(top);
            }
            QVERIFY(menu);
            QAction *paste = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->objectName() == u"edit-paste"
                    || action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                    paste = action;
            }
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else if (road == u"drop") {
            QMimeData mime;
            mime.setText(text);
            // A drop always follows the drag entering the field.
            QDragEnterEvent enterEvent(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &enterEvent);
            QDropEvent drop(QPointF(end), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
        } else if (road == u"input method") {
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
        } else if (road == u"middle button") {
            QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(field, Qt::MiddleButton, {}, end);
        } else {
            QFAIL(qPrintable(u"no road "_s + road));
        }
    }

    // Rows of one road into each capped field: empty and one short, where
    // the text goes in whole, and full, where it goes nowhere.
    static void addRoadRows(const QStringList &roads)
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const QString &road : roads) {
            for (const Field &f : fields()) {
                const QString where = QString::fromUtf16(f.where);
                const QString twice = f.full + f.other;
                const QString shortOne = f.full.chopped(1);
                const QString two = f.other.left(2);
                QTest::addRow("%s: empty, %s", qPrintable(where), qPrintable(road))
                    << where << road << QString() << twice << twice;
                QTest::addRow("%s: one short, %s", qPrintable(where), qPrintable(road))
                    << where << road << shortOne << two << shortOne + two;
                QTest::addRow("%s: full, %s", qPrintable(where), qPrintable(road))
                    << where << road << f.full << f.other.left(1) << f.full;
            }
        }
    }

    void enterOnARoad()
    {
        QFETCH(QString, where);
        QFETCH(QString, road);
        QFETCH(QString, start);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QLineEdit *field = openField(where);
        QVERIFY(field);
        QVERIFY(QTest::qWaitForWindowExposed(field->window()));
        field->clear();
        UserMoves::type(field, start);
        QCOMPARE(field->text(), start);
        enter(field, road, text);
        QCOMPARE(field->text(), shown);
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
        for (const Field &f : fields()) {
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

    // Every road into a field below its cap takes the text whole; into a
    // full one, nothing.
    void edit_data() { addRoadRows({u"paste"_s, u"menu paste"_s, u"drop"_s, u"input method"_s}); }
    void edit() { enterOnARoad(); }

    // The X11 selection pasted with the middle button, a road of the mouse
    // that no key or menu sees. Where the platform has no selection (the
    // offscreen one), there is nothing to paste; selectionPasteOnX runs it
    // under a virtual X display.
    void selectionPaste_data() { addRoadRows({u"middle button"_s}); }
    void selectionPaste()
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no X11 selection to paste");
        enterOnARoad();
    }

    void selectionPasteOnX()
    {
        if (QGuiApplication::clipboard()->supportsSelection())
            QSKIP("selectionPaste runs here itself");
        XChild x;
        if (const QString missing = x.display(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY2(x.run({u"selectionPaste"_s}), x.said());
        // It ran on X: every row passed, none skipped.
        QVERIFY2(x.output().contains("PASS   : TestCappedFields::selectionPaste(postal code: full, middle button)"),
                 x.said());
        QVERIFY2(!x.output().contains("SKIP"), x.said());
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
