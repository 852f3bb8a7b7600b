/*
 * Turns the entries of a voucher-list answer into RedPacketModel values and renders their fields
 * as display texts. redPacketsOfAnswer hands each entry of "reds" to redPacketWithDictionary. That
 * function fills the properties, reads redTypes, and recomputes overdue and content. The text
 * getters only read the m_hasOverdue and m_moneyFen state set while building.
 */
#include "credit/vouchers/RedPacketModel.h"

#include "net/ListAnswer.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

std::optional<QList<RedPacketModel>> RedPacketModel::redPacketsOfAnswer(const QJsonObject &answer)
{
    return ListAnswer::records(answer, QLatin1StringView("reds"), redPacketWithDictionary);
}

RedPacketModel RedPacketModel::redPacketWithDictionary(const QJsonObject &dictionary)
{
    RedPacketModel model = modelWithDictionary<RedPacketModel>(dictionary);
    // redTypes is not a declared property, so the nested object is read here by hand; any other
    // JSON type leaves it empty.
    const QJsonValue types = dictionary.value(QLatin1String("redTypes"));
    if (types.isObject())
        model.redTypes = RedTypeModel::redTypeWithDictionary(types.toObject());

    // The count is always worked out here, whatever "overdue" the entry
    // carried; a missing or unreadable end date gives none.
    const std::optional<qint64> days = TimeHelp::daysFromToday(model.endDate);
    model.m_hasOverdue = days.has_value();
    model.overdue = days.value_or(0);

    // The two known uses have fixed texts; any other keeps the entry's own.
    if (model.use == kUseRepayment)
        model.content = QStringLiteral("还款抵扣金额");
    else if (model.use == kUseInterestFree)
        model.content = QStringLiteral("借款增加免息金额");
    return model;
}

QString RedPacketModel::overdueText() const
{
    // Tests m_hasOverdue rather than overdue, since overdue is 0 both on the last day and when no
    // date could be read.
    return m_hasOverdue ? QStringLiteral("%1天后过期").arg(overdue) : QString();
}

QString RedPacketModel::validityText() const
{
    return endDate.isEmpty() ? QString() : QStringLiteral("有效期至%1").arg(endDate);
}

QString RedPacketModel::typeText() const
{
    switch (type) {
    case kTypeGeneral:
        return QStringLiteral("通用");
    case kTypeCash:
        return QStringLiteral("现金");
    default:
        return {};
    }
}

QJsonValue RedPacketModel::moneyValue() const
{
    return QJsonValue(money);
}

void RedPacketModel::setMoneyValue(const QJsonValue &value)
{
    m_moneyFen = MoneyHelp::amountFromValue(value, MoneyHelp::Unit::Yuan);
    // money keeps whole yuan by integer division: 550 fen gives money 5, while moneyText still
    // shows "5.5" from m_moneyFen.
    money = m_moneyFen ? *m_moneyFen / 100 : 0;
}

QString RedPacketModel::moneyText() const
{
    return m_moneyFen ? MoneyHelp::plainYuanByFen(*m_moneyFen) : QStringLiteral("--");
}

QString RedPacketModel::moneyWithSymbol() const
{
    return m_moneyFen ? MoneyHelp::strWithFen(*m_moneyFen) : QStringLiteral("--");
}
