#include "ui/LoadingOverlay.h"

#include "net/JYWNetworkingHelp.h"
#include "ui/AlertController.h"
#include "ui/ImageExtension.h"
#include "ui/InputManager.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/Window.h"
#include "util/ValidationHelp.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kPanelPadding = 20;
constexpr int kSpinnerSize = 37;
// The panel keeps this far from the window's sides.
constexpr int kWindowMargin = 20;
}

QWidget *LoadingOverlay::resolveHost(QWidget *host)
{
    return host ? host : Window::keyWindow();
}

LoadingOverlay::LoadingOverlay(QWidget *host, Mode mode)
    : QWidget(host)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("LoadingOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("overlayPanel"));
    m_panel->setAttribute(Qt::WA_TranslucentBackground);
    // The panel paints its box and spinner itself (see eventFilter), so its
    // effect fades box and texts as one.
    m_panelFade = new QGraphicsOpacityEffect(m_panel);
    m_panel->setGraphicsEffect(m_panelFade);
    m_panel->installEventFilter(this);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    layout->setSpacing(8);

    m_icon = new QLabel(m_panel);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFixedHeight(kSpinnerSize);
    layout->addWidget(m_icon);

    auto makeText = [this, layout](int pixelSize, const char *name) {
        auto *label = new QLabel(m_panel);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Palette::color(Palette::white));
        label->setPalette(palette);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
        label->hide();
        layout->addWidget(label);
        return label;
    };
    m_label = makeText(16, "overlayLabel");
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_details = makeText(16, "overlayDetails");

    if (mode == Mode::Indeterminate) {
        m_spinTimer = new QTimer(this);
        m_spinTimer->setInterval(50);
        connect(m_spinTimer, &QTimer::timeout, this, [this] {
            m_spinAngle = (m_spinAngle + 30) % 360;
            // Only the panel turns: the window beneath (the overlay lets it
            // show through) is not painted again for it.
            update(m_panel->geometry());
        });
        m_spinTimer->start();
    }

    host->installEventFilter(this);
    setGeometry(host->rect());
    QWidget::hide();
}

