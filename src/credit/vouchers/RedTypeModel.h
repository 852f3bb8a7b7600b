#pragma once

#include "net/BaseModel.h"
#include "net/ListAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One kind of voucher in the type filter: the code it stands for and its
// title ("通用", "现金"; the list puts "全部" with code 0 in front).
class RedTypeModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(QString name MEMBER name)
public:
    static RedTypeModel redTypeWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<RedTypeModel>(dictionary);
    }

    // The kinds of an answer's "redTypes" (ListAnswer); nothing for a list
    // of the wrong type.
    static std::optional<QList<RedTypeModel>> typesOfAnswer(const QJsonObject &answer)
    {
        return ListAnswer::records(answer, QLatin1StringView("redTypes"), redTypeWithDictionary);
    }

    qint64 type = 0;
    QString name;
};

Q_DECLARE_METATYPE(RedTypeModel)
