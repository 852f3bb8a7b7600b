#include "ui/SheetHost.h"

#include "ui/InputManager.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include <utility>

namespace {

// How long the sheets a cover kept out of sight take to come back.
constexpr int kUncoverRevealMs = 200;

// What the host keeps for a sheet it shows with a look; a child of the sheet,
// so it goes with it. It watches the sheet for taps on its background.
class SheetState : public QObject
{
public:
    explicit SheetState(QWidget *sheet, const SheetLook &shownWith)
        : QObject(sheet)
        , look(shownWith)
    {
        setObjectName(QStringLiteral("sheetState"));
        sheet->installEventFilter(this);
    }

    static SheetState *of(const QWidget *sheet)
    {
        return sheet ? sheet->findChild<SheetState *>(QStringLiteral("sheetState"), Qt::FindDirectChildrenOnly)
                     : nullptr;
    }

    SheetLook look;
    QPointer<QWidget> dimming;
    QPointer<QAbstractAnimation> motion;
    bool hiding = false;
    // The widget that had the keyboard before a key-holding sheet took it.
    QPointer<QWidget> restoreFocus;
    // A press on the background came once the sheet was up: its release
    // there is a background tap.
    bool backgroundPressed = false;

protected:
    // A tap reaches the sheet itself where none of its parts takes it: on the
    // dimming, or on a part of the panel that ignores taps. Only the first is
    // a background tap. A sheet that does not hide on one still gets it.
    // A tap that began while the sheet was still coming up is no background
    // tap: it is the quick second click of the tap that opened the sheet
    // (where the opening button was, the sheet now is), not the user's
    // answer to the sheet.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!look.hideOnBackgroundTap || watched != parent()
            || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
                && type != QEvent::MouseButtonDblClick))
            return QObject::eventFilter(watched, event);
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (look.panel && look.panel->geometry().contains(at)) {
            backgroundPressed = false;
            return QObject::eventFilter(watched, event);
        }
        mouse->accept();
        auto *sheet = static_cast<QWidget *>(watched);
        if (type == QEvent::MouseButtonPress) {
            const bool comingUp = motion && !hiding;
            backgroundPressed = mouse->button() == Qt::LeftButton && !comingUp;
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            const bool tapped = backgroundPressed && sheet->rect().contains(at);
            backgroundPressed = false;
            if (tapped)
                SheetHost::hide(sheet);
        }
        return true;
    }
};

// The dimming: the sheet's lowest layer, as large as the sheet, drawn only;
// taps go through it to the sheet.
class DimmingLayer : public QWidget
{
public:
    DimmingLayer(QWidget *sheet, const QColor &colour)
        : QWidget(sheet)
        , m_colour(colour)
    {
        setObjectName(QStringLiteral("sheetDimming"));
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(sheet->rect());
        sheet->installEventFilter(this);
        lower();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

QGraphicsOpacityEffect *opacityEffect(QWidget *sheet)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(sheet->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(sheet);
        effect->setOpacity(1.0);
        sheet->setGraphicsEffect(effect);
    }
    return effect;
}

// The motions of one show or hide, run together; nullptr when nothing moves.
QAbstractAnimation *motion(QWidget *sheet, const SheetLook &look, int motions, bool in, int durationMs)
{
    if (durationMs <= 0)
        return nullptr;
    auto *group = new QParallelAnimationGroup(sheet);
    if ((motions & SheetLook::Fade) != 0) {
        QGraphicsOpacityEffect *effect = opacityEffect(sheet);
        if (in)
            effect->setOpacity(0.0);
        auto *fade = new QPropertyAnimation(effect, "opacity", group);
        fade->setDuration(durationMs);
        fade->setEndValue(in ? 1.0 : 0.0);
        group->addAnimation(fade);
    }
    if ((motions & SheetLook::Slide) != 0 && look.panel) {
        QWidget *panel = look.panel;
        const QPoint below(panel->x(), sheet->height());
        const QPoint resting(panel->x(), sheet->height() - panel->height());
        if (in)
            panel->move(below);
        auto *slide = new QPropertyAnimation(panel, "pos", group);
        slide->setDuration(durationMs);
        slide->setEndValue(in ? resting : below);
        group->addAnimation(slide);
    }
    if (group->animationCount() == 0) {
        delete group;
        return nullptr;
    }
    return group;
}

// Stops a reveal still fading the sheet in, so nothing else moves its opacity.
void stopReveal(QWidget *sheet)
{
    if (QGraphicsEffect *effect = sheet->graphicsEffect()) {
        if (auto *fading = effect->findChild<QPropertyAnimation *>(QStringLiteral("revealFade")))
            fading->stop();
    }
}

void takeAway(QWidget *sheet)
{
    sheet->hide();
    sheet->setParent(nullptr);
    sheet->deleteLater();
}

} // namespace

