#pragma once

#include "net/JYWNetworkingHelp.h"

#include <QJsonObject>
#include <QMetaType>

// One request of each kind the request class sends, so a test can run the
// same case against every server and method from a data table.
namespace RequestOps {

enum class Op { Execute, Opi, OpiMerchants, PublicPost, Get, Page, Upload };

inline void call(Op op, QObject *context, const QString &path, const QJsonObject &params, ResponseBlock done,
                 ResponseBlock failed = {})
{
    switch (op) {
    case Op::Execute:
        return JYWNetworkingHelp::executeUrl(context, path, params, done, failed);
    case Op::Opi:
        return JYWNetworkingHelp::opiExecuteUrl(context, path, params, done, failed);
    case Op::OpiMerchants:
        return JYWNetworkingHelp::opiMerchantsExecuteUrl(context, path, params, done, failed);
    case Op::PublicPost:
        return JYWNetworkingHelp::executePublicUrl(context, path, params, done, failed);
    case Op::Get:
        return JYWNetworkingHelp::getExecuteUrl(context, path, params, done);
    case Op::Page:
        return JYWNetworkingHelp::getHTMLExecutePublicUrl(context, path, params, done);
    case Op::Upload:
        return JYWNetworkingHelp::uploadUrl(context, path, params, done);
    }
}

} // namespace RequestOps

Q_DECLARE_METATYPE(RequestOps::Op)
