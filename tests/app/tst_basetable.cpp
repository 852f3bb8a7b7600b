#include "TestMain.h"
#include "UiProbe.h"

#include "app/NavigationController.h"
#include "ui/AlertController.h"
#include "ui/BaseTableViewController.h"
#include "ui/BaseViewController.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/InputManager.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// A form of two sections: twenty rows with a text field each, a header with
// a white background of its own, and the advice banner as the last footer.
class FormScreen : public BaseTableViewController
{
public:
    explicit FormScreen(const QString &advice, bool editItem = true)
        : m_editItem(editItem)
    {
        setAdviceTitle(advice);
    }

    QList<QLineEdit *> fields;
    QWidget *header = nullptr;
    QList<int> selected;

protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("表单"));
        if (m_editItem)
            setupEditLeftItem();
        BaseTableViewController::viewDidLoad();
    }
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override { return section == 0 ? 20 : 1; }
    QWidget *cellForRowAtIndexPath(int section, int row) override
    {
        auto *cell = new QWidget;
        if (section == 0) {
            auto *field = new QLineEdit(cell);
            field->setObjectName(QStringLiteral("field_%1").arg(row));
            field->setGeometry(100, 5, 200, 34);
            fields.append(field);
        }
        return cell;
    }
    void didSelectRowAtIndexPath(int section, int row) override { selected.append(section * 100 + row); }
    QWidget *viewForHeaderInSection(int section) override
    {
        if (section != 0)
            return nullptr;
        header = new QWidget;
        header->setObjectName(QStringLiteral("header"));
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, Qt::white);
        header->setPalette(palette);
        return header;
    }
    QWidget *viewForFooterInSection(int section) override
    {
        return section == 1 ? adviceContent() : BaseTableViewController::viewForFooterInSection(section);
    }
    double heightForFooterInSection(int section) override
    {
        return section == 1 ? adviceContentH() : BaseTableViewController::heightForFooterInSection(section);
    }

private:
    bool m_editItem;
};

} // namespace

class BaseTableTest : public QObject
{
    Q_OBJECT

    NavigationController *m_stack = nullptr;

    FormScreen *pushForm(const QString &advice = QStringLiteral("温馨提示：请如实填写"), bool editItem = true)
    {
        auto *root = new ViewController;
        m_stack = new NavigationController(root);
        UiProbe::showRoot(m_stack);
        auto *form = new FormScreen(advice, editItem);
        m_stack->pushViewController(form, false);
        return form;
    }

private slots:
    void cleanup()
    {
        while (auto *alert = AlertController::visibleAlert())
            alert->dismiss();
    }

    void groupedLookAndSectionSpacing()
    {
        FormScreen *form = pushForm();
        TableView *table = form->tableView();
        QCOMPARE(table->viewport()->palette().color(QPalette::Window), QColor(0xf5, 0xf5, 0xf9));
        QList<QFrame *> lines;
        for (QFrame *frame : table->widget()->findChildren<QFrame *>()) {
            if (frame->metaObject() == &QFrame::staticMetaObject)
                lines.append(frame);
        }
        QCOMPARE(lines.size(), 19); // between the twenty rows; none after a single row
        for (QFrame *line : std::as_const(lines)) {
            QCOMPARE(line->height(), 1);
            QCOMPARE(line->palette().color(QPalette::Window), QColor(0xe5, 0xe5, 0xe5));
        }
        // Headers are 10 high, and a header view shows the table's background.
        QVERIFY(form->header);
        QCOMPARE(form->header->height(), 10);
        QVERIFY(!form->header->autoFillBackground());
        QCOMPARE(table->numberOfSections(), 2);
        QCOMPARE(table->numberOfRows(0), 20);
    }

    void adviceBanner_data()
    {
        QTest::addColumn<QString>("advice");
        QTest::addColumn<bool>("taller");
        QTest::newRow("one line") << QStringLiteral("温馨提示：请如实填写") << false;
        QTest::newRow("taller than the banner")
            << QStringLiteral("温馨提示：请如实填写。").repeated(12) << true;
    }

