#include "ui/InputManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTouchEvent>
#include <QValidator>

#include <optional>
#include <utility>

// The strip at the bottom of a window that carries the docked views. It takes
// no focus, so tapping a key never steals the focus from the field.
//
// Once raised it takes no press where the tap that raised it was pressed (a
// tap beside the dock, whose release raised it) within the double-click time
// of that tap's release: that is the quick second click of that tap (where
// the tapped button was, a key of the pad now is), not a tap on a key. Such a
// press, and the moves and release of it, go nowhere, as SheetHost does for a
// sheet coming up. Any other press on it is the user's own.
class InputDock : public QWidget
{
public:
    explicit InputDock(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("inputDock"));
        setFocusPolicy(Qt::NoFocus);
        hide();
        // Where presses land, so the one that raised the dock is known.
        qApp->installEventFilter(this);
    }

    ~InputDock() override { qApp->removeEventFilter(this); }

    // The dock slides up by this animation; raised by a tap when that tap's
    // release is being handled (a field focused in code has no tap).
    void rise(QAbstractAnimation *slide)
    {
        m_rising = slide;
        m_raisedAt = m_releasing ? m_lastPress : std::nullopt;
        m_raisedWhen = m_lastRelease;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: {
            const std::optional<QPointF> at = pressedAt(event);
            if (!at)
                return false;
            const bool again = comesAgain(*at, static_cast<QInputEvent *>(event)->timestamp()) && holds(watched);
            // A press on the dock up (a key typed) raises nothing.
            if (event->type() != QEvent::MouseButtonDblClick)
                m_lastPress = isVisible() && QRectF(rect()).contains(mapFromGlobal(*at)) ? std::nullopt : at;
            m_heldPress = again;
            return again;
        }
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
            return m_heldPress && holds(watched);
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (m_heldPress && holds(watched)) {
                m_heldPress = false;
                return true;
            }
            m_lastRelease = static_cast<QInputEvent *>(event)->timestamp();
            // What this release sets off runs in this turn of the event loop.
            if (!m_releasing) {
                m_releasing = true;
                QTimer::singleShot(0, this, [this] { m_releasing = false; });
            }
            return false;
        default:
            return false;
        }
    }

private:
    static std::optional<QPointF> pressedAt(QEvent *event)
    {
        if (event->type() == QEvent::TouchBegin) {
            const auto *touch = static_cast<QTouchEvent *>(event);
            if (touch->points().isEmpty())
                return std::nullopt;
            return touch->points().constFirst().globalPosition();
        }
        return static_cast<QMouseEvent *>(event)->globalPosition();
    }

    // The second click of the tap that raised the dock: where it was
    // pressed, within the double-click time of its release.
    bool comesAgain(const QPointF &at, quint64 when) const
    {
        if (!m_rising || !m_raisedAt)
            return false;
        const QStyleHints *hints = QGuiApplication::styleHints();
        const int near = qMax(hints->mouseDoubleClickDistance(), hints->touchDoubleTapDistance());
        const quint64 soon = quint64(qMax(0, hints->mouseDoubleClickInterval()));
        return when >= m_raisedWhen && when - m_raisedWhen <= soon && QLineF(at, *m_raisedAt).length() <= near;
    }

    bool holds(QObject *watched) const
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && (widget == this || isAncestorOf(widget));
    }

    QPointer<QAbstractAnimation> m_rising;
    std::optional<QPointF> m_lastPress;
    std::optional<QPointF> m_raisedAt;
    // The event times of the last release and of the one that raised the dock.
    quint64 m_lastRelease = 0;
    quint64 m_raisedWhen = 0;
    bool m_releasing = false;
    bool m_heldPress = false;
};