SheetHost::SheetHost(QObject *parent)
    : QObject(parent)
{
}

SheetHost *SheetHost::instance()
{
    static SheetHost *host = new SheetHost(QCoreApplication::instance());
    return host;
}

bool SheetHost::attach(QWidget *sheet)
{
    if (!attachTo(Window::keyWindow(), sheet))
        return false;
    instance()->keepUnderCover(sheet);
    return true;
}

bool SheetHost::attachTo(QWidget *window, QWidget *sheet)
{
    if (!sheet)
        return false;
    if (!window) {
        sheet->hide();
        sheet->deleteLater();
        return false;
    }
    SheetHost *self = instance();
    self->watch(window);
    self->m_sheets.removeIf([sheet](const QPointer<QWidget> &s) { return s.isNull() || s == sheet; });
    self->m_sheets.append(sheet);
    sheet->setParent(window);
    sheet->setGeometry(window->rect());
    sheet->show();
    sheet->raise();
    return true;
}

void SheetHost::watch(QWidget *window)
{
    m_watchedWindows.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    if (m_watchedWindows.contains(window))
        return;
    m_watchedWindows.append(window);
    window->installEventFilter(this);
    // A new root replaces the whole content: the sheets over the old one go
    // with it, as they would with a screen of their own.
    if (auto *appWindow = qobject_cast<Window *>(window)) {
        QObject::connect(appWindow, &Window::rootViewControllerChanged, this, [this, appWindow] {
            const auto goes = [appWindow](const QPointer<QWidget> &s) {
                if (s.isNull())
                    return true;
                const SheetState *state = SheetState::of(s);
                return s->parentWidget() == appWindow && (!state || state->look.leavesWithRoot);
            };
            for (const QPointer<QWidget> &shown : std::as_const(m_sheets)) {
                if (shown && goes(shown))
                    shown->deleteLater();
            }
            m_sheets.removeIf(goes);
        });
    }
}

bool SheetHost::show(QWidget *sheet, const SheetLook &look)
{
    return showOn(Window::keyWindow(), sheet, look);
}

bool SheetHost::showOn(QWidget *window, QWidget *sheet, const SheetLook &look)
{
    if (!sheet)
        return false;
    if (SheetState *state = SheetState::of(sheet)) {
        // Shown already (or on its way out): a second show changes nothing.
        return !state->hiding && sheet->parentWidget();
    }
    if (!attachTo(window, sheet))
        return false;
    auto *state = new SheetState(sheet, look);
    if (look.holdsKeys)
        instance()->holdKeys(sheet);
    if (look.dim)
        state->dimming = new DimmingLayer(sheet, look.dimColour);
    if (look.panel && (look.showMotion & SheetLook::Slide) == 0)
        look.panel->move(look.panel->x(), sheet->height() - look.panel->height());
    QAbstractAnimation *in = motion(sheet, look, look.showMotion, true, look.durationMs);
    if (!in) {
        if (look.didShow)
            look.didShow();
        instance()->keepUnderCover(sheet);
        return true;
    }
    state->motion = in;
    if (look.didShow) {
        const QPointer<QWidget> guard = sheet;
        // finished comes only when the motion ran to its end, not when a
        // hide stopped it halfway.
        QObject::connect(in, &QAbstractAnimation::finished, sheet, [guard] {
            const SheetState *shown = SheetState::of(guard);
            if (!shown || shown->hiding)
                return;
            // A copy: the callback may hide the sheet and so end the state.
            const std::function<void()> didShow = shown->look.didShow;
            didShow();
        });
    }
    in->start(QAbstractAnimation::DeleteWhenStopped);
    instance()->keepUnderCover(sheet);
    return true;
}