    void adviceBanner()
    {
        QFETCH(QString, advice);
        QFETCH(bool, taller);
        FormScreen *form = pushForm(advice);
        QWidget *banner = form->adviceContent();
        QCOMPARE(form->adviceContent(), banner);
        QCOMPARE(form->adviceContentH(), 50.0);
        QCOMPARE(banner->height(), 50);
        QVERIFY(banner->isVisible());
        auto *label = banner->findChild<QLabel *>(QStringLiteral("adviceLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), advice);
        QCOMPARE(label->font().pixelSize(), 14);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x66, 0x66, 0x66));
        QCOMPARE(label->x(), 15);
        QCOMPARE(label->width(), Window::phoneSize().width() - 30);
        // Centred in the 50-point banner; a taller text starts above it and
        // the banner keeps its height.
        QCOMPARE(label->y(), (50 - label->height()) / 2);
        QCOMPARE(label->height() > 50, taller);
        QCOMPARE(label->y() < 0, taller);

        // A later title does not reach a banner already built.
        form->setAdviceTitle(QStringLiteral("新的提示"));
        form->reloadData();
        QCOMPARE(form->adviceContent(), banner);
        QCOMPARE(label->text(), advice);
    }

    void leaveQuestionOnEveryBackTap()
    {
        FormScreen *form = pushForm();
        // The screen's own never-highlighting item in place of the stack's.
        auto *back = qobject_cast<NoHighlitedButton *>(form->leftBarButtonItem());
        QVERIFY(back);
        QVERIFY(back->isVisible());
        QCOMPARE(back->objectName(), QStringLiteral("backItem"));
        QCOMPARE(back->backgroundImage().toImage(),
                 ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22")).toImage());

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(UiProbe::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("您的资料尚未提交，确定现在离开吗?"));
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("离开")}));
        QTest::mouseClick(UiProbe::visibleAlert()->findChild<QPushButton *>(QStringLiteral("取消")), Qt::LeftButton);
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_stack->topViewController(), form);

        // Nothing was typed: the question is asked all the same.
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(UiProbe::waitForAlert());
        QTest::mouseClick(UiProbe::visibleAlert()->findChild<QPushButton *>(QStringLiteral("离开")), Qt::LeftButton);
        QCOMPARE(m_stack->viewControllers().size(), 1);
        QVERIFY(m_stack->isTransitioning()); // popped with animation
        QTRY_VERIFY(!m_stack->isTransitioning());
    }

    void withoutEditItemTheStackBackPopsAtOnce()
    {
        FormScreen *form = pushForm(QString(), false);
        auto *back = qobject_cast<QPushButton *>(form->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_stack->viewControllers().size(), 1);
    }

    void scrollingHidesTheKeyboardButTappingARowAndTabbingDoNot()
    {
        FormScreen *form = pushForm();
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        TableView *table = form->tableView();
        QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);

        QLineEdit *first = form->fields.constFirst();
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        // Tapping a row (beside its field) selects it and keeps the keyboard.
        QWidget *row = table->cellForRow(0, 1);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(form->selected, QList<int>{1});
        QVERIFY(first->hasFocus());

        // Moving on with the tab key down the form scrolls the next fields
        // into view; the newly focused field keeps its focus.
        const int before = table->verticalScrollBar()->value();
        QLineEdit *last = form->fields.constLast();
        for (int i = 0; i < 40 && !last->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(last->hasFocus());
        QVERIFY(table->verticalScrollBar()->value() > before);

        // The user scrolling the table hides the keyboard.
        const QPoint at(50, 50);
        QWheelEvent wheel(at, table->viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
        QVERIFY(!last->hasFocus());
        QVERIFY(!QApplication::focusWidget() || !form->isAncestorOf(QApplication::focusWidget()));
    }

    // A screen may ask that a tap beside its field end the editing; by
    // default tapping a row keeps it (see above). The field's own tap keeps
    // it either way, and the row is still selected.
    void tapBesideEndsEditingWhenAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("default") << false;
        QTest::newRow("asked") << true;
    }
    void tapBesideEndsEditingWhenAsked()
    {
        QFETCH(bool, asked);
        FormScreen *form = pushForm();
        form->setTapEndsEditing(asked);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit *first = form->fields.constFirst();
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY(first->hasFocus());
        QTest::mouseClick(form->tableView()->cellForRow(0, 1), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(form->selected, QList<int>{1});
        QCOMPARE(first->hasFocus(), !asked);
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY(first->hasFocus());
        QTest::mouseClick(form->header, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(first->hasFocus(), !asked);
    }

    // A screen pushed over one that is being edited shows no keyboard (nor
    // number pad) of the screen below; nor does the screen that comes back.
    void coveredScreenTakesItsKeyboardAlong()
    {
        FormScreen *form = pushForm();
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit *first = form->fields.constFirst();
        auto *pad = new QWidget;
        pad->setFixedHeight(200);
        InputManager::setInputView(first, pad);
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        auto *next = new ViewController;
        m_stack->pushViewController(next, true);
        QVERIFY(!first->hasFocus());
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QVERIFY(UiProbe::waitForStack(m_stack, 3));
        QVERIFY(!first->hasFocus());
        m_stack->popViewControllerAnimated(true);
        QVERIFY(UiProbe::waitForStack(m_stack, 2));
        QVERIFY(!InputManager::instance()->isKeyboardVisible());
    }

    // Screens taken off while one of them still slides in (an answer that
    // sends the customer back at once) leave the screen below in place and
    // in view.
    void popWhileThePushSlides()
    {
        // No slide goes on moving the screen that was taken off.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("animation without target")));
        FormScreen *form = pushForm();
        QVERIFY(UiProbe::waitForStack(m_stack, 2));
        const QPoint home = form->pos();
        QPointer<ViewController> middle = new ViewController;
        m_stack->pushViewController(middle, false);
        QVERIFY(UiProbe::waitForStack(m_stack, 3));
        QPointer<ViewController> next = new ViewController;
        m_stack->pushViewController(next, true);
        QVERIFY(m_stack->isTransitioning());
        m_stack->popToViewController(form, true);
        // Both slides are over once the stack is still: the push's (started
        // first) ended before the pop's.
        QVERIFY(UiProbe::waitForStack(m_stack, 2));
        QTRY_VERIFY(next.isNull() && middle.isNull());
        QVERIFY(form->isVisible());
        QCOMPARE(form->pos(), home);
        QCOMPARE(m_stack->topViewController(), form);
    }

    void plainScreenBackgroundHidesTheKeyboard()
    {
        auto *screen = new BaseViewController;
        auto *field = new QLineEdit(screen);
        field->setGeometry(20, 20, 200, 34);
        auto *stack = new NavigationController(screen);
        UiProbe::showRoot(stack);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        QScrollArea *scroll = screen->scrollView();
        QVERIFY(scroll);
        QCOMPARE(screen->palette().color(QPalette::Window), QColor(0xf5, 0xf5, 0xf9));
        QCOMPARE(scroll->geometry(), window->rect());
        QCOMPARE(scroll->widget()->height(), 2 * screen->height());
        QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(screen->children().indexOf(scroll) < screen->children().indexOf(field), true);

        // A tap on the background hides the keyboard; so does scrolling it.
        for (int way = 0; way < 2; ++way) {
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            const QPoint at(100, 300);
            if (way == 0) {
                QTest::mouseClick(scroll->viewport(), Qt::LeftButton, {}, at);
            } else {
                QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(scroll->viewport(), &wheel);
            }
            QVERIFY2(!field->hasFocus(), way == 0 ? "tap" : "scroll");
        }
    }
};

APP_TEST_MAIN(BaseTableTest)
#include "tst_basetable.moc"
