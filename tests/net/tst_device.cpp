// The client description of the "jyw-client" header: its exact format, the
// values this machine supplies, missing values, and the model-name table.
#include "net/DeviceHelp.h"
#include "net/VersionHelp.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QUuid>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The expected texts carry U+FFFC, the object replacement character, right after "device=" and
// "sim=", and U+00AD, the soft hyphen, inside the app value. Both are invisible, so they are kept
// as named constants and joined into the strings.
const QString kFFFC(QChar(0xFFFC));
const QString kSoftHyphen(QChar(0x00AD));

} // namespace

// Checks DeviceHelp's header text in three ways: against exact strings built from given parts,
// against a pattern for this machine, and against its identifier-to-name table. It also checks
// that uuid() gives a fresh id on each call.
class TestDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_data()
    {
        QTest::addColumn<QStringList>("parts"); // localized model, vendor id, model name, system, mcc, mnc, app
        QTest::addColumn<QString>("expected");

        // The seven parts go to describe() in column order. The fixed fields come from describe()
        // itself, not from the parts: manufacturer, the empty imei/meid, number and serial, and
        // the source.
        QTest::newRow("every value known")
            << QStringList{u"iPhone"_s, u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s, u"iPhone 6"_s, u"8.1"_s, u"460"_s,
                           u"01"_s, u"1.2.0"_s}
            << u"device="_s + kFFFC + u"manufacturer:Apple, model:iPhone, uuid:6F9619FF-8B86-D011-B42D-00C04FC964FF,imei/meid:;"_s
                   + u"system=iPhone 6/8.1;"_s + u"sim="_s + kFFFC + u"number:, serial:, mcc:460,mnc:01;"_s
                   + u"app=ios-"_s + kSoftHyphen + u"native/1.2.0;"_s + u"source=Appstore;"_s;
        // A null QString for the vendor id, mcc and mnc is written as "(null)". The empty strings
        // of the next row stay empty, so describe() tells null from empty.
        QTest::newRow("no SIM, no vendor id")
            << QStringList{u"debian"_s, QString(), u"Simulator"_s, u"12"_s, QString(), QString(), u"1.0.0"_s}
            << u"device="_s + kFFFC + u"manufacturer:Apple, model:debian, uuid:(null),imei/meid:;"_s
                   + u"system=Simulator/12;"_s + u"sim="_s + kFFFC + u"number:, serial:, mcc:(null),mnc:(null);"_s
                   + u"app=ios-"_s + kSoftHyphen + u"native/1.0.0;"_s + u"source=Appstore;"_s;
        QTest::newRow("empty texts stay empty")
            << QStringList{u""_s, u""_s, u"iPhone8,1"_s, u""_s, u""_s, u""_s, u""_s}
            << u"device="_s + kFFFC + u"manufacturer:Apple, model:, uuid:,imei/meid:;"_s + u"system=iPhone8,1/;"_s
                   + u"sim="_s + kFFFC + u"number:, serial:, mcc:,mnc:;"_s + u"app=ios-"_s + kSoftHyphen
                   + u"native/;"_s + u"source=Appstore;"_s;
    }
    void format()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        // parts must hold seven entries in the order of the column comment, since it is indexed up
        // to 6.
        QCOMPARE(DeviceHelp::describe(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]), expected);
    }

    void thisMachinesDescription()
    {
        const QString device = DeviceHelp::getDevice();
        // A second call must return the identical text, which the comment ties to the text being
        // built only once.
        QCOMPARE(DeviceHelp::getDevice(), device); // built once

        // A desktop has no SIM: both codes are missing values.
        const QString sysVersion = QSysInfo::productVersion() == u"unknown"_s ? u"(null)"_s : QSysInfo::productVersion();
        // Mirrors the "(null)" rule of describe() for a model or system version that QSysInfo
        // reports as "unknown".
        const QString model = QSysInfo::productType() == u"unknown"_s ? u"(null)"_s : QSysInfo::productType();
        // Every machine-specific piece goes through escape(), since versions carry dots and model
        // texts may hold other pattern characters. The uuid may be an uppercase 8-4-4-4-12 hex id
        // or the literal "(null)".
        const QRegularExpression pattern(
            u"^device=\uFFFCmanufacturer:Apple, model:"_s + QRegularExpression::escape(model)
            + u", uuid:([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}|\\(null\\)),imei/meid:;"_s
            + u"system="_s + QRegularExpression::escape(DeviceHelp::deviceString() + u'/' + sysVersion) + u";"_s
            + u"sim=\uFFFCnumber:, serial:, mcc:\\(null\\),mnc:\\(null\\);"_s + u"app=ios-\u00ADnative/"_s
            + QRegularExpression::escape(VersionHelp::getCurrentVersion()) + u";source=Appstore;$"_s);
        const auto match = pattern.match(device);
        QVERIFY2(match.hasMatch(), qPrintable(device));
        // The vendor id stays the same for this machine, and is not its raw machine id.
        QVERIFY(!device.contains(QString::fromLatin1(QSysInfo::machineUniqueId()), Qt::CaseInsensitive)
                || QSysInfo::machineUniqueId().isEmpty());
    }

    void modelNames_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");
        // The last rows show that an identifier missing from the table comes back unchanged, the
        // empty one included, and that two different identifiers can share one name.
        const QList<std::pair<const char16_t *, const char16_t *>> rows = {
            {u"iPhone1,1", u"iPhone 1G"},          {u"iPhone3,3", u"Verizon iPhone 4"},
            {u"iPhone5,2", u"iPhone 5 (GSM+CDMA)"}, {u"iPhone6,1", u"iPhone 5s (GSM)"},
            {u"iPhone7,2", u"iPhone 6"},            {u"iPhone7,1", u"iPhone 6 Plus"},
            {u"iPod5,1", u"iPod Touch 5G"},         {u"iPad1,1", u"iPad"},
            {u"iPad2,1", u"iPad 2 (WiFi)"},         {u"iPad2,4", u"iPad 2 (WiFi)"},
            {u"iPad2,5", u"iPad Mini (WiFi)"},      {u"iPad4,3", u"iPad Air"},
            {u"iPad4,6", u"iPad Mini 2G"},          {u"iPad4,9", u"iPad Mini 3 (China)"},
            {u"iPad5,4", u"iPad Air 2 (Cellular)"}, {u"AppleTV3,2", u"Apple TV 3 (2013)"},
            {u"i386", u"Simulator"},                {u"x86_64", u"Simulator"},
            {u"iPhone8,1", u"iPhone8,1"},           {u"aarch64", u"aarch64"},
            {u"", u""},
        };
        // Each identifier doubles as the row name, so the empty identifier gives a row with an
        // empty name.
        for (const auto &[identifier, name] : rows)
            QTest::newRow(QString::fromUtf16(identifier).toUtf8().constData())
                << QString::fromUtf16(identifier) << QString::fromUtf16(name);
    }
    void modelNames()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, name);
        QCOMPARE(DeviceHelp::modelNameForIdentifier(identifier), name);
    }

    void uuidIsNewEachTime()
    {
        QSet<QString> seen;
        for (int i = 0; i < 20; ++i) {
            const QString id = DeviceHelp::uuid();
            // 36 is the length of a UUID without braces: 32 hex digits and four hyphens. The next
            // comparisons require that it parses and uses uppercase hex.
            QCOMPARE(id.size(), 36);
            QVERIFY(!QUuid::fromString(id).isNull());
            QCOMPARE(id, id.toUpper());
            seen.insert(id);
        }
        // Twenty distinct values from twenty calls show that uuid() is not kept between calls,
        // unlike getDevice().
        QCOMPARE(seen.size(), 20);
    }
};

APP_TEST_MAIN(TestDevice)
#include "tst_device.moc"
