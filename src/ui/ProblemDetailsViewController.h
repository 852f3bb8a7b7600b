#pragma once

#include "ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QUrl>

// The one screen that shows web content: agreements, rules, help pages,
// banner targets and agreement texts fetched by a request. The opener sets a
// title and one source, then pushes it.
//
// The web engine (a plugin) is loaded only when the page opens, never at
// start-up. Only
// http and https addresses load, local pages may reach neither files nor the
// network, and an HTML text is shown without a base address, so a page never
// gets at the merchant's files.
class QVBoxLayout;
class WebLoadFailedView;

class ProblemDetailsViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ProblemDetailsViewController(QWidget *parent = nullptr);
    ~ProblemDetailsViewController() override;

    // Null means "not set" for each of these; set before the page is shown.
    // The title; null gives "查看详情".
    void setName(const QString &name) { m_name = name; }
    // HTML shown directly; wins over the addresses, even when empty.
    void setContent(const QString &content) { m_content = content; }
    // An absolute address.
    void setFullUrl(const QString &fullUrl) { m_fullUrl = fullUrl; }
    // A page name relative to the application server's root.
    void setUrl(const QString &url) { m_url = url; }
    QString name() const { return m_name; }
    QString content() const { return m_content; }
    QString fullUrl() const { return m_fullUrl; }
    QString url() const { return m_url; }

    // The page view (a QWebEngineView), created on first read; nullptr when
    // the web engine cannot be loaded.
    QWidget *webView();
    bool hasWebView() const { return !m_webView.isNull(); }

    // The address the page was asked to load; empty for HTML content, for no
    // source and for an address that was refused.
    QUrl requestedUrl() const { return m_requestedUrl; }

    // Our own page shown when the page could not be: nullptr until then.
    WebLoadFailedView *loadFailedView() const { return m_loadFailedView; }

    // Only these schemes ever load, as a source or by navigation inside the page.
    static bool isAllowedAddress(const QUrl &address);

protected:
    void viewDidLoad() override;

private:
    QVBoxLayout *ensureLayout();
    void showLoadFailed(const QUrl &address);

    QString m_name;
    QString m_content;
    QString m_fullUrl;
    QString m_url;
    QPointer<QWidget> m_webView;
    WebLoadFailedView *m_loadFailedView = nullptr;
    QUrl m_requestedUrl;
};
