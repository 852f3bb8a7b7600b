#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QWidget;

// The web engine behind the web page screen. It lives in a plugin of its own
// that is loaded the first time a page opens: the engine's libraries are
// large, and linking them into the app would double its start-up time.
class WebPageEngine
{
public:
    virtual ~WebPageEngine() = default;

    // A new page view under parent. Local content reaches neither files nor
    // the network, there is no local storage and no plugins, pages open no
    // windows of their own, and every navigation must pass `allowed` (an HTML
    // text given to setHtml passes once). `failed` hears of every page that
    // could not be shown: no answer, an HTTP error answer, a crashed page.
    virtual QWidget *createView(QWidget *parent, const QColor &background, std::function<bool(const QUrl &)> allowed,
                                std::function<void(const QUrl &)> failed) = 0;
    // Shows an HTML text without a base address and without running its
    // scripts. The view then shows that text only: it asks the network for
    // nothing the text points to (style sheets, pictures, frames, fonts)
    // and goes nowhere (links, refreshes and redirects are refused).
    virtual void setHtml(QWidget *view, const QString &html) = 0;
    virtual void load(QWidget *view, const QUrl &address) = 0;
    // Posts a form body with its content type to the address (a payment
    // gateway's form); the address passes `allowed` like any navigation.
    virtual void post(QWidget *view, const QUrl &address, const QByteArray &body, const QByteArray &contentType) = 0;
    // Tells `changed` the height of the page's content whenever it changes,
    // and once more, read from the document's body, when a page has loaded:
    // a page shown inside a screen's row takes the height it needs.
    virtual void watchContentHeight(QWidget *view, std::function<void(double height)> changed) = 0;
    // Runs `done` once, when the view's next load ends (ok or not); never
    // after the view is gone.
    virtual void whenLoaded(QWidget *view, std::function<void(bool ok)> done) = 0;
    // Stops what the view is loading.
    virtual void stop(QWidget *view) = 0;
    // The platform cannot make an OpenGL context: pages are drawn in
    // software. Called before the first view is made.
    virtual void drawWithoutOpenGL() = 0;

    // The engine, its plugin loaded on first use; nullptr (with a warning)
    // when the plugin cannot be found or loaded.
    static WebPageEngine *instance();
};

#define WebPageEngine_iid "app.chenghe.WebPageEngine/1.4"
Q_DECLARE_INTERFACE(WebPageEngine, WebPageEngine_iid)
