/*
 * Keeps a tile's type code and its title in step, and turns the model into its wire forms: the
 * type property for the generic model reader, decimal text for the figure, and settings entries
 * for saving.
 */
#include "merchant/home/StatisticsModel.h"

#include "merchant/home/TypeModel.h"

#include <QLocale>
#include <cmath>

void StatisticsModel::setType(std::optional<qint64> type)
{
    m_type = type;
    // An unknown code keeps the code but gets a null title, because titleForType returns one for
    // it.
    m_typeStr = type ? TypeModel::shareInstance().titleForType(*type) : QString();
}

QJsonValue StatisticsModel::typeValue() const
{
    return m_type ? QJsonValue(*m_type) : QJsonValue(QJsonValue::Undefined);
}

void StatisticsModel::setTypeValue(const QJsonValue &code)
{
    // A type that does not read as a whole number clears the slot's type.
    setType(TypeModel::normalizedType(code));
}

QString StatisticsModel::valueText() const
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole figures keep every digit (no exponent for large counts).
        if (std::fabs(number) < 1e15 && number == std::floor(number))
            return QString::number(qint64(number));
        // Example: 12.5 stays "12.5", while 2e20, past the whole-number limit, comes out as
        // "2e+20".
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    if (value.isString())
        return value.toString();
    return QString();
}

StatisticsModel StatisticsModel::copy() const
{
    StatisticsModel other = *this;
    other.selected = false;
    return other;
}

QJsonObject StatisticsModel::settingsEntry() const
{
    QJsonObject entry;
    if (m_type)
        entry.insert(QStringLiteral("type"), *m_type);
    entry.insert(QStringLiteral("index"), index);
    entry.insert(QStringLiteral("page"), page);
    return entry;
}

QJsonArray StatisticsModel::dictionaryArray_from_modalArray(const QList<StatisticsModel> &models)
{
    QJsonArray entries;
    for (const StatisticsModel &model : models)
        entries.append(model.settingsEntry());
    return entries;
}
