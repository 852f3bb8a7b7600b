#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The statistic type codes the server and the app share, with their titles.
// A code has four digits: the period (1 day, 2 week, 3 month, 4 quarter,
// 5 year), 1 for the current or 2 for the previous period, and the metric
// 01 to 09 (a day has 7 metrics, a week and a month 8, a quarter and a year
// 9): 82 codes. A title is the period's word followed by the metric's word.
class TypeModel
{
public:
    static const TypeModel &shareInstance();

    // Each table maps the code's decimal text ("1101") to its title and
    // holds only its own period's codes.
    const QMap<QString, QString> &dayDict() const { return m_day; }
    const QMap<QString, QString> &weekDict() const { return m_week; }
    const QMap<QString, QString> &monthDict() const { return m_month; }
    const QMap<QString, QString> &quarterDict() const { return m_quarter; }
    const QMap<QString, QString> &yearDict() const { return m_year; }

    // The title of a code, or a null text for a code this build does not know.
    QString titleForType(qint64 type) const;
    bool isKnownType(qint64 type) const { return !titleForType(type).isNull(); }

    // Number of metrics of a period digit (1 to 5); 0 for anything else.
    static int metricCount(int period);
    // Every code of a period: the current period's metrics, then the previous one's.
    static QList<qint64> typesOfPeriod(int period);
    // All 82 codes, period by period.
    static QList<qint64> allTypes();

    // A code as the server may send it: 1101, 1101.0 or "1101" all read as
    // 1101; anything that is not a whole number gives nothing.
    static std::optional<qint64> normalizedType(const class QJsonValue &value);

private:
    TypeModel();
    QMap<QString, QString> m_day;
    QMap<QString, QString> m_week;
    QMap<QString, QString> m_month;
    QMap<QString, QString> m_quarter;
    QMap<QString, QString> m_year;
    QMap<qint64, QString> m_all;
};