void LoadingOverlay::appear()
{
    raise();
    if (m_mode == Mode::CustomView)
        stayBelowAlerts();
    QWidget::show();
    if (m_mode == Mode::Indeterminate) {
        blockKeys();
    } else {
        // A spinner already up goes beneath the message until it is gone.
        for (LoadingOverlay *overlay : allHUDsForView(parentWidget())) {
            if (overlay->m_mode == Mode::Indeterminate && !overlay->m_hiding && !overlay->m_waiting)
                overlay->waitUnderMessages();
        }
    }

    setFadeOpacity(0.0);
    auto *fade = new QPropertyAnimation(this, "fadeOpacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoadingOverlay::stayBelowAlerts()
{
    // An alert up on the window waits for the merchant's answer: a message
    // that comes meanwhile (a read behind it that failed) shows beneath it,
    // through its dimming, and never covers its question or buttons.
    for (QObject *child : parentWidget()->children()) {
        auto *alert = qobject_cast<AlertController *>(child);
        if (alert && alert->isVisible() && !SheetHost::isHiding(alert)) {
            stackUnder(alert);
            return;
        }
    }
}

LoadingOverlay *LoadingOverlay::show(const QString &text, const QString &iconName, QWidget *host)
{
    host = resolveHost(host);
    if (!host)
        return nullptr;
    for (LoadingOverlay *overlay : allHUDsForView(host)) {
        if (overlay->m_mode == Mode::CustomView && !overlay->m_hiding && overlay->m_iconName == iconName
            && overlay->m_details->text() == text)
            return overlay; // two failures of one kind read as one
    }
    auto *overlay = new LoadingOverlay(host, Mode::CustomView);
    overlay->m_iconName = iconName;
    if (!iconName.isEmpty())
        overlay->m_icon->setPixmap(ImageExtension::imageNamed(iconName));
    else
        overlay->m_icon->hide();
    overlay->m_details->setText(text);
    overlay->m_details->setVisible(!text.isEmpty());
    overlay->layoutPanel();
    overlay->showMessageInTurn();
    return overlay;
}

void LoadingOverlay::showMessageInTurn()
{
    if (m_hiding)
        return; // taken down while it waited
    // The newest message before this one that has not started going.
    LoadingOverlay *before = nullptr;
    for (LoadingOverlay *overlay : allHUDsForView(parentWidget())) {
        if (overlay == this)
            break;
        if (overlay->m_mode == Mode::CustomView && !overlay->m_hiding)
            before = overlay;
    }
    if (before) {
        m_queued = true;
        connect(before, &QObject::destroyed, this, &LoadingOverlay::showMessageInTurn, Qt::SingleShotConnection);
        return;
    }
    m_queued = false;
    appear();
    hideAnimated(true, kMessageSeconds * 1000);
}

LoadingOverlay *LoadingOverlay::showSuccess(const QString &text, QWidget *host)
{
    return show(text, QStringLiteral("success.png"), host);
}

LoadingOverlay *LoadingOverlay::showError(const QString &text, QWidget *host)
{
    // An error always says something: a server's "des" of nothing but blanks
    // or marks that draw nothing reads as the server's fault it is.
    const bool readable = ValidationHelp::visibleLength(text) > 0;
    return show(readable ? text : JYWNetworkingHelp::serverErrorText(), QStringLiteral("error.png"), host);
}

LoadingOverlay *LoadingOverlay::showInfo(const QString &text, QWidget *host)
{
    return show(text, QString(), host);
}

LoadingOverlay *LoadingOverlay::showMessage(const QString &text, QWidget *host)
{
    host = resolveHost(host);
    if (!host)
        return nullptr;
    auto *overlay = new LoadingOverlay(host, Mode::Indeterminate);
    overlay->m_dimmed = true;
    overlay->m_label->setText(text);
    overlay->m_label->setVisible(!text.isEmpty());
    overlay->layoutPanel();
    overlay->appear();
    return overlay;
}

LoadingOverlay *LoadingOverlay::showLoading(const QString &text, QWidget *host)
{
    LoadingOverlay *overlay = showMessage(text, host);
    if (overlay) {
        overlay->m_dimmed = false;
        overlay->waitUnderMessages();
    }
    return overlay;
}

void LoadingOverlay::waitUnderMessages()
{
    const auto overlays = allHUDsForView(parentWidget());
    LoadingOverlay *lowestMessage = nullptr;
    for (LoadingOverlay *overlay : overlays) {
        if (overlay == this || overlay->m_mode != Mode::CustomView)
            continue;
        if (!lowestMessage)
            lowestMessage = overlay;
        connect(overlay, &QObject::destroyed, this, &LoadingOverlay::stopWaitingWhenClear);
    }
    if (!lowestMessage)
        return;
    m_waiting = true;
    m_panel->hide();
    stackUnder(lowestMessage);
}

void LoadingOverlay::stopWaitingWhenClear()
{
    if (!m_waiting || m_hiding || !parentWidget())
        return;
    for (const LoadingOverlay *overlay : allHUDsForView(parentWidget())) {
        if (overlay->m_mode == Mode::CustomView)
            return;
    }
    m_waiting = false;
    m_panel->show();
    update();
}

QList<LoadingOverlay *> LoadingOverlay::allHUDsForView(QWidget *host)
{
    host = resolveHost(host);
    if (!host)
        return {};
    return host->findChildren<LoadingOverlay *>(QString(), Qt::FindDirectChildrenOnly);
}

bool LoadingOverlay::hideHUDForView(QWidget *host)
{
    // An overlay already fading out is finished: the one below it is the top,
    // so a loading overlay under a fading message is not left on screen.
    const auto overlays = allHUDsForView(host);
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        if (!(*it)->isHiding()) {
            (*it)->hideAnimated(true);
            return true;
        }
    }
    return false;
}

bool LoadingOverlay::hideHUD()
{
    return hideHUDForView(nullptr);
}

bool LoadingOverlay::hideLoadingForView(QWidget *host)
{
    const auto overlays = allHUDsForView(host);
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        if ((*it)->m_mode == Mode::Indeterminate && !(*it)->isHiding()) {
            (*it)->hideAnimated(true);
            return true;
        }
    }
    return false;
}

void LoadingOverlay::hideAllHUDsForView(QWidget *host, bool animated)
{
    for (LoadingOverlay *overlay : allHUDsForView(host))
        overlay->hideAnimated(animated);
}

QString LoadingOverlay::labelText() const
{
    return m_label->text();
}

QString LoadingOverlay::detailsText() const
{
    return m_details->text();
}

QString LoadingOverlay::text() const
{
    return m_mode == Mode::CustomView ? m_details->text() : m_label->text();
}

