// The personal-data records, the address book (vCard files, the permission,
// the contacts PhoneHelp makes of them) and the personal-data rows.
#include "credit/personal/AddContactPersonCell.h"
#include "credit/personal/ContactPersonCell.h"
#include "credit/personal/DegreeCell.h"
#include "credit/personal/EmailApproveCell.h"
#include "credit/personal/EmailModel.h"
#include "credit/personal/PhoneHelp.h"
#include "credit/personal/RelationModel.h"
#include "credit/personal/StudentModel.h"
#include "credit/personal/UrgencyModel.h"
#include "credit/personal/WorkingModel.h"
#include "platform/AddressBook.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSettings>

#include "platform/SettingsStore.h"
#include <QTemporaryDir>

// Lets PhoneModel be a QTest data column and be fetched with QFETCH in dictionaryForms.
Q_DECLARE_METATYPE(PhoneModel)

using namespace Qt::StringLiterals;

namespace {

// An address book whose permission and people the test decides.
class AddressBookDouble : public AddressBook
{
public:
    // Each test sets status itself. NotDetermined is the default, so asking for access is possible
    // before a test changes it.
    Status status = Status::NotDetermined;
    QList<AddressBookPerson> book;
    int requests = 0;

    Status authorizationStatus() const override { return status; }
    // Counts each request and answers with refusal at once. status is left unchanged, so later
    // checks see whatever the test set.
    void requestAccess(std::function<void(bool)> done) override
    {
        ++requests;
        if (done)
            done(false);
    }
    // People are withheld unless authorized, so PhoneHelp's permission handling shows in the data
    // it gets.
    QList<AddressBookPerson> people() const override { return status == Status::Authorized ? book : QList<AddressBookPerson>(); }
};

// The cell's delegate, counting what it is told.
class RowListener : public QObject, public AddContactPersonCellDelegate, public ContactPersonCellDelegate
{
public:
    // Each delegate call appends a tag and the model's name, so one list records the order of
    // calls across both cells.
    QStringList told;
    void ContactPersonCellDidPhoneClick(QWidget *, const UrgencyModel &m) override { told << u"phone "_s + m.name; }
    void ContactPersonCellDidRelationClick(QWidget *, const UrgencyModel &m) override { told << u"relation "_s + m.name; }
    void AddContactPersonCellDidDeleteClick(AddContactPersonCell *, const UrgencyModel &m) override
    {
        told << u"add delete "_s + m.name;
    }
    void AddContactPersonCellDidConfirmClick(AddContactPersonCell *, const UrgencyModel &m) override
    {
        told << u"confirm "_s + m.name;
    }
    void ContactPersonCellDidDeleteClick(ContactPersonCell *, const UrgencyModel &m) override
    {
        told << u"delete "_s + m.name;
    }
};

// The rows look relations up by number, 1 and 2 here.
const QList<RelationModel> kRelations{
    RelationModel::relationWithDictionary({{u"value"_s, 1}, {u"name"_s, u"父母"_s}, {u"index"_s, 1}}),
    RelationModel::relationWithDictionary({{u"value"_s, 2}, {u"name"_s, u"配偶"_s}, {u"index"_s, 2}}),
};

} // namespace

// One AddressBookDouble lives for the whole run. Tests that need it install it, and cleanup
// uninstalls it.
class TestPersonalData : public QObject
{
    Q_OBJECT

    AddressBookDouble m_book;

private slots:
    void cleanup()
    {
        // Uninstalling the double and clearing the chosen vCard file after every test keeps one
        // test's book from reaching the next.
        AddressBook::install(nullptr);
        VCardAddressBook::setChosenFile({});
    }

