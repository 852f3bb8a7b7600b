/*
 * Builds the code table once. For each period digit, typesOfPeriod lists the codes, and the
 * constructor splits each code into its current-or-previous digit and its metric number. It then
 * joins the matching period word and metric word into a title. The titles go into the per-period
 * tables, keyed by decimal text, and into one table keyed by number, which titleForType reads.
 * normalizedType turns the server's number or text into a code.
 */
#include "merchant/home/TypeModel.h"

#include <QJsonValue>
#include <cmath>

namespace {

// Period words by the first two digits of a code.
const char16_t *periodWord(int period, int which)
{
    static const char16_t *const words[5][2] = {
        {u"本日", u"昨日"}, {u"本周", u"上周"}, {u"本月", u"上月"}, {u"本季", u"上季"}, {u"本年", u"上年"},
    };
    // Both arguments come only from codes that typesOfPeriod built, so they stay within the table.
    return words[period - 1][which - 1];
}

// Metric words by the last two digits.
const char16_t *metricWord(int metric)
{
    static const char16_t *const words[9] = {
        u"交易次数",     u"总收入",       u"单笔消费最大额", u"单笔消费最小额", u"申请退款次数",
        u"实际退款次数", u"退款总额",     u"日均收入额",     u"月均收入额",
    };
    return words[metric - 1];
}

} // namespace

const TypeModel &TypeModel::shareInstance()
{
    // Function-local statics are initialised once, thread-safely.
    static const TypeModel instance;
    return instance;
}

TypeModel::TypeModel()
{
    QMap<QString, QString> *tables[5] = {&m_day, &m_week, &m_month, &m_quarter, &m_year};
    for (int period = 1; period <= 5; ++period) {
        for (const qint64 type : typesOfPeriod(period)) {
            // Example: 3208 gives which 2 and metric 8, so its title is 上月 followed by 日均收入额.
            const int which = int(type / 100 % 10);
            const int metric = int(type % 100);
            const QString title = QString::fromUtf16(periodWord(period, which)) + QString::fromUtf16(metricWord(metric));
            tables[period - 1]->insert(QString::number(type), title);
            m_all.insert(type, title);
        }
    }
}

QString TypeModel::titleForType(qint64 type) const
{
    return m_all.value(type);
}

int TypeModel::metricCount(int period)
{
    switch (period) {
    case 1:
        return 7;
    case 2:
    case 3:
        return 8;
    case 4:
    case 5:
        return 9;
    default:
        // Any other period digit gives 0, so typesOfPeriod returns an empty list for it.
        return 0;
    }
}

QList<qint64> TypeModel::typesOfPeriod(int period)
{
    QList<qint64> types;
    const int count = metricCount(period);
    for (int which = 1; which <= 2; ++which) {
        for (int metric = 1; metric <= count; ++metric)
            types.append(period * 1000 + which * 100 + metric);
    }
    return types;
}

QList<qint64> TypeModel::allTypes()
{
    QList<qint64> types;
    for (int period = 1; period <= 5; ++period)
        types.append(typesOfPeriod(period));
    return types;
}

std::optional<qint64> TypeModel::normalizedType(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Codes are small whole numbers; a fraction or a huge value is no code.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e15)
        return std::nullopt;
    return qint64(number);
}