namespace {

QTextCursor cursorOf(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->textCursor();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->textCursor();
    return {};
}

void setCursorOf(QWidget *field, const QTextCursor &cursor)
{
    if (auto *edit = qobject_cast<QTextEdit *>(field))
        edit->setTextCursor(cursor);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setTextCursor(cursor);
}

int heightOf(const QWidget *view)
{
    return view->height() > 0 ? view->height() : qMax(0, view->sizeHint().height());
}

bool isInside(const QWidget *widget, const QWidget *container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// One change of a text, as a hook is asked about it: `length` characters at
// `location` of the text before gave way to `replacement`.
struct TextChange
{
    int location = 0;
    int length = 0;
    QString replacement;
};

// The change that turned `before` into `after`, the caret at `caret` after
// it. An edit ends at the caret (typed or pasted text, a deletion), so the
// text behind the caret is what followed the edit before; this places a
// character typed next to its twin where it was typed. Otherwise, the
// shortest change that explains the two texts.
TextChange changeBetween(const QString &before, const QString &after, int caret)
{
    const qsizetype tail = after.size() - caret;
    if (caret >= 0 && tail >= 0 && tail <= before.size()
        && QStringView(before).last(tail) == QStringView(after).last(tail)) {
        const qsizetype headRoom = qMin<qsizetype>(caret, before.size() - tail);
        qsizetype head = 0;
        while (head < headRoom && before.at(head) == after.at(head))
            ++head;
        return {int(head), int(before.size() - tail - head), after.mid(head, caret - head)};
    }
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype same = 0;
    while (same < shorter - head && before.at(before.size() - 1 - same) == after.at(after.size() - 1 - same))
        ++same;
    return {int(head), int(before.size() - head - same), after.mid(head, after.size() - head - same)};
}

} // namespace

// A line edit checks every change of its text with its validator, whatever
// brought the change, and takes back a change the validator refuses before
// any signal goes out: the one place a hook holds for every road. The
// field's own validator is asked first.
class InputManager::ChangeGuard : public QValidator
{
public:
    ChangeGuard(QLineEdit *field, QValidator *own)
        : QValidator(field)
        , m_field(field)
        , m_own(own)
        , m_before(field->text())
    {
        // A change that went through unasked (the program's) is the new
        // starting point.
        connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    QValidator *own() const { return m_own; }

    State validate(QString &input, int &pos) const override
    {
        const State state = m_own ? m_own->validate(input, pos) : Acceptable;
        // A text the field is not taking now (a fix-up tried out), or no
        // change at all, asks nothing.
        if (state == Invalid || input != m_field->text() || input == m_before)
            return state;
        // The line edit records every edit of the user as a step to undo;
        // setText starts afresh, and an undo leaves a step to redo: the
        // program's changes and a return to an earlier text go unasked.
        const bool edited = m_field->isModified() && !m_field->isRedoAvailable();
        if (edited) {
            const TextChange change = changeBetween(m_before, input, pos);
            if (!InputManager::instance()->askAboutChange(m_field, m_before, change.location, change.length,
                                                          change.replacement))
                return Invalid;
        }
        m_before = input;
        return state;
    }

    void fixup(QString &input) const override
    {
        if (m_own)
            m_own->fixup(input);
    }

private:
    QLineEdit *m_field;
    QPointer<QValidator> m_own;
    mutable QString m_before;
};

InputManager *InputManager::instance()
{
    static QPointer<InputManager> manager;
    if (!manager)
        manager = new InputManager(qApp);
    return manager;
}

InputManager::InputManager(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &InputManager::onFocusChanged);
}

InputManager::Attachment &InputManager::attachment(QWidget *field)
{
    auto it = m_attachments.find(field);
    if (it == m_attachments.end()) {
        it = m_attachments.insert(field, Attachment{});
        connect(field, &QObject::destroyed, this, [this, field] { m_attachments.remove(field); });
    }
    return it.value();
}

const InputManager::Attachment *InputManager::findAttachment(const QWidget *field) const
{
    auto it = m_attachments.constFind(field);
    return it == m_attachments.constEnd() ? nullptr : &it.value();
}

void InputManager::setInputView(QWidget *field, QWidget *view)
{
    if (!field)
        return;
    InputManager *self = instance();
    if (view && !view->parentWidget())
        view->setParent(field);
    if (view && view != self->m_dockedInput)
        view->hide();
    self->attachment(field).inputView = view;
}

QWidget *InputManager::inputView(const QWidget *field)
{
    const Attachment *a = instance()->findAttachment(field);
    return a ? a->inputView.data() : nullptr;
}

void InputManager::setInputAccessoryView(QWidget *field, QWidget *view)
{
    if (!field)
        return;
    InputManager *self = instance();
    if (view && !view->parentWidget())
        view->setParent(field);
    if (view && view != self->m_dockedAccessory)
        view->hide();
    self->attachment(field).accessoryView = view;
}

QWidget *InputManager::inputAccessoryView(const QWidget *field)
{
    const Attachment *a = instance()->findAttachment(field);
    return a ? a->accessoryView.data() : nullptr;
}

void InputManager::setShouldChangeCharacters(QWidget *field, ShouldChangeHook hook)
{
    if (!field)
        return;
    InputManager *self = instance();
    Attachment &a = self->attachment(field);
    const bool hadHook = bool(a.hook);
    a.hook = std::move(hook);
    auto *line = qobject_cast<QLineEdit *>(field);
    if (a.hook && !hadHook) {
        if (!a.typingRule)
            field->installEventFilter(self);
        if (line) {
            a.guard = new ChangeGuard(line, const_cast<QValidator *>(line->validator()));
            line->setValidator(a.guard);
        }
    } else if (!a.hook && hadHook) {
        if (!a.typingRule)
            field->removeEventFilter(self);
        if (line && a.guard) {
            if (line->validator() == a.guard)
                line->setValidator(a.guard->own());
            delete a.guard.data();
        }
    }
}

void InputManager::setTypingRule(QWidget *field, ShouldChangeHook rule)
{
    if (!field)
        return;
    InputManager *self = instance();
    Attachment &a = self->attachment(field);
    const bool hadRule = bool(a.typingRule);
    a.typingRule = std::move(rule);
    // The keys and input-method text come through the filter the hook uses.
    if (a.typingRule && !hadRule && !a.hook)
        field->installEventFilter(self);
    else if (!a.typingRule && hadRule && !a.hook)
        field->removeEventFilter(self);
}

bool InputManager::takesTyping(QWidget *field, int location, int length, const QString &typed)
{
    const Attachment *a = instance()->findAttachment(field);
    if (!a || !a->typingRule)
        return true;
    const ShouldChangeHook rule = a->typingRule;
    return rule(field, location, length, typed);
}

bool InputManager::hasShouldChangeCharacters(const QWidget *field)
{
    const Attachment *a = instance()->findAttachment(field);
    return a && a->hook;
}

bool InputManager::shouldChangeCharacters(QWidget *field, int location, int length,
                                          const QString &replacement)
{
    const Attachment *a = instance()->findAttachment(field);
    if (!a || !a->hook)
        return true;
    // Copy: the hook may replace itself while it runs.
    const ShouldChangeHook hook = a->hook;
    return hook(field, location, length, replacement);
}

bool InputManager::askAboutChange(QWidget *field, const QString &before, int location, int length,
                                  const QString &replacement)
{
    auto it = m_attachments.find(field);
    if (it == m_attachments.end() || !it->hook)
        return true;
    // The hook sees the field as it was before the change.
    const std::optional<QString> outer = std::exchange(it->textBeforeChange, before);
    const ShouldChangeHook hook = it->hook;
    const QPointer<QWidget> alive = field;
    const bool agreed = hook(field, location, length, replacement);
    if (alive) {
        it = m_attachments.find(field);
        if (it != m_attachments.end())
            it->textBeforeChange = outer;
    }
    return agreed;
}

bool InputManager::isKeyboardEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// The web view sends shortcut overrides to its own items too, even as they are
// being destroyed, and their library carries no run-time type information:
// the sanitizer's type check cannot read such an object and would stop the
// program, though only Qt's widget flag (alive until the QObject part goes) is
// read here.
__attribute__((no_sanitize("vptr")))
QWidget *InputManager::keyboardEventWidget(QObject *receiver, const QEvent *event)
{
    if (!isKeyboardEvent(event) || !receiver || !receiver->isWidgetType())
        return nullptr;
    return static_cast<QWidget *>(receiver);
}

bool InputManager::isTextInput(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QTextEdit *>(object)
        || qobject_cast<const QPlainTextEdit *>(object);
}

int InputManager::selectionStart(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QTextCursor cursor = cursorOf(field);
    return cursor.isNull() ? 0 : cursor.selectionStart();
}

int InputManager::selectionLength(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->hasSelectedText() ? line->selectionLength() : 0;
    const QTextCursor cursor = cursorOf(field);
    return cursor.isNull() ? 0 : cursor.selectionEnd() - cursor.selectionStart();
}

QString InputManager::text(const QWidget *field)
{
    if (const Attachment *a = instance()->findAttachment(field); a && a->textBeforeChange)
        return *a->textBeforeChange;
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->toPlainText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    return {};
}

bool InputManager::hasText(const QWidget *field)
{
    return !text(field).isEmpty();
}

void InputManager::insertText(QWidget *field, const QString &text)
{
    if (!takesTyping(field, selectionStart(field), selectionLength(field), text))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->insert(text);
        return;
    }
    QTextCursor cursor = cursorOf(field);
    if (cursor.isNull())
        return;
    cursor.insertText(text);
    setCursorOf(field, cursor);
}

