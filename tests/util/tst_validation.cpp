/*
 * Tests the input validators. Each validator is reached by its name, through a static table of
 * functions. Data rows give a validator name, a text and the expected verdict. The test body looks
 * the name up and calls it. Two helpers build long repeated texts and full-width digit variants. A
 * last test walks the whole table to pin how each validator treats empty text.
 */
#include "support/TestMain.h"
#include "util/ValidationHelp.h"

#include <QTest>

#include <functional>

namespace {

using Check = std::function<bool(const QString &)>;

// The table is built once, on the first call, and then shared. Its keys must match the check
// column exactly; checks() tests this before each call.
const QHash<QString, Check> &checks()
{
    static const QHash<QString, Check> all = {
        {QStringLiteral("isTelNumber"), &ValidationHelp::isTelNumber},
        {QStringLiteral("validatePhone"), &ValidationHelp::validatePhone},
        {QStringLiteral("validateIdentityCard"), &ValidationHelp::validateIdentityCard},
        {QStringLiteral("validatePassword"), &ValidationHelp::validatePassword},
        {QStringLiteral("validateNumberPassword"), &ValidationHelp::validateNumberPassword},
        {QStringLiteral("validateASCII"), &ValidationHelp::validateASCII},
        {QStringLiteral("validateIdentityCardName"), &ValidationHelp::validateIdentityCardName},
        {QStringLiteral("validateEmail"), &ValidationHelp::validateEmail},
        {QStringLiteral("validateBankCard"), &ValidationHelp::validateBankCard},
        {QStringLiteral("validateDecimalOrInteger"), &ValidationHelp::validateDecimalOrInteger},
        {QStringLiteral("validateURL"), &ValidationHelp::validateURL},
        {QStringLiteral("isChineseOrEnglish"), &ValidationHelp::isChineseOrEnglish},
    };
    return all;
}

QString rep(QChar c, int n)
{
    // Builds n copies of c, for length boundary rows such as 20 and 21 characters.
    return QString(n, c);
}

// Full-width digits U+FF10..U+FF19.
QString fullWidth(const QString &ascii)
{
    // Maps each ASCII digit to its full-width form and leaves other characters as they are. For
    // example, '3' becomes 0xFF10 + 3, that is U+FF13.
    QString out;
    for (QChar c : ascii)
        out += (c >= u'0' && c <= u'9') ? QChar(0xFF10 + (c.unicode() - u'0')) : c;
    return out;
}

} // namespace

class TestValidation : public QObject
{
    Q_OBJECT
private slots:
    // Rows are grouped by validator. Each group has cases just inside and just outside every
    // limit, plus an empty text.
    void checks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        auto row = [](const char *name, const QString &check, const QString &text, bool valid) {
            QTest::newRow(name) << check << text << valid;
        };
        // Mobile numbers are 11 digits starting 13, 14, 15, 17 or 18. The whole text must match,
        // so a trailing newline or leading space fails.
        const QString tel = QStringLiteral("isTelNumber");
        row("tel 13", tel, QStringLiteral("13800138000"), true);
        row("tel 14", tel, QStringLiteral("14700000000"), true);
        row("tel 15", tel, QStringLiteral("15012345678"), true);
        row("tel 17", tel, QStringLiteral("17012345678"), true);
        row("tel 18", tel, QStringLiteral("18912345678"), true);
        row("tel 12", tel, QStringLiteral("12012345678"), false);
        row("tel 16", tel, QStringLiteral("16012345678"), false);
        row("tel 19", tel, QStringLiteral("19012345678"), false);
        row("tel 10 digits", tel, QStringLiteral("1380013800"), false);
        row("tel 12 digits", tel, QStringLiteral("138001380001"), false);
        row("tel letters", tel, QStringLiteral("1380013800a"), false);
        row("tel trailing newline", tel, QStringLiteral("13800138000\n"), false);
        row("tel leading space", tel, QStringLiteral(" 13800138000"), false);
        row("tel empty", tel, QString(), false);
        // Full-width digits pass after an ASCII "13" prefix, but the next row fails when the
        // prefix itself is full-width.
        row("tel full-width digits", tel, QStringLiteral("13") + fullWidth(QStringLiteral("800138000")), true);
        row("tel full-width prefix", tel, fullWidth(QStringLiteral("13800138000")), false);

