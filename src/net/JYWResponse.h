#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// One answer of the service (or one transport failure) as the screens see it.
// A value type: cheap to copy, no state beyond its fields.
class JYWResponse
{
public:
    JYWResponse() = default;

    // Builds the response of an answer that came back: the text with its
    // parsed object and "des", and the envelope fields.
    static JYWResponse fromAnswer(const QString &text);
    // The same from the answer's bytes as they arrived (UTF-8), parsed once;
    // the text is decoded only when asked for.
    static JYWResponse fromAnswerData(const QByteArray &utf8);
    // Builds the response of a transport failure: whatever text came back,
    // status -1, no envelope fields.
    static JYWResponse fromFailure(const QString &text, int errorCode, const QString &errorText);
    // A page request's answer: only the raw page text.
    static JYWResponse fromPage(const QString &html);

    // Stores the raw text, parses it and takes "des" from it.
    void setText(const QString &text);

    QString text() const { return m_text.isNull() && !m_utf8.isNull() ? QString::fromUtf8(m_utf8) : m_text; }
    // The text parsed as a JSON object; empty when the text is not one.
    QJsonObject textDictionary() const { return m_textDictionary; }
    bool hasTextDictionary() const { return m_hasTextDictionary; }
    // "status" of the answer as an integer. An answer without one (left out
    // or null) counts as status 0, and hasStatus() is false: it passes the
    // envelope by its "des" alone, as any other, and the screen's check of
    // its payload decides; only a request that moves money needs the
    // success status written out. -1 after a transport failure and for an
    // answer whose status is there but no whole number (a text, a fraction,
    // out of range: such an answer is garbled, hasError()).
    int status() const { return m_status; }
    // Whether the answer wrote a status (or is a transport failure's, -1).
    bool hasStatus() const { return m_hasStatus; }
    // "des" of the answer; the empty text when absent or null, and when it
    // is no text (such an answer is garbled: hasError()).
    QString statusDes() const { return m_statusDes; }
    QJsonObject header() const { return m_header; }
    QJsonObject body() const { return m_body; }
    QString message() const { return m_message; }

    // Transport failure: a short technical text (never the answer) and a
    // code in the platform's URL error numbering (-1009 offline, -1001
    // time-out, -1011 bad HTTP status, -1016 undecodable answer, -1202
    // untrusted certificate...). Empty / 0 for an answer.
    bool hasError() const { return m_errorCode != 0; }
    QString error() const { return m_error; }
    int errorCode() const { return m_errorCode; }

    QString htmlContent() const { return m_htmlContent; }

    // Server texts meant for the user ("des", "message") are kept to this
    // many characters: a runaway text would only freeze the label showing it.
    static constexpr qsizetype kMaxShownTextLength = 300;
    // The text cut to that length (with "…" at the cut, never inside a
    // surrogate pair); shorter texts come back unchanged.
    static QString shownText(const QString &text);
    // The one answer rule for success paths (success overlay, pop, next
    // screen): an answer that came back without "des" (missing, null or
    // empty), whatever its status, written or not: the servers answer many a
    // success with a status other than 0 or with none, and "des" alone marks
    // an error. Some statuses reach the success callback with a "des"
    // (ResponseStatus::passToSuccess); a screen reads those itself and never
    // reports them as success. A request that moves money reaches its
    // success callback without "des" only with the status 0 written out (or
    // a status the request reads), see JYWNetworkingHelp::executeMoneyUrl.
    bool isCleanSuccess() const { return m_errorCode == 0 && m_statusDes.isEmpty(); }

    // A readable dump of the fields, "(null)" for missing ones. It holds the
    // whole answer (and so possibly a token): for a debugger, never for logs.
    QString description() const;

    // The URL error codes the request class produces.
    enum ErrorCode {
        ErrorUnknown = -1,
        ErrorCancelled = -999,
        ErrorBadURL = -1000,
        ErrorTimedOut = -1001,
        ErrorUnsupportedURL = -1002,
        ErrorCannotFindHost = -1003,
        ErrorCannotConnectToHost = -1004,
        ErrorNetworkConnectionLost = -1005,
        ErrorNotConnectedToInternet = -1009,
        ErrorBadServerResponse = -1011,
        ErrorCannotDecodeContentData = -1016,
        ErrorSecureConnectionFailed = -1200,
        ErrorServerCertificateUntrusted = -1202,
    };

private:
    void setParsed(std::optional<QJsonObject> parsed);
    void readEnvelope();

    QString m_text;
    // The answer's bytes when it was built from them (m_text stays null).
    QByteArray m_utf8;
    QJsonObject m_textDictionary;
    bool m_hasTextDictionary = false;
    int m_status = 0;
    bool m_hasStatus = false;
    QString m_statusDes;
    bool m_desIsNoText = false;
    QJsonObject m_header;
    QJsonObject m_body;
    QString m_message;
    QString m_error;
    int m_errorCode = 0;
    QString m_htmlContent;
};
