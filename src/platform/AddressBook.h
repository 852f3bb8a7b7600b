#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One person of the address book: the name parts and the telephone numbers
// exactly as stored (formatting characters included).
struct AddressBookPerson
{
    QString firstName;
    QString lastName;
    QStringList phones;
};

// The phone's address book with its permission state. A desktop has no
// system address book: the Linux source reads a vCard file (.vcf, as phones
// and mail programs export contacts) that the user chooses; choosing one is
// the permission. Tests install a double.
class AddressBook
{
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };

    virtual ~AddressBook() = default;

    virtual Status authorizationStatus() const = 0;
    // Asks the user for access; `done` hears whether it was granted. Never
    // waits: the answer comes once the user has answered.
    virtual void requestAccess(std::function<void(bool granted)> done) = 0;
    // Everyone in the book, in its order; nothing without access.
    virtual QList<AddressBookPerson> people() const = 0;

    // The app's address book: the vCard source unless a test installed
    // another (nullptr puts the vCard source back).
    static AddressBook *shared();
    static void install(AddressBook *book);
};

// The Linux address book: the vCard file the user chose, remembered in the
// settings. It is read anew on every people() call, so an exported file that
// was replaced is read as it now is.
class VCardAddressBook : public AddressBook
{
public:
    // Files larger than this are not read (no address book is that large).
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    Status authorizationStatus() const override;
    void requestAccess(std::function<void(bool granted)> done) override;
    QList<AddressBookPerson> people() const override;

    // The chosen file; empty while none was chosen.
    static QString chosenFile();
    static void setChosenFile(const QString &path);
};

// Reads vCard text (versions 2.1, 3.0 and 4.0): each card's name parts (N)
// and telephone numbers (TEL), folded lines, escapes, UTF-8 and
// quoted-printable values included. A card without N has empty name parts.
namespace VCardReader {
QList<AddressBookPerson> parse(const QByteArray &data);
}
