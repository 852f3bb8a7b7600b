#pragma once

#include "net/BaseModel.h"

#include <QString>

// The certification states of the merchant ("auth/getMerchantAuthInfo" or
// "auth/getUserAuthInfo", filled from the whole answer).
class UserAuthInfoModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 percent MEMBER percent)
    Q_PROPERTY(qint64 legalPersonStatus READ getLegalPersonStatus WRITE setLegalPersonStatus)
    Q_PROPERTY(qint64 storeStatus READ getStoreStatus WRITE setStoreStatus)
    Q_PROPERTY(qint64 bankCardNum MEMBER bankCardNum)
    Q_PROPERTY(QString legalNoPassReason MEMBER legalNoPassReason)
    Q_PROPERTY(QString storeNoPassReason MEMBER storeNoPassReason)
public:
    qint64 percent = 0;
    qint64 bankCardNum = 0;
    QString legalNoPassReason;
    QString storeNoPassReason;

    // 2 = failed review; 3 = certified. Never negative: a negative state is stored as 0.
    qint64 getLegalPersonStatus() const { return m_legalPersonStatus; }
    void setLegalPersonStatus(qint64 status) { m_legalPersonStatus = status < 0 ? 0 : status; }
    qint64 getStoreStatus() const { return m_storeStatus; }
    void setStoreStatus(qint64 status) { m_storeStatus = status < 0 ? 0 : status; }

    // Height of the certification-state header above a form: 50, except a
    // failed review (2) on a screen narrower than 375 points, which needs 60
    // for the wrapped reason.
    static int viewHWithUserAuthInfoAuthType(qint64 state, int screenWidth = 375)
    {
        return state == 2 && screenWidth < 375 ? 60 : 50;
    }
    // The text the header shows for a state: the reason of a failed review,
    // or "请重新填写认证资料" when there is none; nothing for other states.
    static QString headerTextWithUserAuthInfoAuthType(qint64 state, const QString &reason)
    {
        if (state != 2)
            return QString();
        return reason.isNull() ? QStringLiteral("请重新填写认证资料") : reason;
    }

private:
    qint64 m_legalPersonStatus = 0;
    qint64 m_storeStatus = 0;
};