void InputManager::deleteBackward(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->backspace();
        return;
    }
    QTextCursor cursor = cursorOf(field);
    if (cursor.isNull())
        return;
    cursor.deletePreviousChar();
    setCursorOf(field, cursor);
}

QRect InputManager::keyboardFrame() const
{
    if (!m_docked || !m_dock)
        return {};
    const QWidget *win = m_dock->parentWidget();
    const int h = m_dock->height();
    return QRect(0, win->height() - h, win->width(), h);
}

bool InputManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::ContextMenu
        && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *line = qobject_cast<QLineEdit *>(watched);
    if (!line || line->isReadOnly())
        return QObject::eventFilter(watched, event);

    if (type == QEvent::ContextMenu) {
        showCheckedContextMenu(line, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (type == QEvent::Drop) {
        // Dropped text lands where it is dropped, as if typed there.
        auto *drop = static_cast<QDropEvent *>(event);
        const QString dropped = drop->mimeData() ? drop->mimeData()->text() : QString();
        const int at = line->cursorPositionAt(drop->position().toPoint());
        if (dropped.isEmpty() || shouldChangeCharacters(line, at, 0, dropped))
            return false;
        drop->ignore();
        return true;
    }

    if (event->type() == QEvent::InputMethod) {
        // Text that an input method commits counts as typing.
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->commitString().isEmpty() && im->replacementLength() == 0)
            return false;
        int location = selectionStart(line);
        int count = selectionLength(line);
        if (count == 0 && im->replacementLength() > 0) {
            location += im->replacementStart();
            count = im->replacementLength();
        }
        return !shouldChangeCharacters(line, location, count, im->commitString())
            || !takesTyping(line, location, count, im->commitString());
    }

    auto *key = static_cast<QKeyEvent *>(event);
    const int start = selectionStart(line);
    const int selected = selectionLength(line);
    const int length = int(line->text().size());
    int location = start;
    int count = selected;
    QString replacement;

    if (key->matches(QKeySequence::Paste)) {
        replacement = QApplication::clipboard()->text();
    } else if (key->matches(QKeySequence::Cut)) {
        // Cutting deletes the selection; nothing selected, nothing changes.
        if (selected == 0)
            return false;
    } else if (key->key() == Qt::Key_Backspace) {
        if (selected == 0) {
            if (start == 0)
                return false;
            location = start - 1;
            count = 1;
        }
    } else if (key->key() == Qt::Key_Delete) {
        if (selected == 0) {
            if (start >= length)
                return false;
            count = 1;
        }
    } else {
        // A key held with Ctrl or Meta is a command (select all, copy, undo),
        // never text, whatever text the platform attaches to it.
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        // A key the field's keypad would not have: nothing happens.
        if (!takesTyping(line, location, count, typed))
            return true;
        replacement = typed;
    }
    if (shouldChangeCharacters(line, location, count, replacement))
        return false;
    // Refused: swallow the key so the field stays as it is.
    return true;
}

