/*
 * Pins down MoneyHelp's money conversions: fen held as qint64 to yuan text, JSON values and typed
 * text back to fen, bounded amount readers, and locale-grouped display. Each case is data-driven.
 * Rows near 2^24, 2^53 and the qint64 limits show that every fen survives, which float or double
 * arithmetic would not guarantee. initTestCase fixes the default locale first, because the
 * separators, the $ sign and the parenthesised negatives in the grouped forms come from it.
 */
#include "support/TestMain.h"
#include "util/MoneyHelp.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    // This runs once before any test; every grouped and currency expectation below assumes US
    // English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void yuanFromFen_data()
    {
        QTest::addColumn<qint64>("fen");
        QTest::addColumn<QString>("yuan");
        QTest::newRow("zero") << qint64(0) << u"0.00"_s;
        QTest::newRow("one fen") << qint64(1) << u"0.01"_s;
        QTest::newRow("19.99") << qint64(1999) << u"19.99"_s;
        QTest::newRow("whole") << qint64(100) << u"1.00"_s;
        // A negative amount under one yuan keeps its minus sign even though its whole part is 0.
        QTest::newRow("negative") << qint64(-5) << u"-0.05"_s;
        // Past 2^24 a single-precision float loses fen; we must not.
        QTest::newRow("2^24 + 1") << qint64(16777217) << u"167772.17"_s;
        // 2^53 + 1 fen cannot be held exactly in a double, yet the last digits must still read 93.
        QTest::newRow("past double precision") << qint64(9007199254740993) << u"90071992547409.93"_s;
        QTest::newRow("max") << std::numeric_limits<qint64>::max() << u"92233720368547758.07"_s;
        // The magnitude of qint64's minimum is one more than its maximum, so it must be formatted
        // without negating it first.
        QTest::newRow("min") << std::numeric_limits<qint64>::min() << u"-92233720368547758.08"_s;
    }

    void yuanFromFen()
    {
        QFETCH(qint64, fen);
        QFETCH(QString, yuan);
        QCOMPARE(MoneyHelp::moneyConvertYuanByFen(fen), yuan);
        // strWithFen is the same text with the yuan sign in front.
        QCOMPARE(MoneyHelp::strWithFen(fen), u"￥"_s + yuan);
    }

    void plainYuanDropsTrailingZeros_data()
    {
        QTest::addColumn<qint64>("fen");
        QTest::addColumn<QString>("plain");
        // Trailing zeros are dropped, and the point too when the amount is whole: 1990 gives 19.9
        // and 2000 gives 20.
        QTest::newRow("two decimals") << qint64(1999) << u"19.99"_s;
        QTest::newRow("one decimal") << qint64(1990) << u"19.9"_s;
        QTest::newRow("whole") << qint64(2000) << u"20"_s;
        QTest::newRow("hundred") << qint64(10000) << u"100"_s;
        QTest::newRow("zero") << qint64(0) << u"0"_s;
        QTest::newRow("a fen") << qint64(1) << u"0.01"_s;
        QTest::newRow("negative") << qint64(-150) << u"-1.5"_s;
        QTest::newRow("past float precision") << qint64(1677721701) << u"16777217.01"_s;
    }
    void plainYuanDropsTrailingZeros()
    {
        QFETCH(qint64, fen);
        QTEST(MoneyHelp::plainYuanByFen(fen), "plain");
    }

    void fenFromValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("fen");
        QTest::newRow("number") << QJsonValue(1999) << true << qint64(1999);
        QTest::newRow("number 2^24+1") << QJsonValue(16777217) << true << qint64(16777217);
        QTest::newRow("text") << QJsonValue(u"1999"_s) << true << qint64(1999);
        QTest::newRow("text with zero fraction") << QJsonValue(u"1999.00"_s) << true << qint64(1999);
        // A number with a fraction is rounded to whole fen: 1999.5 becomes 2000.
        QTest::newRow("number with fraction rounds") << QJsonValue(1999.5) << true << qint64(2000);
        QTest::newRow("negative") << QJsonValue(-250) << true << qint64(-250);
        QTest::newRow("text garbage") << QJsonValue(u"12a"_s) << false << qint64(0);
        QTest::newRow("empty text") << QJsonValue(u""_s) << false << qint64(0);
        QTest::newRow("null") << QJsonValue() << false << qint64(0);
        QTest::newRow("bool") << QJsonValue(true) << false << qint64(0);
        // Twenty digits do not fit in qint64, so no value is returned.
        QTest::newRow("too large") << QJsonValue(u"99999999999999999999"_s) << false << qint64(0);
    }

    void fenFromValue()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, valid);
        QFETCH(qint64, fen);
        const std::optional<qint64> got = MoneyHelp::fenFromValue(value);
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(*got, fen);
        // The JSON overload of moneyConvertYuanByFen shows any invalid value as zero yuan.
        QCOMPARE(MoneyHelp::moneyConvertYuanByFen(value), MoneyHelp::moneyConvertYuanByFen(valid ? fen : 0));
    }

    // The reader of the amounts a customer is shown: exact, never below
    // zero, never past the bound; in fen or in yuan.
    void amountFromValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("yuan");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("fen");
        QTest::newRow("fen") << QJsonValue(1999) << false << true << qint64(1999);
        QTest::newRow("fen, a fraction rounds") << QJsonValue(u"1999.5"_s) << false << true << qint64(2000);
        // In yuan units the value is multiplied by 100, so 5000 yuan is 500000 fen.
        QTest::newRow("yuan") << QJsonValue(5000) << true << true << qint64(500000);
        QTest::newRow("yuan text with a fraction") << QJsonValue(u"1234.5"_s) << true << true << qint64(123450);
        // A third decimal is rounded to whole fen: 0.005 yuan gives 1 fen.
        QTest::newRow("yuan, a third decimal rounds") << QJsonValue(u"0.005"_s) << true << true << qint64(1);
        QTest::newRow("yuan past float precision") << QJsonValue(u"16777217.01"_s) << true << true << qint64(1677721701);
        QTest::newRow("zero") << QJsonValue(0) << true << true << qint64(0);
        QTest::newRow("minus zero") << QJsonValue(u"-0"_s) << true << true << qint64(0);
        // The bound of 1000000000000 yuan equals kMaxAmountFen, which is 10^14 fen. One fen more,
        // in either unit, is rejected.
        QTest::newRow("the bound") << QJsonValue(u"1000000000000"_s) << true << true << MoneyHelp::kMaxAmountFen;
        QTest::newRow("a fen past the bound") << QJsonValue(u"1000000000000.01"_s) << true << false << qint64(0);
        QTest::newRow("fen past the bound") << QJsonValue(u"100000000000001"_s) << false << false << qint64(0);
        // Negative amounts are rejected, but "-0" is accepted as zero.
        QTest::newRow("negative") << QJsonValue(-500) << true << false << qint64(0);
        QTest::newRow("a negative fen") << QJsonValue(u"-0.01"_s) << true << false << qint64(0);
        QTest::newRow("smallest qint64 but one") << QJsonValue(u"-9223372036854775807"_s) << false << false << qint64(0);
        QTest::newRow("largest qint64") << QJsonValue(u"9223372036854775807"_s) << false << false << qint64(0);
        // Very large numbers and exponent notation are rejected rather than clamped.
        QTest::newRow("1e300") << QJsonValue(1e300) << true << false << qint64(0);
        QTest::newRow("an exponent text") << QJsonValue(u"1e+300"_s) << true << false << qint64(0);
        QTest::newRow("letters") << QJsonValue(u"abc"_s) << true << false << qint64(0);
        QTest::newRow("a flag") << QJsonValue(true) << true << false << qint64(0);
        QTest::newRow("null") << QJsonValue() << true << false << qint64(0);
    }

    void amountFromValue()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, yuan);
        QFETCH(bool, valid);
        QFETCH(qint64, fen);
        const std::optional<qint64> got =
            MoneyHelp::amountFromValue(value, yuan ? MoneyHelp::Unit::Yuan : MoneyHelp::Unit::Fen);
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(*got, fen);
    }

    // The same rule for an amount that may be below zero: its size bounded
    // as above, its sign kept.
    void signedAmountFromValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("yuan");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("fen");
        QTest::newRow("yuan") << QJsonValue(5000) << true << true << qint64(500000);
        QTest::newRow("negative yuan") << QJsonValue(-500) << true << true << qint64(-50000);
        QTest::newRow("a negative fen") << QJsonValue(u"-0.01"_s) << true << true << qint64(-1);
        QTest::newRow("a negative text with a fraction") << QJsonValue(u"-1234.5"_s) << true << true << qint64(-123450);
        QTest::newRow("minus zero") << QJsonValue(u"-0"_s) << true << true << qint64(0);
        // The bound is the same below zero: -kMaxAmountFen is allowed, and a fen past it is not.
        QTest::newRow("the bound below zero") << QJsonValue(u"-1000000000000"_s) << true << true
                                              << -MoneyHelp::kMaxAmountFen;
        QTest::newRow("a fen past it") << QJsonValue(u"-1000000000000.01"_s) << true << false << qint64(0);
        QTest::newRow("smallest qint64 but one") << QJsonValue(u"-9223372036854775807"_s) << false << false << qint64(0);
        QTest::newRow("-1e300") << QJsonValue(-1e300) << true << false << qint64(0);
        QTest::newRow("letters") << QJsonValue(u"-abc"_s) << true << false << qint64(0);
        QTest::newRow("null") << QJsonValue() << true << false << qint64(0);
    }

    void signedAmountFromValue()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, yuan);
        QFETCH(bool, valid);
        QFETCH(qint64, fen);
        const std::optional<qint64> got =
            MoneyHelp::signedAmountFromValue(value, yuan ? MoneyHelp::Unit::Yuan : MoneyHelp::Unit::Fen);
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(*got, fen);
    }

    // Only digits are accepted, optionally followed by a point and one or two digits. There is no
    // sign, no bare leading or trailing point and no third decimal.
    void fenFromYuanText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("fen");
        QTest::newRow("whole") << u"12"_s << true << qint64(1200);
        QTest::newRow("one decimal") << u"12.5"_s << true << qint64(1250);
        QTest::newRow("two decimals") << u"0.05"_s << true << qint64(5);
        // 19.99 * 100 in binary floating point is 1998.9999…; parsing
        // through integers gives the fen the user typed.
        QTest::newRow("19.99") << u"19.99"_s << true << qint64(1999);
        // 0.29 × 100 in double is just under 29, another case that integer parsing gets right.
        QTest::newRow("0.29") << u"0.29"_s << true << qint64(29);
        QTest::newRow("large") << u"90071992547409.93"_s << true << qint64(9007199254740993);
        QTest::newRow("three decimals") << u"1.005"_s << false << qint64(0);
        QTest::newRow("negative") << u"-1"_s << false << qint64(0);
        QTest::newRow("plus") << u"+1"_s << false << qint64(0);
        QTest::newRow("point first") << u".5"_s << false << qint64(0);
        QTest::newRow("point last") << u"5."_s << false << qint64(0);
        QTest::newRow("letters") << u"1a"_s << false << qint64(0);
        QTest::newRow("empty") << u""_s << false << qint64(0);
        // 999999999999999999 yuan times 100 is past qint64's maximum of about 9.22 × 10^18, so the
        // text is refused.
        QTest::newRow("overflow") << u"999999999999999999"_s << false << qint64(0);
    }

    void fenFromYuanText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, fen);
        const std::optional<qint64> got = MoneyHelp::fenFromYuanText(text);
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(*got, fen);
    }

    void strWithFloat()
    {
        // Two decimals after the yuan sign, with no grouping: 1234.5 gives 1234.50.
        QCOMPARE(MoneyHelp::strWithFloat(0), u"￥0.00"_s);
        QCOMPARE(MoneyHelp::strWithFloat(1234.5), u"￥1234.50"_s);
    }

    void grouped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("currency");
        // The decimal form groups thousands, keeps at most three decimals and drops trailing
        // zeros. The currency form always has two decimals and the locale's $ sign.
        QTest::newRow("zero") << u"0"_s << u"0"_s << u"$0.00"_s;
        QTest::newRow("yuan from fen") << u"19.99"_s << u"19.99"_s << u"$19.99"_s;
        QTest::newRow("grouping") << u"1234567.50"_s << u"1,234,567.5"_s << u"$1,234,567.50"_s;
        QTest::newRow("three decimals max") << u"1.23456"_s << u"1.235"_s << u"$1.23"_s;
        // 999.9996 rounds up to 1000, and the carry reaches the thousands group.
        QTest::newRow("rounding carries") << u"999.9996"_s << u"1,000"_s << u"$1,000.00"_s;
        QTest::newRow("negative") << u"-1234.5"_s << u"-1,234.5"_s << u"($1,234.50)"_s; // the locale's own negative currency form
        QTest::newRow("exact beyond float") << u"167772.17"_s << u"167,772.17"_s << u"$167,772.17"_s;
        // Text that is not a number is shown as zero in both forms.
        QTest::newRow("not a number") << u"abc"_s << u"0"_s << u"$0.00"_s;
    }

    void grouped()
    {
        QFETCH(QString, text);
        QFETCH(QString, decimal);
        QFETCH(QString, currency);
        QCOMPARE(MoneyHelp::countNumAndChangeformat(text), decimal);
        QCOMPARE(MoneyHelp::numberFormatterCurrencyStyle(text), currency);
    }

    void groupedFromJson()
    {
        QCOMPARE(MoneyHelp::countNumAndChangeformat(QJsonValue(50000)), u"50,000"_s);
        QCOMPARE(MoneyHelp::countNumAndChangeformat(QJsonValue(99.99)), u"99.99"_s);
        QCOMPARE(MoneyHelp::countNumAndChangeformat(QJsonValue(u"8000.5"_s)), u"8,000.5"_s);
        // A null JSON value is shown as 0, like unparsable text.
        QCOMPARE(MoneyHelp::countNumAndChangeformat(QJsonValue()), u"0"_s);
        QCOMPARE(MoneyHelp::numberFormatterCurrencyStyle(QJsonValue(12)), u"$12.00"_s);
    }

    // The bill lists show fen as grouped yuan: both steps together keep fen.
    void fenToGroupedYuan()
    {
        // 123456789 fen becomes 1234567.89 yuan and then 1,234,567.89, with no fen lost between
        // the two steps.
        QCOMPARE(MoneyHelp::countNumAndChangeformat(MoneyHelp::moneyConvertYuanByFen(qint64(123456789))),
                 u"1,234,567.89"_s);
    }

    // A figure a notice names keeps its cents, grouped, whatever its size
    // and sign, every fen exact.
    void groupedWithCents_data()
    {
        QTest::addColumn<qint64>("fen");
        QTest::addColumn<QString>("yuan");
        // Unlike countNumAndChangeformat, this form always keeps two decimals, so whole thousands
        // end in .00.
        QTest::newRow("whole thousands") << qint64(500000) << u"5,000.00"_s;
        QTest::newRow("cents") << qint64(123456789) << u"1,234,567.89"_s;
        QTest::newRow("below a yuan") << qint64(5) << u"0.05"_s;
        QTest::newRow("zero") << qint64(0) << u"0.00"_s;
        QTest::newRow("over the line") << qint64(-50000) << u"-500.00"_s;
        // Even qint64's maximum is grouped with every fen exact.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << u"92,233,720,368,547,758.07"_s;
    }
    void groupedWithCents()
    {
        QFETCH(qint64, fen);
        QFETCH(QString, yuan);
        QCOMPARE(MoneyHelp::groupedYuanWithCentsFromFen(fen), yuan);
    }
};

APP_TEST_MAIN(TestMoney)
#include "tst_money.moc"
