#pragma once

#include "net/BaseModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// One tile of the home pages, or one slot of the merchant's tile settings.
// Wire forms: a statistics entry {page, index, type, value} and a settings
// entry {type, index, page}, where a slot without a type has no "type" key.
// The type may arrive as 1101, 1101.0 or "1101"; all read the same.
class StatisticsModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 page MEMBER page)
    Q_PROPERTY(qint64 index MEMBER index)
    Q_PROPERTY(QJsonValue type READ typeValue WRITE setTypeValue)
    Q_PROPERTY(QJsonValue value MEMBER value)
public:
    // The home tab has three pages of six slots each.
    static constexpr qint64 kPageCount = 3;
    static constexpr qint64 kSlotsPerPage = 6;
    // The request that saves settings entries (settingsEntry()): the home
    // pages' moves, deletes and clear, and the data options editor.
    static inline const QString kSetStatistics = QStringLiteral("statistics/setStatistics");

    qint64 page = 0;
    qint64 index = 0;
    // The figure as the server sent it (a number, or a text).
    QJsonValue value;
    // Used by the data options editor only: the row's type is placed.
    bool selected = false;

    static StatisticsModel fromDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<StatisticsModel>(dictionary);
    }

    // Whether the record names a slot of a page (1 to 6) or a page (1 to 3).
    // Anything else (a broken or hostile answer: 0, -1, 1000000000) has no
    // place on the home tab and is dropped before tiles are built for it.
    bool hasSlotIndex() const { return index >= 1 && index <= kSlotsPerPage; }
    bool hasPage() const { return page >= 1 && page <= kPageCount; }

    std::optional<qint64> type() const { return m_type; }
    bool hasType() const { return m_type.has_value(); }
    // Stores the code and derives the title; nothing clears both.
    void setType(std::optional<qint64> type);
    // The title of the code, or a null text when there is no code or this
    // build does not know it.
    QString typeStr() const { return m_typeStr; }

    QJsonValue typeValue() const;
    void setTypeValue(const QJsonValue &code);

    // The figure as plain decimal text: 12.5 -> "12.5", 12 -> "12".
    QString valueText() const;

    // The copy carries page, index, type and value, and is never selected.
    StatisticsModel copy() const;

    // The settings entry of this record: "type" (when there is one), "index", "page".
    QJsonObject settingsEntry() const;
    static QJsonArray dictionaryArray_from_modalArray(const QList<StatisticsModel> &models);

private:
    std::optional<qint64> m_type;
    QString m_typeStr;
};
