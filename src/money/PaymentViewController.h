#pragma once

#include "net/PayModel.h"
#include "ui/ViewController.h"

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

class QLabel;
class WebLoadFailedView;

// "充值信息": the payment gateway's page of a web top-up. The wallet hands it
// the chosen pay method and the whole answer of "wallet/getKuaiTopUpInfo";
// for a pay method of value 1 the answer's "info" fields are posted as a form
// to its "url", for value 3 the "url" is opened. The web engine loads only
// when the page opens. The page goes to https addresses only (http only on
// the loopback host, for the sandbox), never to files, scripts or custom
// schemes, and offers the page no way into the app.
class PaymentViewController : public ViewController
{
    Q_OBJECT
public:
    // How long the gateway may take to answer the form post.
    static constexpr int kFormTimeoutMs = 5000;

    explicit PaymentViewController(QWidget *parent = nullptr);
    ~PaymentViewController() override;

    const PayModel &payModel() const { return m_payModel; }
    void setPayModel(const PayModel &model) { m_payModel = model; }
    // The answer's fields: "url", "info".
    const QJsonObject &response() const { return m_response; }
    void setResponse(const QJsonObject &answer) { m_response = answer; }

    // What the page was asked to load: the address (empty when the answer
    // gave none that may load), whether it was a form post, and its body.
    QUrl requestedUrl() const { return m_requestedUrl; }
    bool postedForm() const { return m_postedForm; }
    QByteArray postedBody() const { return m_postedBody; }

    // The notice shown instead of a page, or nullptr when a page loads.
    QLabel *noticeLabel() const { return m_notice; }

    QWidget *webView() const { return m_webView; }
    // Our own page when the gateway's could not be shown (its "重试" asks again).
    WebLoadFailedView *loadFailedView() const { return m_loadFailedView; }
    // True once the form post went unanswered past kFormTimeoutMs.
    bool formTimedOut() const { return m_formTimedOut; }

protected:
    void viewDidLoad() override;

private:
    void showNotice(const QString &text);
    void openGateway();

    PayModel m_payModel;
    QJsonObject m_response;
    QPointer<QWidget> m_webView;
    QLabel *m_notice = nullptr;
    WebLoadFailedView *m_loadFailedView = nullptr;
    QUrl m_requestedUrl;
    bool m_postedForm = false;
    QByteArray m_postedBody;
    bool m_formAnswered = false;
    bool m_formTimedOut = false;
    int m_formAttempt = 0;
};