        // Landline numbers may have one hyphen after the area code. Two hyphens, or only two
        // digits, fail.
        const QString landline = QStringLiteral("validatePhone");
        row("landline 3-", landline, QStringLiteral("010-12345678"), true);
        row("landline 4", landline, QStringLiteral("075512345678"), true);
        row("landline 2 digits only", landline, QStringLiteral("01"), false);
        row("landline double hyphen", landline, QStringLiteral("010--1234"), false);
        row("landline empty", landline, QString(), false);

        // Identity numbers are 18 characters, and only the last may be x or X. Full-width digits
        // pass here.
        const QString id = QStringLiteral("validateIdentityCard");
        row("id 18 digits", id, QStringLiteral("110101199003071234"), true);
        row("id x", id, QStringLiteral("11010119900307123x"), true);
        row("id X", id, QStringLiteral("11010119900307123X"), true);
        row("id 15 digits", id, QStringLiteral("110101900307123"), false);
        row("id 19 digits", id, QStringLiteral("1101011990030712345"), false);
        row("id x in middle", id, QStringLiteral("1101011990030x1234"), false);
        row("id full-width", id, fullWidth(QStringLiteral("110101199003071234")), true);
        row("id empty", id, QString(), false);

        // Passwords are 6 to 20 characters of any kind except those from U+4E00 to U+9FA5. The
        // neighbours just outside that range, U+4DFF and U+9FA6, pass.
        const QString pw = QStringLiteral("validatePassword");
        row("pw six letters", pw, QStringLiteral("abcdef"), true);
        row("pw spaces symbols", pw, QStringLiteral("a b!@#"), true);
        row("pw 20", pw, rep(u'a', 20), true);
        row("pw 21", pw, rep(u'a', 21), false);
        row("pw 5", pw, rep(u'a', 5), false);
        row("pw U+4E00", pw, QStringLiteral("abcde") + QChar(0x4E00), false);
        row("pw U+9FA5", pw, QStringLiteral("abcde") + QChar(0x9FA5), false);
        row("pw U+9FA6 allowed", pw, QStringLiteral("abcde") + QChar(0x9FA6), true);
        row("pw U+4DFF allowed", pw, QStringLiteral("abcde") + QChar(0x4DFF), true);
        row("pw empty", pw, QString(), false);

        // Exactly six digits, full-width ones included.
        const QString cash = QStringLiteral("validateNumberPassword");
        row("cash 6", cash, QStringLiteral("123456"), true);
        row("cash 5", cash, QStringLiteral("12345"), false);
        row("cash 7", cash, QStringLiteral("1234567"), false);
        row("cash letter", cash, QStringLiteral("12345a"), false);
        row("cash full-width", cash, fullWidth(QStringLiteral("123456")), true);
        row("cash empty", cash, QString(), false);

        // 6 to 30 characters, and any character outside ASCII fails.
        const QString ascii = QStringLiteral("validateASCII");
        row("contact 6", ascii, rep(u'x', 6), true);
        row("contact 30", ascii, rep(u'x', 30), true);
        row("contact 31", ascii, rep(u'x', 31), false);
        row("contact 5", ascii, rep(u'x', 5), false);
        row("contact chinese", ascii, QStringLiteral("abcdef中"), false);
        row("contact empty", ascii, QString(), false);

        // Names are 2 to 10 characters. The rows pass U+9FA3 but fail U+9FA4 and U+9FA5, as well
        // as Latin letters and the middle dot.
        const QString name = QStringLiteral("validateIdentityCardName");
        row("name 2", name, QStringLiteral("张三"), true);
        row("name 10", name, rep(QChar(0x4E00), 10), true);
        row("name 11", name, rep(QChar(0x4E00), 11), false);
        row("name 1", name, QStringLiteral("张"), false);
        row("name U+9FA3", name, QStringLiteral("张") + QChar(0x9FA3), true);
        row("name U+9FA4", name, QStringLiteral("张") + QChar(0x9FA4), false);
        row("name U+9FA5", name, QStringLiteral("张") + QChar(0x9FA5), false);
        row("name latin", name, QStringLiteral("张a"), false);
        row("name middle dot", name, QStringLiteral("张·三"), false);
        row("name empty", name, QString(), false);

        // The rows accept a four-letter top-level part and reject one letter or five letters.
        // Dots, underscores, percent, plus and hyphen pass before the at sign.
        const QString email = QStringLiteral("validateEmail");
        row("email plain", email, QStringLiteral("a.b_c%d+e-f@mail.example.com"), true);
        row("email tld 4", email, QStringLiteral("a@b.info"), true);
        row("email tld 5", email, QStringLiteral("a@b.museum"), false);
        row("email tld 1", email, QStringLiteral("a@b.c"), false);
        row("email no at", email, QStringLiteral("ab.com"), false);
        row("email empty", email, QString(), false);

