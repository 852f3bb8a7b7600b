/*
 * Table-driven tests for ShowInfoModel's factories, each of which builds one settings row from a
 * title plus a status, count or name. Each _data function lists the inputs beside the icon name,
 * description, colour and arrow flag expected; the matching test fetches one row at a time and
 * compares those fields. Statuses with no mapping are expected to leave icon, text and colour
 * empty. Callbacks passed in must be stored and run when called, or be absent when none is given.
 */
#include "controls/ShowInfoModel.h"
#include "support/TestMain.h"
#include "ui/ColorHelp.h"

#include <QTest>

class ShowInfoModelTest : public QObject
{
    Q_OBJECT
private slots:
    void personInfoRows_data();
    void personInfoRows();
    void bankRow_data();
    void bankRow();
    void creditCardRows_data();
    void creditCardRows();
    void socialRows_data();
    void socialRows();
    void plainAndFormRows();
};

namespace {
QColor hex(const char *text)
{
    // A null pointer gives a default, invalid QColor instead of parsing.
    return text ? ColorHelp::getColor(QString::fromLatin1(text)) : QColor();
}
} // namespace

void ShowInfoModelTest::personInfoRows_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("arrow");
    // Statuses 2 and 4 map to the same refused row, and only 3 (passed) drops the arrow. The
    // values 7 and −1 yield empty icon, text and colour but keep the arrow.
    QTest::newRow("0 required") << 0 << "empty22" << "必填" << hex("999999") << true;
    QTest::newRow("1 in review") << 1 << "examine22" << "认证审核中" << hex("67748c") << true;
    QTest::newRow("2 refused") << 2 << "fail22" << "认证不通过" << hex("ff4444") << true;
    QTest::newRow("3 passed") << 3 << "pass22" << "认证通过" << hex("33cc33") << false;
    QTest::newRow("4 refused") << 4 << "fail22" << "认证不通过" << hex("ff4444") << true;
    QTest::newRow("7 unknown") << 7 << QString() << QString() << QColor() << true;
    QTest::newRow("-1 unknown") << -1 << QString() << QString() << QColor() << true;
}

void ShowInfoModelTest::personInfoRows()
{
    QFETCH(int, status);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(bool, arrow);
    int runs = 0;
    // The counter shows the block given to the factory is stored on the row and runs once per
    // call.
    const ShowInfoModel row = ShowInfoModel::initwithPersonInfoTitle(QStringLiteral("法人信息"), status, [&runs] { ++runs; });
    QCOMPARE(row.title, QStringLiteral("法人信息"));
    QCOMPARE(row.iconNamed, icon);
    QCOMPARE(row.desc, text);
    QCOMPARE(row.descColor, colour);
    QCOMPARE(row.isArrow(), arrow);
    QVERIFY(row.operationBlock);
    row.operationBlock();
    QCOMPARE(runs, 1);
}

void ShowInfoModelTest::bankRow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("none") << 0 << "empty22" << "未添加" << hex("999999");
    // A count of 0 or below is treated as none; 1 and 3 both count as added.
    QTest::newRow("negative") << -2 << "empty22" << "未添加" << hex("999999");
    QTest::newRow("one") << 1 << "pass22" << "已添加" << hex("33cc33");
    QTest::newRow("three") << 3 << "pass22" << "已添加" << hex("33cc33");
}

void ShowInfoModelTest::bankRow()
{
    QFETCH(int, count);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const ShowInfoModel row = ShowInfoModel::initwithBankTitle(QStringLiteral("银行卡"), count, [] {});
    QCOMPARE(row.iconNamed, icon);
    QCOMPARE(row.desc, text);
    QCOMPARE(row.descColor, colour);
    QVERIFY(row.isArrow());
    QVERIFY(row.operationBlock);
}

void ShowInfoModelTest::creditCardRows_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // Unbound credit cards use 666666, unlike the 999999 of the other empty rows.
    QTest::newRow("unbound") << 0 << "empty22" << "未绑定" << hex("666666");
    QTest::newRow("bound") << 2 << "pass22" << "已绑定" << hex("33cc33");
    // Status 1 has no credit-card mapping here and yields empty fields.
    QTest::newRow("other") << 1 << QString() << QString() << QColor();
}