void SheetHost::hide(QWidget *sheet, int durationMs)
{
    if (!sheet)
        return;
    SheetState *state = SheetState::of(sheet);
    if (!state) {
        takeAway(sheet);
        return;
    }
    if (state->hiding)
        return;
    state->hiding = true;
    if (state->look.holdsKeys)
        instance()->releaseKeys(sheet);
    if (state->motion)
        state->motion->stop();
    stopReveal(sheet);
    if (state->look.willHide) {
        // A copy: the callback may let go of what it captured.
        const std::function<void()> willHide = state->look.willHide;
        const QPointer<QWidget> alive = sheet;
        willHide();
        if (!alive)
            return;
    }
    const int ms = durationMs < 0 ? state->look.durationMs : durationMs;
    QAbstractAnimation *out = motion(sheet, state->look, state->look.hideMotion, false, ms);
    if (!out) {
        takeAway(sheet);
        return;
    }
    state->motion = out;
    const QPointer<QWidget> guard = sheet;
    QObject::connect(out, &QAbstractAnimation::finished, sheet, [guard] {
        if (guard)
            takeAway(guard);
    });
    out->start(QAbstractAnimation::DeleteWhenStopped);
}

void SheetHost::conceal(QWidget *sheet)
{
    if (!sheet)
        return;
    stopReveal(sheet);
    opacityEffect(sheet)->setOpacity(0.0);
    sheet->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void SheetHost::reveal(QWidget *sheet, int durationMs)
{
    if (!sheet || isHiding(sheet))
        return;
    sheet->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    stopReveal(sheet);
    QGraphicsOpacityEffect *effect = opacityEffect(sheet);
    if (durationMs <= 0) {
        effect->setOpacity(1.0);
        return;
    }
    auto *fade = new QPropertyAnimation(effect, "opacity", effect);
    fade->setObjectName(QStringLiteral("revealFade"));
    fade->setDuration(durationMs);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void SheetHost::cover(QWidget *screen, std::function<bool(const QWidget *sheet)> showsOver)
{
    if (!screen)
        return;
    SheetHost *self = instance();
    for (const Cover &existing : std::as_const(self->m_covers)) {
        if (existing.id == screen)
            return;
    }
    self->m_covers.append({screen, screen, std::move(showsOver), {}});
    // A cover that goes without letting anyone through takes what it hid
    // with it.
    QObject::connect(screen, &QObject::destroyed, self, [self, id = static_cast<const QObject *>(screen)] {
        QList<QPointer<QWidget>> hidden;
        self->m_covers.removeIf([id, &hidden](const Cover &c) {
            if (c.id != id)
                return false;
            hidden += c.concealed;
            return true;
        });
        for (const QPointer<QWidget> &sheet : std::as_const(hidden)) {
            if (sheet)
                hide(sheet, 0);
        }
    });
    // It covers only while it is in sight: an unlock waiting on a tab the
    // merchant left hides nothing of the tab in front.
    screen->installEventFilter(self);
    self->concealAllUnder(self->m_covers.last());
}

void SheetHost::concealAllUnder(Cover &cover)
{
    const QList<QPointer<QWidget>> shown = m_sheets;
    for (const QPointer<QWidget> &sheet : shown) {
        if (sheet)
            concealUnder(cover, sheet);
    }
}

void SheetHost::revealFrom(QList<QPointer<QWidget>> concealed)
{
    for (const QPointer<QWidget> &sheet : std::as_const(concealed)) {
        if (sheet)
            reveal(sheet, kUncoverRevealMs);
    }
}

bool SheetHost::coverShownOrHidden(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    for (Cover &cover : m_covers) {
        if (cover.id != watched)
            continue;
        if (event->type() == QEvent::Show) {
            concealAllUnder(cover);
            return true;
        }
        // Out of sight because its tab was left: what it concealed comes
        // back. Out of sight with everything it guarded (a new root, as
        // after a sign-out): it keeps it, and takes it along as it goes.
        const auto *window = qobject_cast<const Window *>(cover.screen ? cover.screen->window() : nullptr);
        const ViewController *root = window ? window->rootViewController() : nullptr;
        if (root && root->isAncestorOf(cover.screen))
            revealFrom(std::exchange(cover.concealed, {}));
        return true;
    }
    return false;
}

void SheetHost::uncover(QWidget *screen)
{
    SheetHost *self = instance();
    QList<QPointer<QWidget>> back;
    self->m_covers.removeIf([screen, &back](const Cover &c) {
        if (c.id != screen)
            return false;
        back += c.concealed;
        return true;
    });
    if (screen)
        screen->removeEventFilter(self);
    self->revealFrom(back);
}

void SheetHost::concealUnder(Cover &cover, QWidget *sheet)
{
    if (!cover.screen || !cover.screen->isVisible() || sheet->window() != cover.screen->window() || isHiding(sheet)
        || sheet->testAttribute(Qt::WA_TransparentForMouseEvents) || cover.concealed.contains(sheet)
        || (cover.showsOver && cover.showsOver(sheet)))
        return;
    // A motion still bringing it up would fade it back in: it ends first.
    if (SheetState *state = SheetState::of(sheet); state && state->motion)
        state->motion->setCurrentTime(state->motion->totalDuration());
    conceal(sheet);
    cover.concealed.append(sheet);
}

void SheetHost::keepUnderCover(QWidget *sheet)
{
    for (Cover &cover : m_covers) {
        if (sheet)
            concealUnder(cover, sheet);
    }
}

bool SheetHost::isHiding(const QWidget *sheet)
{
    const SheetState *state = SheetState::of(sheet);
    return state && state->hiding;
}

QWidget *SheetHost::dimmingView(const QWidget *sheet)
{
    const SheetState *state = SheetState::of(sheet);
    return state ? state->dimming.data() : nullptr;
}

qreal SheetHost::opacity(const QWidget *sheet)
{
    const auto *effect = sheet ? qobject_cast<const QGraphicsOpacityEffect *>(sheet->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

QList<QWidget *> SheetHost::sheets()
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &sheet : std::as_const(instance()->m_sheets)) {
        if (sheet && sheet->isVisible())
            shown.append(sheet);
    }
    return shown;
}

bool SheetHost::keepsKeysFrom(const QWidget *widget)
{
    const QWidget *holder = keyHolderOf(widget);
    return holder && holder != widget && !holder->isAncestorOf(widget);
}

QWidget *SheetHost::keyHolderOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QWidget *window = widget->window();
    const auto &shown = instance()->m_sheets;
    // From the top down: a widget inside a sheet above every key-holding
    // sheet of its window keeps its keys; the first key-holding sheet it
    // meets, around it or above it, holds them.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        QWidget *sheet = it->data();
        if (!sheet || sheet->window() != window || !sheet->isVisible()
            || sheet->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const SheetState *state = SheetState::of(sheet);
        if (state && state->hiding)
            continue;
        const bool holds = state && state->look.holdsKeys;
        if (holds || sheet == widget || sheet->isAncestorOf(widget))
            return holds ? sheet : nullptr;
    }
    return nullptr;
}

bool SheetHost::takeSheetKey(QWidget *target, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool escape = key->key() == Qt::Key_Escape;
    if ((!escape && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only where the key was sent: a key that a field below let through
    // (Return in a line edit) goes on to the field's parents, and the alert
    // that very key just opened must not take it there.
    QWidget *window = target->window();
    QWidget *focus = window->focusWidget();
    if (target != (focus ? focus : window))
        return false;
    const SheetState *state = SheetState::of(keyHolderOf(target));
    if (!state)
        return false;
    // A copy: the action may close the sheet and so end the state.
    const std::function<void()> action = escape ? state->look.escapeKey : state->look.returnKey;
    if (!action)
        return false;
    // The override is taken so no shortcut of the window fires; the press
    // then comes here as a key.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        action();
    event->accept();
    return true;
}

void SheetHost::holdKeys(QWidget *sheet)
{
    if (!m_filtersKeys) {
        m_filtersKeys = true;
        qApp->installEventFilter(this);
    }
    SheetState *state = SheetState::of(sheet);
    QWidget *focus = sheet->window()->focusWidget();
    // A text field below keeps its keyboard (the wallet's amount bar stays
    // docked under its notice); its keys are kept from it all the same.
    if (focus && InputManager::isTextInput(focus) && !sheet->isAncestorOf(focus))
        return;
    if (state)
        state->restoreFocus = focus;
    if (sheet->focusPolicy() == Qt::NoFocus)
        sheet->setFocusPolicy(Qt::StrongFocus);
    sheet->setFocus(Qt::OtherFocusReason);
}

void SheetHost::releaseKeys(QWidget *sheet)
{
    const SheetState *state = SheetState::of(sheet);
    QWidget *focus = sheet->window()->focusWidget();
    const bool holdsFocus = focus && (focus == sheet || sheet->isAncestorOf(focus));
    if (!holdsFocus)
        return; // someone moved the focus meanwhile (a new screen, another sheet)
    QWidget *previous = state ? state->restoreFocus.data() : nullptr;
    if (previous && previous->isVisible() && previous->isEnabled() && !keepsKeysFrom(previous)) {
        previous->setFocus(Qt::OtherFocusReason);
        return;
    }
    focus->clearFocus();
}

bool SheetHost::isWatchedWindow(const QObject *object) const
{
    for (const QPointer<QWidget> &window : m_watchedWindows) {
        if (window && static_cast<const QObject *>(window.data()) == object)
            return true;
    }
    return false;
}

bool SheetHost::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_covers.isEmpty() && coverShownOrHidden(watched, event))
        return QObject::eventFilter(watched, event);
    if (m_filtersKeys) {
        QWidget *target = InputManager::keyboardEventWidget(watched, event);
        if (target && takeSheetKey(target, event))
            return true;
        if (target && keepsKeysFrom(target)) {
            // An accepted shortcut override keeps the window's shortcuts from
            // firing; the key itself then stops here too.
            event->accept();
            return true;
        }
    }
    // A screen presented on the window raises itself once it is in place;
    // the sheets go back on top right after that. Only the windows it
    // watches are asked about (by address: the application-wide key filter
    // brings every object's events here).
    if (event->type() == QEvent::ChildAdded && !m_raisePending && isWatchedWindow(watched)
        && qobject_cast<ViewController *>(static_cast<QChildEvent *>(event)->child())) {
        m_raisePending = true;
        QMetaObject::invokeMethod(this, [this] { raiseSheets(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void SheetHost::raiseSheets()
{
    m_raisePending = false;
    m_sheets.removeIf([](const QPointer<QWidget> &s) { return s.isNull() || s->parentWidget() != s->window(); });
    for (const QPointer<QWidget> &sheet : std::as_const(m_sheets)) {
        if (sheet->isVisible())
            sheet->raise();
    }
}
