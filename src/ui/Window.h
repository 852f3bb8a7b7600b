#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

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

    // The web engine is loaded: every window, open or still to come, gets
    // ready to show web pages without being replaced (see Window.cpp). Only
    // where the platform can draw with OpenGL.
    static void prepareForWebPages();
    // Whether the platform can make an OpenGL context for the windows.
    static bool canDrawWithOpenGL();

    ViewController *rootViewController() const;
    // Installs the new root at once (the old one is deleted later). The
    // window takes ownership.
    void setRootViewController(ViewController *root);

signals:
    void rootViewControllerChanged(ViewController *root);
    // The user closed the window (its close was accepted).
    void closed();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void composeWebPages();

    QPointer<ViewController> m_root;
};