    // A vCard file as phones and mail programs write them.
    void vcardReading()
    {
        // The cards cover CRLF and bare LF line ends, a folded line whose continuation starts with
        // a space, a group prefix item1. before TEL, an empty TEL, a version 2.1 name in
        // quoted-printable with a soft line break, escaped ; and , in a 4.0 name, a tel: URI
        // value, a card with only FN, and a stray line outside any card.
        const QByteArray file = "BEGIN:VCARD\r\n"
                                "VERSION:3.0\r\n"
                                "N:张;三;;;\r\n"
                                "FN:张三\r\n"
                                "TEL;TYPE=CELL:+86 138-0013-8000\r\n"
                                "item1.TEL;TYPE=WORK:010 6275\r\n"
                                " 1234\r\n"
                                "TEL:\r\n"
                                "END:VCARD\r\n"
                                "BEGIN:VCARD\r\n"
                                "VERSION:2.1\r\n"
                                "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E6=9D=8E;=E5=9B=9B=\r\n"
                                "=E5=A8=83;;;\r\n"
                                "TEL;CELL:13912345678\r\n"
                                "END:VCARD\r\n"
                                "BEGIN:VCARD\n"
                                "VERSION:4.0\n"
                                "N:O\\;Neil;Pat\\,J;;;\n"
                                "TEL;VALUE=uri:tel:+1-555-0100\n"
                                "END:VCARD\n"
                                "BEGIN:VCARD\nFN:只有全名\nEND:VCARD\n"
                                "stray:line\n";
        const QList<AddressBookPerson> people = VCardReader::parse(file);
        // Four cards give four people, the FN-only card included. The stray line adds none.
        QCOMPARE(people.size(), 4);
        QCOMPARE(people.at(0).lastName, u"张"_s);
        QCOMPARE(people.at(0).firstName, u"三"_s);
        // The fold joins "010 6275" and "1234" into "010 62751234" because the continuation's
        // leading space is removed. The empty TEL stays in place as an empty string.
        QCOMPARE(people.at(0).phones, (QStringList{u"+86 138-0013-8000"_s, u"010 62751234"_s, u""_s}));
        // The quoted-printable name is decoded across its soft line break into the family and
        // given names asserted here.
        QCOMPARE(people.at(1).lastName, u"李"_s);
        QCOMPARE(people.at(1).firstName, u"四娃"_s);
        QCOMPARE(people.at(1).phones, QStringList{u"13912345678"_s});
        // Backslash escapes are undone, so the escaped separators stay inside their fields instead
        // of splitting them.
        QCOMPARE(people.at(2).lastName, u"O;Neil"_s);
        QCOMPARE(people.at(2).firstName, u"Pat,J"_s);
        // The tel: scheme is stripped from the URI value.
        QCOMPARE(people.at(2).phones, QStringList{u"+1-555-0100"_s});
        // FN does not fill the name fields, so the last card has none.
        QVERIFY(people.at(3).firstName.isEmpty() && people.at(3).lastName.isEmpty() && people.at(3).phones.isEmpty());
        QVERIFY(VCardReader::parse("not a card").isEmpty());
    }

    // Every number that has a value, the name first then last, without the
    // permission nothing; asking happens only when nobody has answered.
    void phones()
    {
        AddressBook::install(&m_book);
        // The people are one with four numbers (one of them empty), one with only a last name, one
        // with no name and one with no numbers.
        m_book.book = {{u"三"_s, u"张"_s, {u"138 0013 8000"_s, u""_s, u"(010) 6275-1234"_s, u"13900000000"_s}},
                       {QString(), u"王"_s, {u"13700000000"_s}},
                       {QString(), QString(), {u"13600000000"_s}},
                       {u"无号"_s, u"码"_s, {}}};
        m_book.status = AddressBook::Status::NotDetermined;
        // Without permission getPhones gives no list at all, which is distinct from an empty list.
        QVERIFY(!PhoneHelp::getPhones());
        // Access is asked only while NotDetermined: one request here and none once Denied.
        PhoneHelp::abAuthorizationStatus();
        QCOMPARE(m_book.requests, 1);
        m_book.status = AddressBook::Status::Denied;
        PhoneHelp::abAuthorizationStatus();
        QCOMPARE(m_book.requests, 1);
        QVERIFY(!PhoneHelp::getPhones());

        m_book.status = AddressBook::Status::Authorized;
        const std::optional<QList<PhoneModel>> phones = PhoneHelp::getPhones();
        QVERIFY(phones);
        // Empty numbers and people without numbers are skipped: 3 from the first person, 1 from
        // each of the next two and 0 from the last, 5 in all.
        QCOMPARE(phones->size(), 5);
        // The name is the first name followed by the last, with nothing between, so 三 + 张 gives
        // 三张. A missing part adds nothing.
        QCOMPARE(phones->at(0).name, u"三张"_s);
        // The number keeps its spaces, brackets and dashes as written.
        QCOMPARE(phones->at(1).num, u"(010) 6275-1234"_s);
        QCOMPARE(phones->at(2).name, u"三张"_s);
        QCOMPARE(phones->at(3).name, u"王"_s);
        QCOMPARE(phones->at(4).name, u""_s);
        // The nameless person gets an empty but not null name. dictionaryForms shows that null
        // texts are left out, so this keeps the name key in the JSON.
        QVERIFY(!phones->at(4).name.isNull());
        for (const PhoneModel &phone : *phones)
            QCOMPARE(phone.signType, 0);
        // An empty name still goes to the server as a name.
        QCOMPARE(PhoneModel::dictionaryArray_from_modalArray({phones->at(4)}).at(0).toObject().value(u"name"_s),
                 QJsonValue(u""_s));
    }