        // Bank cards are 16 or 19 digits; 17, 18 and the lengths just outside fail. Full-width
        // digits pass.
        const QString card = QStringLiteral("validateBankCard");
        row("card 16", card, rep(u'6', 16), true);
        row("card 19", card, rep(u'6', 19), true);
        row("card 17", card, rep(u'6', 17), false);
        row("card 18", card, rep(u'6', 18), false);
        row("card 15", card, rep(u'6', 15), false);
        row("card 20", card, rep(u'6', 20), false);
        row("card full-width 16", card, fullWidth(rep(u'6', 16)), true);
        row("card empty", card, QString(), false);

        // A lone 0 may take a fraction, but other numbers may not start with 0. A point needs
        // digits on both sides, a sign fails, and, unlike the other digit checks, full-width
        // digits fail.
        const QString dec = QStringLiteral("validateDecimalOrInteger");
        row("dec zero", dec, QStringLiteral("0"), true);
        row("dec zero fraction", dec, QStringLiteral("0.05"), true);
        row("dec whole", dec, QStringLiteral("120"), true);
        row("dec whole fraction", dec, QStringLiteral("12.345"), true);
        row("dec leading zero", dec, QStringLiteral("012"), false);
        row("dec starts with point", dec, QStringLiteral(".5"), false);
        row("dec ends with point", dec, QStringLiteral("5."), false);
        row("dec minus", dec, QStringLiteral("-5"), false);
        row("dec full-width", dec, fullWidth(QStringLiteral("12")), false);
        row("dec empty", dec, QString(), false);

        // http, https and ftp pass, with a host name or an IP and port. Another scheme, no scheme,
        // a seven-letter top-level part or a space in the path fails.
        const QString url = QStringLiteral("validateURL");
        row("url https", url, QStringLiteral("https://pay.example.com/a/b?x=1&y=2"), true);
        row("url ftp", url, QStringLiteral("ftp://files.example.org"), true);
        row("url ip port", url, QStringLiteral("http://192.168.1.10:8080/x"), true);
        row("url two ports", url, QStringLiteral("http://example.com:80:81"), true);
        row("url no scheme", url, QStringLiteral("example.com"), false);
        row("url other scheme", url, QStringLiteral("file://example.com/etc"), false);
        row("url tld 7", url, QStringLiteral("http://example.abcdefg"), false);
        row("url space in path", url, QStringLiteral("http://example.com/a b"), false);
        row("url empty", url, QString(), false);

        // The only validator that accepts empty text. Letters and CJK characters pass, digits and
        // spaces fail. The rows reject U+4E00 and U+9FFF themselves while U+4E01 and U+9FFE pass.
        const QString ce = QStringLiteral("isChineseOrEnglish");
        row("ce empty", ce, QString(), true);
        row("ce letters", ce, QStringLiteral("abcXYZ"), true);
        row("ce chinese", ce, QStringLiteral("中文abc"), true);
        row("ce U+4E00", ce, QString(QChar(0x4E00)), false);
        row("ce U+4E01", ce, QString(QChar(0x4E01)), true);
        row("ce U+9FFE", ce, QString(QChar(0x9FFE)), true);
        row("ce U+9FFF", ce, QString(QChar(0x9FFF)), false);
        row("ce digit", ce, QStringLiteral("abc1"), false);
        row("ce space", ce, QStringLiteral("a b"), false);
    }

    // Every row names its validator. The lookup result is called on the row's text and compared
    // with the expected verdict.
    void checks()
    {
        QFETCH(QString, check);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // QHash::value on a missing name gives an empty std::function, which would throw when
        // called. This check makes a mistyped name fail with that name printed instead.
        QVERIFY2(::checks().contains(check), qPrintable(check));
        QCOMPARE(::checks().value(check)(text), valid);
    }

    // The empty text fails every pattern check and only passes the
    // letters-only test.
    void emptyText()
    {
        // The walk covers every table entry. A validator added later must either fail on empty
        // text or be added to the exception below.
        for (auto it = ::checks().cbegin(); it != ::checks().cend(); ++it) {
            const bool expected = it.key() == u"isChineseOrEnglish";
            QVERIFY2(it.value()(QString()) == expected, qPrintable(it.key()));
        }
    }
};

APP_TEST_MAIN(TestValidation)
#include "tst_validation.moc"
