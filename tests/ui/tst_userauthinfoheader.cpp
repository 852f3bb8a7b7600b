// The certification-state header: icon and red reason for a failed review,
// an empty strip otherwise, and its height on narrow and phone screens.
#include "support/TestMain.h"
#include "ui/ColorHelp.h"
#include "ui/UserAuthInfoHeaderView.h"

#include <QLabel>
#include <QtTest>

using namespace Qt::StringLiterals;

// Builds the header for each state, reason and screen width, then checks its size, the icon and
// reason labels found by object name, and their positions.
class TestUserAuthInfoHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void header_data()
    {
        QTest::addColumn<qint64>("state");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("icon");
        // A failed state, 2, shows the icon and a reason; with no reason, a fixed prompt stands
        // in. At 320 wide a failed header is 60 high and at 375 wide it is 50, while other states
        // stay 50.
        QTest::newRow("failed without reason, 320 wide") << qint64(2) << QString() << 320 << 60
                                                         << u"请重新填写认证资料"_s << true;
        QTest::newRow("failed with reason, 375 wide") << qint64(2) << u"身份证照片模糊，请重新上传"_s << 375 << 50
                                                      << u"身份证照片模糊，请重新上传"_s << true;
        // A certified state ignores the reason it is given: the label stays empty and no icon is
        // shown.
        QTest::newRow("certified") << qint64(3) << u"不显示"_s << 320 << 50 << QString() << false;
        QTest::newRow("not submitted") << qint64(0) << QString() << 375 << 50 << QString() << false;
    }
    void header()
    {
        QFETCH(qint64, state);
        QFETCH(QString, reason);
        QFETCH(int, screenWidth);
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(bool, icon);

        // The returned widget has no parent here, so unique_ptr owns and deletes it.
        std::unique_ptr<QWidget> view(UserAuthInfoHeaderView::viewWithUserAuthInfoAuthType(state, reason, screenWidth));
        QCOMPARE(view->height(), height);
        QCOMPARE(view->width(), screenWidth);
        // The children are found by object name, so renaming img_State or lbl_Reason breaks these
        // checks.
        auto *image = view->findChild<QLabel *>(u"img_State"_s);
        auto *label = view->findChild<QLabel *>(u"lbl_Reason"_s);
        QVERIFY(image && label);
        QCOMPARE(label->text(), text);
        // Plain text format means a reason containing markup is shown as typed.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(!image->pixmap().isNull(), icon);
        QCOMPARE(image->x(), 15);
        if (icon) {
            QCOMPARE(image->y(), (height - image->height()) / 2);
            QVERIFY(image->width() > 0);
            // The icon sits 15 in from the left with a 5 gap after it, and the label ends 15 from
            // the right edge. For example, at 375 wide with a 20-wide icon, the label starts at 40
            // and is 320 wide.
            QCOMPARE(label->x(), 15 + image->width() + 5);
            QCOMPARE(label->palette().color(QPalette::WindowText), ColorHelp::getColor(u"ff4444"_s));
            QVERIFY(label->wordWrap());
        }
        QCOMPARE(label->x() + label->width(), screenWidth - 15);
        // The label is always as tall as the header, with or without the icon.
        QCOMPARE(label->height(), height);
    }
};

APP_TEST_MAIN(TestUserAuthInfoHeader)
#include "tst_userauthinfoheader.moc"