    // The Linux book: a chosen vCard file is the permission, read as it is.
    void vcardFileBook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"contacts.vcf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCARD\nN:赵;六;;;\nTEL:18800000000\nEND:VCARD\n");
        file.close();
        VCardAddressBook book;
        // Nothing is read until a file is chosen. The choice alone makes the status Authorized.
        QCOMPARE(book.authorizationStatus(), AddressBook::Status::NotDetermined);
        QVERIFY(book.people().isEmpty());
        VCardAddressBook::setChosenFile(path);
        QCOMPARE(book.authorizationStatus(), AddressBook::Status::Authorized);
        SettingsStore::flush(); // the choice is kept on disk, not only in memory
        QCOMPARE(QSettings().value(u"addressBook/vcardFile"_s).toString(), path);
        // The file is read again on each people() call, as the removal below shows.
        QCOMPARE(book.people().size(), 1);
        QCOMPARE(book.people().at(0).phones, QStringList{u"18800000000"_s});
        const std::optional<QList<PhoneModel>> phones = PhoneHelp::getPhones();
        QVERIFY(phones);
        // With no double installed, getPhones reaches the chosen file too, joining 六 and 赵 as 六赵.
        QCOMPARE(phones->at(0).name, u"六赵"_s);
        // A file gone since reads as an empty book.
        QVERIFY(QFile::remove(path));
        QVERIFY(book.people().isEmpty());
    }

    void dictionaryForms_data()
    {
        // Each row pairs a PhoneModel, built from name, number, signType and then phoneId and
        // relation, with its expected object. Across the rows, phoneId appears only when the
        // number is empty or null and relation only when it is not 0. Null texts drop their keys
        // while empty ones stay.
        QTest::addColumn<PhoneModel>("model");
        QTest::addColumn<QJsonObject>("dict");
        QTest::newRow("from the book") << PhoneModel::initWithName(u"张三"_s, u"13800138000"_s, 0)
                                       << QJsonObject{{u"num"_s, u"13800138000"_s}, {u"name"_s, u"张三"_s}, {u"signType"_s, 0}};
        QTest::newRow("known by its id") << PhoneModel::initWithName(u"李四"_s, u""_s, 1, 7, 2)
                                         << QJsonObject{{u"num"_s, u""_s}, {u"name"_s, u"李四"_s}, {u"signType"_s, 1},
                                                        {u"phoneId"_s, 7}, {u"relation"_s, 2}};
        QTest::newRow("a number never carries its id")
            << PhoneModel::initWithName(u"王五"_s, u"139"_s, 0, 7, 0)
            << QJsonObject{{u"num"_s, u"139"_s}, {u"name"_s, u"王五"_s}, {u"signType"_s, 0}};
        QTest::newRow("missing texts left out") << PhoneModel::initWithName(QString(), QString(), 2, 9, 0)
                                                << QJsonObject{{u"signType"_s, 2}, {u"phoneId"_s, 9}};
    }

    void dictionaryForms()
    {
        QFETCH(PhoneModel, model);
        QFETCH(QJsonObject, dict);
        // Two copies in one array check that every element is converted alike, not just the first.
        const QJsonArray array = PhoneModel::dictionaryArray_from_modalArray({model, model});
        QCOMPARE(array.size(), 2);
        QCOMPARE(array.at(0).toObject(), dict);
        QCOMPARE(array.at(1).toObject(), dict);
    }

    // The records fill from the server's keys, spellings kept; other keys
    // are ignored.
    void records()
    {
        // studentNumber comes as a number and is kept as text, so 181250001 becomes "181250001".
        // The unknown key is ignored.
        const StudentModel student = StudentModel::studentWithDictionary(
            {{u"schoolName"_s, u"南京大学"_s}, {u"institute"_s, u"文学院"_s}, {u"graduateTime"_s, u"2027-06"_s},
             {u"studentNumber"_s, 181250001}, {u"unknown"_s, 1}});
        QCOMPARE(student.schoolName, u"南京大学"_s);
        QCOMPARE(student.institute, u"文学院"_s);
        QCOMPARE(student.graduateTime, u"2027-06"_s);
        QCOMPARE(student.studentNumber, u"181250001"_s);
        const WorkingModel work = WorkingModel::workingWithDictionary(
            {{u"companyName"_s, u"澄禾科技"_s}, {u"companyStreet"_s, u"文三路"_s}, {u"compensation"_s, u"8000"_s}});
        QCOMPARE(work.companyName, u"澄禾科技"_s);
        QCOMPARE(work.companyStreet, u"文三路"_s);
        QCOMPARE(work.compensation, u"8000"_s);
        const EmailModel email = EmailModel::emailWithDictionary(
            {{u"emialId"_s, u"12"_s}, {u"email"_s, u"a@b.cn"_s}, {u"emailStatus"_s, 1}, {u"emailId"_s, 99}});
        // The key emialId fills emialId, with its string "12" turned into the int 12. emailId is a
        // different key and is ignored.
        QCOMPARE(email.emialId, 12);
        QCOMPARE(email.emailStatus, 1);
        // lastItem is not set from the dictionary and stays false.
        QVERIFY(!email.lastItem);
        const UrgencyModel contact = UrgencyModel::urgenceyWithDictionary(
            {{u"num"_s, u"13800138000"_s}, {u"name"_s, u"张三"_s}, {u"phoneId"_s, 5}, {u"relation"_s, 2}});
        QCOMPARE(contact.num, u"13800138000"_s);
        QCOMPARE(contact.phoneId, 5);
        QCOMPARE(contact.relation, 2);
        QCOMPARE(kRelations.at(1).name, u"配偶"_s);
        QCOMPARE(kRelations.at(1).index, 2);
    }

    void emailRow()
    {
        EmailApproveCell cell;
        // Given a size so the layout places the title label.
        cell.resize(375, 50);
        QVERIFY(cell.emailNameLabel()->text().isEmpty());
        cell.setModel(EmailModel::emailWithDictionary({{u"email"_s, u"bill@chenghe.cn"_s}}));
        QCOMPARE(cell.title_Label()->text(), u"账单邮箱"_s);
        QCOMPARE(cell.emailNameLabel()->text(), u"bill@chenghe.cn"_s);
        QVERIFY(cell.iconImageView()->isHidden());
        // The constraint and the label's real x agree, so the layout follows the model at once: 15
        // for an email and 50 for the add row with its icon shown.
        QCOMPARE(cell.lableLeftConstraint(), 15);
        QCOMPARE(cell.title_Label()->x(), 15);
        EmailModel last;
        last.lastItem = true;
        cell.setModel(last);
        QCOMPARE(cell.title_Label()->text(), u"添加邮箱"_s);
        QVERIFY(!cell.iconImageView()->isHidden());
        QCOMPARE(cell.lableLeftConstraint(), 50);
        QCOMPARE(cell.title_Label()->x(), 50);
    }

    void contactRows()
    {
        RowListener listener;
        ContactPersonCell shown;
        shown.setDelegate(&listener);
        // The relation list is set before the model so that relation 2 can be shown by its name.
        shown.setRelationList(kRelations);
        UrgencyModel contact = UrgencyModel::urgenceyWithDictionary(
            {{u"num"_s, u"13800138000"_s}, {u"name"_s, u"张三"_s}, {u"relation"_s, 2}});
        shown.setUrgencyModel(contact);
        // The name line is the name, then the number in brackets.
        QCOMPARE(shown.lbl_Name()->text(), u"张三 (13800138000)"_s);
        QCOMPARE(shown.lbl_Refrence()->text(), u"配偶"_s);
        // Not being edited, the delete, relation and contact-picking buttons are all hidden.
        QVERIFY(shown.btn_Delete()->isHidden());
        QVERIFY(shown.btn_Refrence()->isHidden() && shown.btn_SelectedContactPerson()->isHidden());
        QCOMPARE(shown.deleteImageName(), u"shanchu"_s);

        // The contact becomes edited and first, with no number and a relation 9 that matches none
        // in the list.
        contact.edit = true;
        contact.firstPerson = true;
        contact.num.clear();
        contact.relation = 9;
        shown.setUrgencyModel(contact);
        // Without a number the name line and the relation keep their texts.
        QCOMPARE(shown.lbl_Name()->text(), u"张三 (13800138000)"_s);
        QCOMPARE(shown.lbl_Refrence()->text(), u"配偶"_s);
        // Edit mode shows the delete button, and its image changes from shanchu to edit.
        QVERIFY(!shown.btn_Delete()->isHidden());
        QCOMPARE(shown.deleteImageName(), u"edit"_s);
        // Shown so the clicks reach the buttons. Each click reports the model's name to the
        // delegate.
        shown.show();
        QTest::mouseClick(shown.btn_SelectedContactPerson(), Qt::LeftButton);
        QTest::mouseClick(shown.btn_Refrence(), Qt::LeftButton);
        QTest::mouseClick(shown.btn_Delete(), Qt::LeftButton);

        AddContactPersonCell adding;
        adding.setDelegate(&listener);
        adding.setRelationList(kRelations);
        adding.setUrgencyModel(UrgencyModel::urgenceyWithDictionary(
            {{u"num"_s, u"139"_s}, {u"name"_s, u"李四"_s}, {u"relation"_s, 1}, {u"edit"_s, true}}));
        QCOMPARE(adding.lbl_Name()->text(), u"李四 (139)"_s);
        QCOMPARE(adding.lbl_Refrence()->text(), u"父母"_s);
        adding.show();
        // The clicks go in order to pick, relation, delete and submit. Delete here reaches the
        // adding cell's own delegate method.
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(adding.btn_SelectedContactPerson()),
                                        static_cast<QAbstractButton *>(adding.btn_Refrence()),
                                        static_cast<QAbstractButton *>(adding.btn_Delete()),
                                        static_cast<QAbstractButton *>(adding.btn_Submit())})
            QTest::mouseClick(button, Qt::LeftButton);
        // Seven calls in click order: three from the shown row and four from the adding row.
        QCOMPARE(listener.told, (QStringList{u"phone 张三"_s, u"relation 张三"_s, u"delete 张三"_s, u"phone 李四"_s,
                                             u"relation 李四"_s, u"add delete 李四"_s, u"confirm 李四"_s}));

        // Hidden buttons while not edited; no delegate, no call.
        adding.setDelegate(nullptr);
        // A default model is not being edited, so its buttons are hidden. With no delegate the
        // click adds nothing, and the count stays at 7.
        adding.setUrgencyModel(UrgencyModel{});
        QVERIFY(adding.btn_Refrence()->isHidden());
        QTest::mouseClick(adding.btn_Submit(), Qt::LeftButton);
        QCOMPARE(listener.told.size(), 7);
    }

    void degreeRow()
    {
        DegreeCell cell;
        // Empty before any account is set.
        QVERIFY(cell.accountLabel()->text().isEmpty());
        cell.setTitle(u"学历"_s);
        cell.setAccount(u"本科"_s);
        QCOMPARE(cell.lbl_Title()->text(), u"学历"_s);
        QCOMPARE(cell.accountLabel()->text(), u"本科"_s);
        // Plain text, so an account is shown as written and never read as rich text.
        QCOMPARE(cell.accountLabel()->textFormat(), Qt::PlainText);
    }
};

APP_TEST_MAIN(TestPersonalData)
#include "tst_personaldata.moc"
