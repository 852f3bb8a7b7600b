#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QTimer;

// The progress/message overlay ("HUD"): a dark panel centred over a host view
// (the key window when no host is given) that blocks touches on the host.
// Message overlays carry an optional icon above a 16-point text and go away
// by themselves one second later; the loading overlay spins until hidden. A
// message never covers an alert that is up: it shows beneath it.
// Every message keeps its full time: one that comes while another is up
// waits its turn (the same text twice is shown once), and a spinning
// overlay waits beneath the messages, unseen, until they are gone.
// A spinning overlay blocks the keyboard as well: it takes the focus of its
// window and no key (Return, Tab, shortcuts) reaches the screens under it
// until it starts hiding, when the focus goes back where it was.
class LoadingOverlay : public QWidget
{
    Q_OBJECT
    // The fade in and out: the dim and the panel's box are painted with it,
    // the panel's texts and icon take it through an effect of the panel's
    // own, so a frame of the fade repaints the panel alone (the whole
    // window only when it is dimmed).
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity)
public:
    enum class Mode { Indeterminate, CustomView };

    static constexpr int kMessageSeconds = 1;
    static constexpr int kFadeMs = 200;

    // Message overlays, hidden one second after they appear; while another
    // message is up the new one waits for it. The same message (text and
    // icon) already up or waiting is returned instead of a second one.
    static LoadingOverlay *show(const QString &text, const QString &iconName, QWidget *host = nullptr);
    static LoadingOverlay *showSuccess(const QString &text, QWidget *host = nullptr);
    // An error text that shows nothing (blanks) is the server error text.
    static LoadingOverlay *showError(const QString &text, QWidget *host = nullptr);
    static LoadingOverlay *showInfo(const QString &text, QWidget *host = nullptr);
    // An indeterminate overlay with a dimmed background that stays until hidden.
    static LoadingOverlay *showMessage(const QString &text, QWidget *host = nullptr);
    // The requests' blocking overlay: indeterminate, label text, no dimming.
    // It holds touches and keys at once; under a message overlay that is up
    // or fading out it waits beneath it, unseen, so the message keeps its
    // full time, and shows its panel once the messages are gone.
    static LoadingOverlay *showLoading(const QString &text, QWidget *host = nullptr);

    // Hides the top overlay of the host (the key window when none) that is not
    // already fading out, animated; false when there is none.
    static bool hideHUDForView(QWidget *host);
    static bool hideHUD();
    // Hides the top loading (indeterminate) overlay of the host that is not
    // already fading out, animated; messages stay. False when there is none.
    static bool hideLoadingForView(QWidget *host);
    static void hideAllHUDsForView(QWidget *host, bool animated);
    // Overlays attached to the host, oldest first; an overlay that is fading
    // out is still attached and counts.
    static QList<LoadingOverlay *> allHUDsForView(QWidget *host);

    Mode mode() const { return m_mode; }
    qreal fadeOpacity() const { return m_opacity; }
    void setFadeOpacity(qreal opacity);
    QString labelText() const;
    QString detailsText() const;
    // The text the user reads: the details text of a message, else the label.
    QString text() const;
    QString iconName() const { return m_iconName; }
    bool isDimmed() const { return m_dimmed; }
    bool isHiding() const { return m_hiding; }
    // True while the overlay holds the keyboard of its window: a loading or
    // message overlay that is not fading out.
    bool isBlockingKeys() const { return m_blocksKeys; }
    // True while a loading overlay waits beneath a message, its panel unseen.
    bool isWaitingUnderMessage() const { return m_waiting; }
    // True while a message waits for the one before it to go.
    bool isQueued() const { return m_queued; }

    void hideAnimated(bool animated, int afterMs = 0);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LoadingOverlay(QWidget *host, Mode mode);
    static QWidget *resolveHost(QWidget *host);
    void layoutPanel();
    // The panel's box and spinner, painted in the panel's own paint event.
    void paintPanel();
    void finishHide();
    void blockKeys();
    void unblockKeys();
    bool isKeyEventForHost(QObject *watched, QEvent *event) const;
    void appear();
    void stayBelowAlerts();
    void showMessageInTurn();
    void waitUnderMessages();
    void stopWaitingWhenClear();

    Mode m_mode;
    QString m_iconName;
    bool m_dimmed = false;
    bool m_hiding = false;
    bool m_blocksKeys = false;
    bool m_waiting = false;
    bool m_queued = false;
    // The widget that had the keyboard before, given it back on hiding.
    QPointer<QWidget> m_restoreFocus;
    qreal m_opacity = 1.0;
    QWidget *m_panel = nullptr;
    QGraphicsOpacityEffect *m_panelFade = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_details = nullptr;
    QTimer *m_spinTimer = nullptr;
    int m_spinAngle = 0;
};