void ShowInfoModelTest::creditCardRows()
{
    QFETCH(int, status);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const ShowInfoModel row = ShowInfoModel::initwithCreditCardTitle(QStringLiteral("信用卡"), status, {});
    QCOMPARE(row.iconNamed, icon);
    QCOMPARE(row.desc, text);
    QCOMPARE(row.descColor, colour);
    QVERIFY(row.isArrow());
}

void ShowInfoModelTest::socialRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("arrow");
    // When bound, _pass goes in before the name's last two characters: weixin22 → weixin_pass22
    // and 22 → _pass22. The one-letter x becomes x_pass. Status 5 keeps the plain name with no
    // text and no arrow.
    QTest::newRow("unbound") << "weixin22" << 0 << "weixin22" << "未绑定" << true;
    QTest::newRow("bound") << "weixin22" << 2 << "weixin_pass22" << "已绑定" << false;
    QTest::newRow("bound six characters") << "sina22" << 2 << "sina_pass22" << "已绑定" << false;
    QTest::newRow("bound two letters") << "22" << 2 << "_pass22" << "已绑定" << false;
    QTest::newRow("bound one letter") << "x" << 2 << "x_pass" << "已绑定" << false;
    QTest::newRow("other") << "weixin22" << 5 << "weixin22" << QString() << false;
}

void ShowInfoModelTest::socialRows()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(bool, arrow);
    const ShowInfoModel row = ShowInfoModel::initwithSocialTitle(QStringLiteral("微信"), name, status, {});
    QCOMPARE(row.iconNamed, icon);
    QCOMPARE(row.desc, text);
    QCOMPARE(row.isArrow(), arrow);
    // Six characters plus the five of _pass make 11.
    if (status == 2 && name.size() == 6)
        QCOMPARE(row.iconNamed.size(), 11);
}

void ShowInfoModelTest::plainAndFormRows()
{
    int chosen = 0;
    // initWithTitle rows here show an arrow and no description.
    const ShowInfoModel menu = ShowInfoModel::initWithTitle(QStringLiteral("修改密码"), QStringLiteral("lock22"),
                                                            [&chosen] { ++chosen; });
    QCOMPARE(menu.title, QStringLiteral("修改密码"));
    QCOMPARE(menu.iconNamed, QStringLiteral("lock22"));
    QVERIFY(menu.isArrow());
    QVERIFY(menu.desc.isEmpty());
    menu.operationBlock();
    QCOMPARE(chosen, 1);

    const ShowInfoModel bare = ShowInfoModel::initWithTitle(QStringLiteral("关于"), QStringLiteral("about22"));
    QVERIFY(bare.isArrow());
    // With the block omitted, operationBlock is empty, so callers have to test it before calling
    // it.
    QVERIFY(!bare.operationBlock);

    const ShowInfoModel choice = ShowInfoModel::initwithJobTitle(QStringLiteral("所在地区"), QStringLiteral("请选择"),
                                                                 QStringLiteral("浙江省"), true, [&chosen] { ++chosen; });
    QCOMPARE(choice.desc, QStringLiteral("请选择"));
    QCOMPARE(choice.value, QStringLiteral("浙江省"));
    QVERIFY(choice.operationBlock);
    QVERIFY(!choice.operationParamBlock);

    QString typed;
    // With the flag false, the row drops the arrow and stores the parameter block, which receives
    // the typed text, instead of the plain block.
    const ShowInfoModel typing = ShowInfoModel::initwithJobTitle(
        QStringLiteral("收货人"), QStringLiteral("请输入收货人"), QString(), false,
        [&typed](const QVariant &text) { typed = text.toString(); });
    QVERIFY(!typing.isArrow());
    QVERIFY(!typing.operationBlock);
    QVERIFY(typing.operationParamBlock);
    typing.operationParamBlock(QStringLiteral("张三"));
    QCOMPARE(typed, QStringLiteral("张三"));
}

APP_TEST_MAIN(ShowInfoModelTest)
#include "tst_showinfomodel.moc"
