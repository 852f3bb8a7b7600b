#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class QOpenGLWidget;
class ViewController;

// The app's one phone-sized window. It holds the current root screen filling
// its whole area; overlays, alerts and sheets are children stacked above it.
class Window : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize phoneSize() { return {375, 667}; }

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The window that overlays and alerts go to when no host is given: the
    // most recently created window that still exists.
    static Window *keyWindow();

    ViewController *rootViewController() const;
    // Installs the new root at once (the old one is deleted later). The
    // window takes ownership.
    void setRootViewController(ViewController *root);

signals:
    void rootViewControllerChanged(ViewController *root);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<ViewController> m_root;
    // Until the first show: see the constructor.
    QOpenGLWidget *m_glStandIn = nullptr;
};
