#pragma once

#include "controls/NoInfoView.h"
#include "merchant/messages/InfoModel.h"
#include "ui/ViewController.h"

#include <QPointer>

class BaseLabel;
class HtmlTextView;
class QLabel;
class QUrl;

// "消息详情": the message's title and time from the list, and its full text,
// which the server sends as HTML. The text is shown by the rich-text view of
// server HTML: no scripts run, nothing is fetched, a tapped link opens only
// when it is an http(s) address, in the system browser, and HTML too heavy to
// lay out shows as plain text. A text that never came leaves the failed
// state over the screen, whose "重新加载" asks again.
class InfoDetailViewController : public ViewController
{
    Q_OBJECT
public:
    explicit InfoDetailViewController(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    const InfoModel &infoModel() const { return m_infoModel; }
    void setInfoModel(const InfoModel &model)
    {
        m_infoModel = model;
        m_hasModel = true;
    }

    QLabel *lbl_Title() const { return m_title; }
    BaseLabel *lbl_CreateDate() const { return m_createDate; }
    HtmlTextView *webView() const { return m_webView; }
    // The failed state laid over the screen; nullptr before a load failed.
    NoInfoView *failedView() const { return m_failedView; }

    // What a tap on a link in the text does.
    void linkClicked(const QUrl &url);

protected:
    void viewDidLoad() override;

private:
    void readMessage();
    void messageFailed();

    InfoModel m_infoModel;
    bool m_hasModel = false;
    QLabel *m_title = nullptr;
    BaseLabel *m_createDate = nullptr;
    HtmlTextView *m_webView = nullptr;
    QPointer<NoInfoView> m_failedView;
};
