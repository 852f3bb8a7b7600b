#pragma once

#include "net/BaseModel.h"
#include "net/ListAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// One banner of the banner lists: the picture to show and the page it links
// to. Filled from one banner dictionary; keys we do not know are ignored.
class ADModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 index MEMBER index)
    Q_PROPERTY(QString imageURL MEMBER imageURL)
    Q_PROPERTY(QString srcURL MEMBER srcURL)
public:
    qint64 index = 0;
    QString imageURL;
    QString srcURL;

    static ADModel adWithDictionary(const QJsonObject &dictionary)
    {
        ADModel model;
        const QJsonValue indexValue = dictionary.value(QLatin1String("index"));
        if (indexValue.isString())
            model.index = indexValue.toString().toLongLong();
        else
            model.index = indexValue.toInteger();
        model.imageURL = textOf(dictionary.value(QLatin1String("imageURL")));
        model.srcURL = textOf(dictionary.value(QLatin1String("srcURL")));
        return model;
    }

    // The banners of an answer's "adList" (ListAnswer); nothing for a list
    // of the wrong type or one whose banners have no picture.
    static std::optional<QList<ADModel>> adsOfAnswer(const QJsonObject &answer)
    {
        // A banner without a picture to show is none.
        return ListAnswer::records(answer, QLatin1StringView("adList"),
                                   [](const QJsonObject &entry) -> std::optional<ADModel> {
                                       ADModel ad = adWithDictionary(entry);
                                       if (ad.imageURL.isEmpty())
                                           return std::nullopt;
                                       return ad;
                                   });
    }

    friend bool operator==(const ADModel &a, const ADModel &b)
    {
        return a.index == b.index && a.imageURL == b.imageURL && a.srcURL == b.srcURL;
    }

private:
    // Addresses arrive as text; a number or null must not turn into "0".
    static QString textOf(const QJsonValue &value)
    {
        return value.isString() ? value.toString() : QString();
    }
};

Q_DECLARE_METATYPE(ADModel)
