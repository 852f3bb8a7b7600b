/*
 * Holds the account work the screens share: checking a phone and asking for an SMS code for an
 * SmsCodeRow, and signing in. A sign-in answer must pass AnswerCheck, then hasSession, then be
 * saved and rechecked with UserDataHelp::isLogin before the caller's callback runs. Both requests
 * go through opiMerchantsExecuteUrl with the calling screen as owner. A failure at any stage shows
 * its message through LoadingOverlay and ends the chain, so the callback runs only after a session
 * was saved.
 */
#include "account/AccountSession.h"

#include "controls/SmsCodeRow.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "net/UserDataHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/LoadingOverlay.h"
#include "util/ValidationHelp.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

bool AccountSession::hasSession(const JYWResponse &response)
{
    const QJsonObject answer = response.textDictionary();
    const QJsonValue merchantId = answer.value(QStringLiteral("merchantId"));
    const QJsonValue token = answer.value(QStringLiteral("token"));
    // An id or token may come as a number or as a non-empty string. For example 42 or "42" pass,
    // while "" or a missing key fail.
    const bool hasId = (merchantId.isDouble()) || (merchantId.isString() && !merchantId.toString().isEmpty());
    const bool hasToken = token.isDouble() || (token.isString() && !token.toString().isEmpty());
    // merchantInfo must be a JSON object. A missing key gives an undefined value, which fails
    // isObject.
    return hasId && hasToken && answer.value(QStringLiteral("merchantInfo")).isObject();
}

void AccountSession::sendCaptcha(QObject *screen, const QString &path, QLineEdit *phoneField, SmsCodeRow *smsCode)
{
    const QString phone = phoneField->text();
    if (phone.isEmpty()) {
        LoadingOverlay::showError(QStringLiteral("请输入手机号！"));
        return;
    }
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    // The answer runs only while the screen lives, and the row belongs to
    // that screen.
    const QPointer<SmsCodeRow> row(smsCode);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(screen, path, QJsonObject{{QStringLiteral("phone"), phone}},
                                              [row](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptOrShowDes(response))
                                                      return;
                                                  LoadingOverlay::showInfo(QStringLiteral("验证码已发送！"));
                                                  if (row)
                                                      row->startCountdown();
                                              });
}

void AccountSession::signIn(QObject *screen, const QString &phone, const QString &password,
                         std::function<void()> signedIn)
{
    const QJsonObject params{{QStringLiteral("phone"), phone}, {QStringLiteral("password"), password}};
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        screen, QStringLiteral("account/login"), params,
        [phone, signedIn = std::move(signedIn)](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // Saving half a session would wipe the kept phone and picture and
            // still leave the merchant signed out.
            if (!hasSession(response)) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
            // isLogin is checked after saving, so if the saved data still does not count as a
            // session the merchant gets the error and signedIn never runs.
            UserDataHelp::saveUserData(response, phone);
            if (!UserDataHelp::isLogin()) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
            // Reached only with a saved session, and signedIn is called last.
            UserDataHelp::saveCustomerServicePhone();
            signedIn();
        });
}
