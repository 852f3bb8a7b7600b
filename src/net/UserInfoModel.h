/*
 * Declares a value-type model of the user summary whose Q_PROPERTY list names the keys a
 * dictionary can fill through BaseModel's modelWithDictionary. Most properties map straight onto
 * the public fields below. The phone instead goes through getPhone and setPhone under two key
 * spellings, and showPhone is a read-only view derived from it.
 */
#pragma once

#include "net/BaseModel.h"

#include <QString>

// The signed-in user's summary, a second view of the cached merchant record.
class UserInfoModel : public BaseModel
{
    // Q_GADGET gives the properties meta-object entries while the model stays a plain copyable
    // value, as userInfoWithDictionary returns it.
    Q_GADGET
    Q_PROPERTY(qint64 userId MEMBER userId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 infoVersion MEMBER infoVersion)
    // The servers send the phone as "phone" or "Phone"; both fill Phone.
    Q_PROPERTY(QString Phone READ getPhone WRITE setPhone)
    Q_PROPERTY(QString phone READ getPhone WRITE setPhone)
    Q_PROPERTY(bool survey MEMBER survey)
    Q_PROPERTY(qint64 userLimitStatus MEMBER userLimitStatus)
    Q_PROPERTY(double estimate MEMBER estimate)
    Q_PROPERTY(double officialLimit MEMBER officialLimit)
    Q_PROPERTY(double useableLimit MEMBER useableLimit)
    Q_PROPERTY(qint64 msgCount MEMBER msgCount)
    Q_PROPERTY(qint64 redCount MEMBER redCount)
    Q_PROPERTY(double points MEMBER points)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(qint64 flag MEMBER flag)
    Q_PROPERTY(double address MEMBER address)
    Q_PROPERTY(QString showPhone READ showPhone)
public:
    qint64 userId = 0;
    QString name;
    qint64 infoVersion = 0;
    // Both the "phone" and "Phone" properties write this one field, so when both are set, the
    // value written last is the one kept.
    QString Phone;
    bool survey = false;
    qint64 userLimitStatus = 0;
    double estimate = 0;
    double officialLimit = 0;
    double useableLimit = 0;
    qint64 msgCount = 0;
    qint64 redCount = 0;
    double points = 0; // points balance
    QString email;
    QString image;
    qint64 flag = 0;
    double address = 0;

    static UserInfoModel userInfoWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<UserInfoModel>(dictionary);
    }

    bool isSurvey() const { return survey; }
    QString getPhone() const { return Phone; }
    void setPhone(const QString &phone) { Phone = phone; }
    // showPhone has no WRITE, so no dictionary can set it; it is always recomputed from Phone
    // through maskedPhone.
    QString showPhone() const { return maskedPhone(Phone); }
};
