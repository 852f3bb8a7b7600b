/*
 * Builds delivery-address records from the server's JSON and turns them back into request fields.
 * An answer's list goes through ListAnswer with a per-entry filter, and each entry is filled
 * through the metaobject of the gadget's properties, with the default flag and the joined area
 * text handled by hand afterwards. Helpers pick the default of a list, write the address for a row
 * and compare two records by their eight address fields.
 */
#include "rewards/addresses/AddressModel.h"

#include "net/ListAnswer.h"
#include "net/RecordId.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {
const QLatin1String kDefaultKey("default");
} // namespace

AddressModel AddressModel::addressWithDictionary(const QJsonObject &dictionary)
{
    AddressModel model;
    model.fillWithDictionary(dictionary);
    return model;
}

std::optional<QList<AddressModel>> AddressModel::addressesOfAnswer(const QJsonObject &answer)
{
    // An address without an id the server numbers it by cannot be chosen,
    // edited or deleted: no row.
    return ListAnswer::records(answer, QLatin1StringView("addressList"),
                               [](const QJsonObject &entry) -> std::optional<AddressModel> {
                                   AddressModel address = addressWithDictionary(entry);
                                   // Entries without a usable id are dropped one by one; the rest
                                   // of the list still comes.
                                   if (!address.hasUsableId())
                                       return std::nullopt;
                                   return address;
                               });
}

std::optional<AddressModel> AddressModel::defaultOf(const QList<AddressModel> &addresses)
{
    // Searching from the end returns at the first hit, which is the last marked address in list
    // order; an empty list, or one without any mark, gives nothing.
    for (auto it = addresses.crbegin(); it != addresses.crend(); ++it) {
        if (it->isDefaultAddress())
            return *it;
    }
    return std::nullopt;
}

void AddressModel::fillWithDictionary(const QJsonObject &dictionary)
{
    fill(this, staticMetaObject, dictionary);
    // The flag changes only when the key is present, so refilling from a dictionary without
    // "default" keeps the earlier flag.
    if (dictionary.contains(kDefaultKey))
        defaultAddress = isDefaultValue(dictionary.value(kDefaultKey));
    // Joined after the fill, so the text follows the province, city and area just copied.
    updateProCityArea();
}

bool AddressModel::hasUsableId() const
{
    return RecordId::isUsable(addressId);
}

bool AddressModel::isDefaultValue(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // isDouble covers every JSON number, so 1 and 1.0 count while 0, 2, null or any text give
    // false.
    return value.isDouble() && value.toDouble() == 1.0;
}

QString AddressModel::proCityArea(const QString &province, const QString &city, const QString &area)
{
    // The two spaces are always there, even around empty parts, which is why isBlank is needed to
    // tell an area made of spaces only.
    return province + QLatin1Char(' ') + city + QLatin1Char(' ') + area;
}

void AddressModel::updateProCityArea()
{
    addressProCityArea = proCityArea(addressProvince, addressCity, addressArea);
}

void AddressModel::insertAddressFields(QJsonObject &params) const
{
    const std::pair<QLatin1String, const QString *> fields[] = {
        {QLatin1String("name"), &name},
        {QLatin1String("phone"), &phone},
        {QLatin1String("addressProvince"), &addressProvince},
        {QLatin1String("addressCity"), &addressCity},
        {QLatin1String("addressArea"), &addressArea},
        {QLatin1String("addressDetail"), &addressDetail},
        {QLatin1String("addressStreet"), &addressStreet},
        {QLatin1String("zipCode"), &zipCode},
    };
    for (const auto &[key, value] : fields) {
        // Only a null QString, one never set, is left out; a set but empty text is still sent as
        // an empty value.
        if (!value->isNull())
            params.insert(key, *value);
    }
}

QString AddressModel::fullAddress() const
{
    // Unlike addressProCityArea there are no separators here, and street comes before detail.
    return addressProvince + addressCity + addressArea + addressStreet + addressDetail;
}

bool AddressModel::hasSameFields(const AddressModel &other) const
{
    // Member pointers let one array name the eight fields that both the comparison and the loop
    // below use.
    const QString AddressModel::*fields[] = {&AddressModel::name,          &AddressModel::phone,
                                             &AddressModel::addressProvince, &AddressModel::addressCity,
                                             &AddressModel::addressArea,   &AddressModel::addressStreet,
                                             &AddressModel::addressDetail, &AddressModel::zipCode};
    // QString's == treats a null and an empty string as equal, which is how a missing field and an
    // empty one count alike.
    return std::all_of(std::begin(fields), std::end(fields),
                       [&](const QString AddressModel::*field) { return this->*field == other.*field; });
}
