#pragma once

#include "net/BaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One delivery address of the user as the address answers carry it (an entry
// of "addressList", or the top level of a save answer). The device keeps
// none: every screen asks the server again.
class AddressModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QJsonValue addressId MEMBER addressId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString addressProvince MEMBER addressProvince)
    Q_PROPERTY(QString addressCity MEMBER addressCity)
    Q_PROPERTY(QString addressArea MEMBER addressArea)
    Q_PROPERTY(QString addressStreet MEMBER addressStreet)
    Q_PROPERTY(QString addressDetail MEMBER addressDetail)
    Q_PROPERTY(QString zipCode MEMBER zipCode)
    Q_PROPERTY(qint64 version MEMBER version)
public:
    // A record filled from one dictionary of an answer: the keys it names are
    // copied (a JSON null or a key it does not know is passed over), "default"
    // decides the default flag, and the joined area text is built.
    static AddressModel addressWithDictionary(const QJsonObject &dictionary);
    // The addresses of an address-list answer, in the server's order;
    // nothing when its "addressList" is of the wrong type (ListAnswer).
    static std::optional<QList<AddressModel>> addressesOfAnswer(const QJsonObject &answer);
    // The default address of a list: the last one marked so wins.
    static std::optional<AddressModel> defaultOf(const QList<AddressModel> &addresses);

    // The id exactly as the server sent it (a JSON number, sent back as the
    // same number); undefined for an address the server has not seen.
    QJsonValue addressId;
    QString name;
    QString phone;
    QString addressProvince;
    QString addressCity;
    QString addressArea;
    QString addressStreet;
    // The rest of the address: house, building, room.
    QString addressDetail;
    QString zipCode;
    // The server's version of the record; shown nowhere.
    qint64 version = 0;
    // The answer's "default" equals the number 1 (a JSON true counts too; the
    // text "1" does not).
    bool defaultAddress = false;
    // Province, city and district joined by single spaces, a missing part as
    // empty text ("广东省 深圳市 南山区", "北京市  " without city and district).
    QString addressProCityArea;

    bool isDefaultAddress() const { return defaultAddress; }
    bool hasAddressId() const { return !addressId.isUndefined() && !addressId.isNull(); }
    // The id is a positive whole JSON number up to 2^53, as the server
    // numbers its addresses and as a JSON number carries one exactly: only
    // such an id is taken from a save's answer and sent where it decides
    // where a prize ships (a null, a text, a fraction, 0, a negative or a
    // larger number names no address).
    bool hasUsableId() const;

    // Copies the dictionary's keys over this record's values (keys it does
    // not name leave their values as they are), then joins the area again.
    void fillWithDictionary(const QJsonObject &dictionary);
    // Joins province, city and district into addressProCityArea.
    void updateProCityArea();
    static QString proCityArea(const QString &province, const QString &city, const QString &area);
    // A joined area of spaces only names no area at all.
    static bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

    // Whether a "default" value marks the default address.
    static bool isDefaultValue(const QJsonValue &value);

    // The eight address fields of a save request (name, phone, the three
    // area parts, detail, street, postal code) into params; a field the
    // record does not hold is left out.
    void insertAddressFields(QJsonObject &params) const;
    // The address written out for a row: province, city, district, street
    // and detail without separators.
    QString fullAddress() const;
    // The same eight address fields as the other record (a missing field and
    // an empty one count alike); ids, versions and the default flag aside.
    bool hasSameFields(const AddressModel &other) const;
};

Q_DECLARE_METATYPE(AddressModel)