void InputManager::showCheckedContextMenu(QLineEdit *line, const QPoint &globalPos)
{
    // The field's own menu, with the actions that change the text asking the
    // hook first, exactly as their keys do.
    QMenu *menu = line->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("fieldContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QLineEdit> field(line);
    // Newer Qt names the actions; older Qt is known by the menu text it
    // builds (its own translation of it).
    auto reroute = [&](const QString &name, const char *qtText, std::function<void(QLineEdit *)> run) {
        const QString text = QCoreApplication::translate("QLineEdit", qtText);
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->objectName() != name && !action->text().startsWith(text))
                continue;
            // Only the field's own slot goes; the menu keeps its connections.
            action->disconnect(line);
            QObject::connect(action, &QAction::triggered, line, [field, run] {
                if (field)
                    run(field);
            });
        }
    };
    reroute(QStringLiteral("edit-paste"), "&Paste", [](QLineEdit *f) {
        if (shouldChangeCharacters(f, selectionStart(f), selectionLength(f), QApplication::clipboard()->text()))
            f->paste();
    });
    reroute(QStringLiteral("edit-cut"), "Cu&t", [](QLineEdit *f) {
        if (f->hasSelectedText() && shouldChangeCharacters(f, selectionStart(f), selectionLength(f), QString()))
            f->cut();
    });
    reroute(QStringLiteral("edit-delete"), "Delete", [](QLineEdit *f) {
        if (f->hasSelectedText() && shouldChangeCharacters(f, selectionStart(f), selectionLength(f), QString()))
            f->del();
    });
    menu->popup(globalPos);
}

