#include "net/JYWResponse.h"

#include "net/JsonValueHelp.h"
#include "net/ResponseStatus.h"

#include <QJsonDocument>

#include <algorithm>
#include <limits>

void JYWResponse::setText(const QString &text)
{
    m_text = text;
    m_utf8 = QByteArray();
    setParsed(JsonValueHelp::dictionaryWithJsonString(text));
}

void JYWResponse::setParsed(std::optional<QJsonObject> parsed)
{
    m_hasTextDictionary = parsed.has_value();
    m_textDictionary = std::move(parsed).value_or(QJsonObject());
    // A null "des" counts as none. The servers send it as text: one of
    // another kind (a number, a record) makes a garbled answer, whose
    // words are never shown (readEnvelope).
    const QJsonValue des = m_textDictionary.value(QLatin1String("des"));
    m_desIsNoText = !des.isString() && !des.isNull() && !des.isUndefined();
    m_statusDes = des.isString() ? shownText(des.toString()) : QStringLiteral("");
}

QString JYWResponse::shownText(const QString &text)
{
    if (text.size() <= kMaxShownTextLength)
        return text;
    qsizetype cut = kMaxShownTextLength - 1;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

JYWResponse JYWResponse::fromAnswer(const QString &text)
{
    JYWResponse r;
    r.setText(text);
    r.readEnvelope();
    return r;
}

JYWResponse JYWResponse::fromAnswerData(const QByteArray &utf8)
{
    JYWResponse r;
    r.m_utf8 = utf8.isNull() ? QByteArray("") : utf8;
    r.setParsed(JsonValueHelp::dictionaryWithJsonData(utf8));
    r.readEnvelope();
    return r;
}

void JYWResponse::readEnvelope()
{
    JYWResponse &r = *this;
    const QJsonObject &d = r.m_textDictionary;
    const QJsonValue status = d.value(QLatin1String("status"));
    // A status left out (or null) is none: the answer counts as one of
    // status 0, and its "des" alone says whether it is an error. Many reads
    // are answered with their payload only, which the screen then checks
    // itself. A request that moves money asks more of its answer
    // (JYWNetworkingHelp's moneyAnswer): there no status is no success.
    if (status.isNull() || status.isUndefined()) {
        r.m_status = ResponseStatus::success;
        r.m_hasStatus = false;
    } else {
        const qint64 v = JsonValueHelp::integerValue(status);
        r.m_status = static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        r.m_hasStatus = true;
        // A status that is there is the outcome's code, a whole number. A
        // text, a fraction or one out of range says nothing we can read about
        // what happened: the answer is garbled (as one that is no JSON),
        // never a success however clean the rest looks.
        const bool statusRead = status.isDouble() && JsonValueHelp::isWholeNumber(status)
            && status.toDouble() >= std::numeric_limits<int>::min()
            && status.toDouble() <= std::numeric_limits<int>::max();
        if (!statusRead && !r.m_desIsNoText) {
            // Its "des" is no refusal we could act on either: the failure
            // text is the request's own.
            r.m_statusDes = QStringLiteral("");
            r.m_status = ResponseStatus::transportFailure;
            r.m_errorCode = ErrorCannotDecodeContentData;
            r.m_error = QStringLiteral("\"status\" is not a whole number");
        }
    }
    r.m_header = d.value(QLatin1String("header")).toObject();
    r.m_body = d.value(QLatin1String("body")).toObject();
    r.m_message = shownText(JsonValueHelp::textValue(d.value(QLatin1String("message"))));
    // A "des" that is there but no text still says the answer is an error;
    // what it says cannot be read, so the answer counts as one that came
    // garbled (as one that is no JSON): the request's own failure text
    // shows, and a request that may have acted is read again.
    if (r.m_desIsNoText) {
        r.m_status = ResponseStatus::transportFailure;
        r.m_hasStatus = true;
        r.m_errorCode = ErrorCannotDecodeContentData;
        r.m_error = QStringLiteral("\"des\" is not a text");
    }
}

JYWResponse JYWResponse::fromFailure(const QString &text, int errorCode, const QString &errorText)
{
    JYWResponse r;
    r.setText(text);
    r.m_status = -1;
    r.m_hasStatus = true;
    r.m_errorCode = errorCode == 0 ? ErrorUnknown : errorCode;
    r.m_error = errorText;
    return r;
}

JYWResponse JYWResponse::fromPage(const QString &html)
{
    JYWResponse r;
    r.m_htmlContent = html;
    return r;
}

QString JYWResponse::description() const
{
    const QString null = QStringLiteral("(null)");
    auto object = [&](const QJsonObject &o, bool present) {
        return present ? QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) : null;
    };
    const bool answered = m_hasTextDictionary && m_errorCode == 0;
    const QString header = object(m_header, answered && m_textDictionary.value(QLatin1String("header")).isObject());
    const QString body = object(m_body, answered && m_textDictionary.value(QLatin1String("body")).isObject());
    const QString status = m_hasStatus ? QString::number(m_status) : null;
    const QString message = m_message.isNull() ? null : m_message;
    const QString text = m_text.isNull() && m_utf8.isNull() ? null : this->text();
    const QString error = m_errorCode == 0 ? null : QStringLiteral("%1 (%2)").arg(m_error).arg(m_errorCode);
    return QStringLiteral("header-----%1,status------%2,message------%3,body------%4,text-----%5,error------%6")
        .arg(header, status, message, body, text, error);
}
