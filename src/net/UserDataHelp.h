#pragma once

#include "net/JYWResponse.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

// Signals of the session store for the parts of the app that show it; net/
// has no widgets, so the tab bar listens here for its message badge.
class UserDataEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The message tab's badge: tabIndex 2, or 1 for a sub-merchant (no
    // certification tab); an empty text clears the badge.
    void messageBadgeChanged(int tabIndex, const QString &text);
};

// The signed-in session, kept only in the user defaults (platform/SettingsStore:
// in memory, written to the file off the GUI thread) and read there each
// time. Values are stored as JSON text, so a numeric merchantId
// comes back as a number after a restart; the file is readable by the user only.
class UserDataHelp
{
public:
    static UserDataEvents *events();

    // Session keys.
    static bool isLogin();
    static void loginout();
    static QJsonValue getUserId();     // number or text as the server sent it; undefined when absent
    static QString getToken();         // null text when absent
    static QJsonObject getMerchantInfo();
    static bool hasMerchantInfo();
    static QString getMerchantImageUrl();
    static QString getMerchantImage() { return getMerchantImageUrl(); }
    // The phone the record last gave (the sign-in form fills it in).
    static QString getUserPhone();
    // The phone the merchant signed in with, as typed and accepted: the name
    // the gesture lock is filed under in the keychain. No merchant record
    // changes it, and sign-out keeps it (the lock outlives a sign-out).
    static QString getSignedInPhone();
    static bool isSubMerchant();
    static QString getCustomerServicePhone();
    static int getSecurityGestureCount();
    static void setSecurityGesture(int count);
    static void setSecurityGestureCount(int count) { setSecurityGesture(count); }

    // Writers from server answers.
    // signedInPhone: the phone the merchant signed in with, kept as the
    // gesture lock's name, and as the kept phone when the answer's record
    // gives none that can be read.
    static void saveUserData(const JYWResponse &response, const QString &signedInPhone = QString());
    static void updateUserInfo(const JYWResponse &response);
    static void setupMsg(const JYWResponse &response);
    static void saveCustomerServicePhone();

    // The badge text for a message count: none below 1, the number up to
    // three digits, "..." from 1000 on.
    static QString badgeText(qint64 count);

    // Raw access to one stored value (undefined when absent); writing an
    // undefined or null value removes the key.
    static QJsonValue value(const QString &key);
    static void setValue(const QString &key, const QJsonValue &value);
};