void InputManager::onFocusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old)
    // Focus moving into a docked panel (say a field on the accessory) keeps
    // the keyboard where it is.
    if (m_dock && isInside(now, m_dock))
        return;

    if (m_editing && m_editing != now) {
        QWidget *ended = m_editing;
        m_editing = nullptr;
        emit textDidEndEditing(ended);
    }
    if (now && now != m_editing && isTextInput(now)) {
        m_editing = now;
        emit textDidBeginEditing(now);
    }

    const Attachment *a = now ? findAttachment(now) : nullptr;
    if (a && (a->inputView || a->accessoryView))
        dock(now);
    else
        undock(true);
}

void InputManager::returnViewsHome()
{
    const auto sendHome = [](QPointer<QWidget> &view, QPointer<QWidget> &home) {
        if (view) {
            if (home) {
                view->hide();
                view->setParent(home);
            } else {
                // Its owner is gone while it was docked: it goes too.
                delete view.data();
            }
        }
        view = nullptr;
        home = nullptr;
    };
    sendHome(m_dockedInput, m_dockedInputHome);
    sendHome(m_dockedAccessory, m_dockedAccessoryHome);
    m_dockedField = nullptr;
}

void InputManager::layoutDock()
{
    if (!m_dock)
        return;
    const int w = m_dock->parentWidget()->width();
    int y = 0;
    if (m_dockedAccessory) {
        const int h = heightOf(m_dockedAccessory);
        m_dockedAccessory->setGeometry(0, y, w, h);
        y += h;
    }
    if (m_dockedInput) {
        const int h = heightOf(m_dockedInput);
        m_dockedInput->setGeometry(0, y, w, h);
        y += h;
    }
    m_dock->resize(w, y);
}

void InputManager::dock(QWidget *field)
{
    QWidget *win = field->window();
    if (m_slide)
        m_slide->stop();
    if (m_dock && m_dock->parentWidget() != win) {
        returnViewsHome();
        delete m_dock.data();
    }
    if (!m_dock)
        m_dock = new InputDock(win);

    const bool wasUp = m_docked;
    if (m_dockedField != field) {
        returnViewsHome();
        const Attachment *a = findAttachment(field);
        const auto take = [this, field](QWidget *view, QPointer<QWidget> &slot, QPointer<QWidget> &home) {
            // A view that holds the field itself cannot move away from it
            // without taking the focus along.
            if (!view || view->isAncestorOf(field))
                return;
            slot = view;
            home = view->parentWidget();
            view->setParent(m_dock);
            view->show();
        };
        take(a->inputView, m_dockedInput, m_dockedInputHome);
        take(a->accessoryView, m_dockedAccessory, m_dockedAccessoryHome);
        m_dockedField = field;
    }
    layoutDock();
    m_docked = true;
    const QRect end = keyboardFrame();
    const bool onScreen = m_dock->isVisible();
    m_dock->show();
    m_dock->raise();

    if (wasUp) {
        m_dock->move(end.topLeft());
        emit keyboardWillShow(end, 0.0);
        emit keyboardDidShow(end);
        return;
    }
    // From below the window, or from wherever an interrupted hide left it.
    if (!onScreen || m_dock->y() < end.y())
        m_dock->move(0, win->height());
    emit keyboardWillShow(end, kSlideMs / 1000.0);
    auto *slide = new QPropertyAnimation(m_dock, "pos", m_dock);
    slide->setDuration(kSlideMs);
    slide->setEndValue(end.topLeft());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide, &QPropertyAnimation::finished, this, [this, end] { emit keyboardDidShow(end); });
    m_dock->rise(slide);
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void InputManager::undock(bool animated)
{
    if (!m_docked)
        return;
    m_docked = false;
    if (m_slide)
        m_slide->stop();
    if (!m_dock) {
        returnViewsHome();
        emit keyboardWillHide(QRect(), 0.0);
        emit keyboardDidHide();
        return;
    }
    const QWidget *win = m_dock->parentWidget();
    const QRect end(0, win->height(), win->width(), m_dock->height());
    const auto finish = [this] {
        returnViewsHome();
        if (m_dock)
            m_dock->hide();
        emit keyboardDidHide();
    };
    emit keyboardWillHide(end, animated ? kSlideMs / 1000.0 : 0.0);
    if (!animated || !m_dock) {
        finish();
        return;
    }
    auto *slide = new QPropertyAnimation(m_dock, "pos", m_dock);
    slide->setDuration(kSlideMs);
    slide->setEndValue(end.topLeft());
    slide->setEasingCurve(QEasingCurve::InCubic);
    connect(slide, &QPropertyAnimation::finished, this, finish);
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