void LoadingOverlay::blockKeys()
{
    QWidget *host = parentWidget();
    m_blocksKeys = true;
    qApp->installEventFilter(this);
    // Under a second overlay the focus already sits on the first one; the
    // widget to give it back to is the one that had it before that.
    QWidget *previous = host->window()->focusWidget();
    if (previous && previous != host && !host->isAncestorOf(previous))
        return; // the keyboard is elsewhere in the window, outside what this overlay covers
    if (auto *below = qobject_cast<LoadingOverlay *>(previous))
        previous = below->m_restoreFocus;
    m_restoreFocus = previous;
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
}

void LoadingOverlay::unblockKeys()
{
    if (!m_blocksKeys)
        return;
    m_blocksKeys = false;
    qApp->removeEventFilter(this);
    const bool holdsFocus = parentWidget() && parentWidget()->window()->focusWidget() == this;
    setFocusPolicy(Qt::NoFocus);
    if (!holdsFocus)
        return; // someone else moved the focus meanwhile (a second overlay, a new screen)
    if (m_restoreFocus && m_restoreFocus->isVisible() && m_restoreFocus->isEnabled())
        m_restoreFocus->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool LoadingOverlay::isKeyEventForHost(QObject *watched, QEvent *event) const
{
    QWidget *target = InputManager::keyboardEventWidget(watched, event);
    QWidget *host = parentWidget();
    return host && target && (target == host || host->isAncestorOf(target));
}

void LoadingOverlay::hideAnimated(bool animated, int afterMs)
{
    if (afterMs > 0) {
        QTimer::singleShot(afterMs, this, [this, animated] { hideAnimated(animated, 0); });
        return;
    }
    if (!animated || m_queued) {
        finishHide(); // a message still waiting its turn was never seen
        return;
    }
    if (m_hiding)
        return;
    m_hiding = true;
    // The answer is in: the screen gets its keyboard back before it reacts.
    unblockKeys();
    auto *fade = new QPropertyAnimation(this, "fadeOpacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(m_opacity);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &LoadingOverlay::finishHide);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoadingOverlay::finishHide()
{
    // Detach at once so the host no longer counts it, then delete.
    m_hiding = true;
    unblockKeys();
    if (m_spinTimer)
        m_spinTimer->stop();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    QWidget::hide();
    setParent(nullptr);
    deleteLater();
}

void LoadingOverlay::setFadeOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    m_panelFade->setOpacity(opacity); // repaints the panel
    if (m_dimmed)
        update();
}

void LoadingOverlay::layoutPanel()
{
    // As wide as the longest line of text, so a short message stays on one
    // line; a longer one wraps at the window's width less the margins.
    int contentWidth = m_icon->isHidden() ? 0 : kSpinnerSize;
    for (const QLabel *label : {m_label, m_details}) {
        if (label->isHidden())
            continue;
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (const QString &line : lines)
            contentWidth = qMax(contentWidth, metrics.horizontalAdvance(line) + 1);
    }
    const int minWidth = m_mode == Mode::Indeterminate ? 110 : 80;
    const int maxWidth = qMax(minWidth, width() - 2 * kWindowMargin);
    const int panelWidth = qBound(minWidth, contentWidth + 2 * kPanelPadding, maxWidth);
    const int forWidth = m_panel->layout()->heightForWidth(panelWidth);
    const int panelHeight = forWidth > 0 ? forWidth : m_panel->sizeHint().height();
    m_panel->resize(panelWidth, panelHeight);
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

bool LoadingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::Paint) {
        // Taken here: while keys are blocked this filter also watches the
        // whole application and would see the same paint event twice.
        paintPanel();
        return true;
    }
    if (m_blocksKeys && isKeyEventForHost(watched, event)) {
        // An accepted shortcut override keeps the window's shortcuts from
        // firing; the key itself then stops here too.
        event->accept();
        return true;
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void LoadingOverlay::paintEvent(QPaintEvent *)
{
    if (m_waiting || !m_dimmed)
        return; // beneath a message it holds the input and the message shows
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.fillRect(rect(), Palette::loadingDim);
}

void LoadingOverlay::paintPanel()
{
    QPainter painter(m_panel);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect panel = m_panel->rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::loadingBox);
    painter.drawRoundedRect(panel, 10, 10);
    if (m_mode == Mode::Indeterminate) {
        const QRect spinner(panel.center().x() - kSpinnerSize / 2,
                            panel.top() + kPanelPadding, kSpinnerSize, kSpinnerSize);
        QPen pen(Palette::color(Palette::white), 3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawArc(spinner.adjusted(4, 4, -4, -4), -m_spinAngle * 16, 270 * 16);
    }
}
