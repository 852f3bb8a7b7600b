#include "credit/personal/PhoneHelp.h"

#include "platform/AddressBook.h"

void PhoneHelp::abAuthorizationStatus()
{
    AddressBook *book = AddressBook::shared();
    if (book->authorizationStatus() == AddressBook::Status::NotDetermined)
        book->requestAccess({});
}

std::optional<QList<PhoneModel>> PhoneHelp::getPhones()
{
    AddressBook *book = AddressBook::shared();
    if (book->authorizationStatus() != AddressBook::Status::Authorized)
        return std::nullopt;
    QList<PhoneModel> phones;
    for (const AddressBookPerson &person : book->people()) {
        QString name = person.firstName + person.lastName;
        // Without either part the name is empty, never missing.
        if (name.isNull())
            name = QStringLiteral("");
        for (const QString &number : person.phones) {
            if (!number.isEmpty())
                phones.append(PhoneModel::initWithName(name, number, 0));
        }
    }
    return phones;
}
