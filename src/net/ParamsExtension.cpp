/*
 * Builds a new parameter object on every call from the session store, adding merchantId and token
 * only when each holds a value, so no request carries an undefined or null one.
 */
#include "net/ParamsExtension.h"

#include "net/UserDataHelp.h"

QJsonObject getParams()
{
    QJsonObject params;
    const QJsonValue merchantId = UserDataHelp::getUserId();
    if (!merchantId.isUndefined() && !merchantId.isNull())
        params.insert(QStringLiteral("merchantId"), merchantId);
    const QJsonValue token = UserDataHelp::value(QStringLiteral("token"));
    if (!token.isUndefined() && !token.isNull())
        params.insert(QStringLiteral("token"), token);
    return params;
}
