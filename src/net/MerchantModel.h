#pragma once

#include "net/BaseModel.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A merchant record: the cached record of the session, or the "merchantInfo"
// of a merchant-info answer.
class MerchantModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(double money MEMBER money)
    Q_PROPERTY(qint64 msgCount MEMBER msgCount)
    Q_PROPERTY(QString showPhone READ showPhone)
public:
    qint64 id = 0;
    QString name;
    QString icon;
    QString phone;
    double money = 0; // wallet balance in fen
    qint64 msgCount = 0;

    // The masked phone: first three digits, "****", last four.
    QString showPhone() const { return maskedPhone(phone); }
    // The name and the masked phone as the merchant's own screens show
    // them: unknownText() for one the record does not hold (the session's
    // record leaves out a name or phone it could never read).
    QString shownName() const { return name.trimmed().isEmpty() ? unknownText() : name; }
    QString shownPhone() const { return phone.trimmed().isEmpty() ? unknownText() : showPhone(); }
    static QString unknownText() { return QStringLiteral("--"); }

    // The shop a merchant-info answer describes: its "merchantInfo" record,
    // when that is a record with an id a payment can go to; none for any
    // other answer (a success without "des" may carry anything).
    static std::optional<MerchantModel> shopOfAnswer(const QJsonObject &answer)
    {
        const QJsonValue info = answer.value(QLatin1String("merchantInfo"));
        if (!info.isObject())
            return std::nullopt;
        const auto shop = modelWithDictionary<MerchantModel>(info.toObject());
        if (shop.id <= 0)
            return std::nullopt;
        return shop;
    }
};
