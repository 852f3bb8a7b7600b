#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPoint;
class QPropertyAnimation;
class QWidget;
class InputDock;

// Our stand-in for a phone's keyboard machinery, for the text fields of the
// app (QLineEdit, QTextEdit, QPlainTextEdit).
//
// - A field may carry a custom input view (our number pad) and an input
//   accessory view (a panel riding on top of it). While the field has the
//   focus both are docked at the bottom of the field's window, accessory
//   above input view; when the focus leaves they go back where they came from.
// - Docking and undocking send keyboardWillShow / keyboardWillHide with the
//   docked frame (window coordinates) and the slide duration, then
//   keyboardDidShow / keyboardDidHide when the slide is over, so screens can
//   move content out of the way exactly as they would for a keyboard.
// - textDidBeginEditing / textDidEndEditing tell who gets and loses the focus
//   (end of the old field first).
// - A "should change characters in range" hook lets a field's owner refuse or
//   limit a change. On a line edit it holds on the text change itself,
//   whatever road the text takes (typed text, text an input method commits,
//   paste, cut, backspace and delete by key or from its right-click menu,
//   dropped text, the X11 selection pasted by the middle button, our number
//   pad): a change the hook refuses never happens, and no change signal goes
//   out for it. The keys, the menu and drops ask before they act, so a
//   refused cut copies nothing and a refused drop is not taken. While the
//   hook runs, text() of the field is the text before the change. Changes
//   the program makes (setText, an undo going back to an earlier text) are
//   not asked about. The field's own validator, set before the hook, still
//   has its say first.
// - A typing rule holds a field to the keys of a phone's keypad: it is asked
//   about typed text only (keys, text an input method commits, our number
//   pad through insertText), after the hook, and a typed edit it refuses
//   never happens. Pasted, dropped and middle-button text is no typing: it
//   goes by the hook alone.
//
// Views handed to setInputView / setInputAccessoryView stay owned by their
// parent; a view without a parent becomes a (hidden) child of the field.
class InputManager : public QObject
{
    Q_OBJECT
public:
    // location/length are UTF-16 offsets into the field's current text.
    using ShouldChangeHook = std::function<bool(QWidget *field, int location, int length,
                                                const QString &replacement)>;

    static constexpr int kSlideMs = 250;

    static InputManager *instance();

    static void setInputView(QWidget *field, QWidget *view);
    static QWidget *inputView(const QWidget *field);
    static void setInputAccessoryView(QWidget *field, QWidget *view);
    static QWidget *inputAccessoryView(const QWidget *field);

    static void setShouldChangeCharacters(QWidget *field, ShouldChangeHook hook);
    static bool hasShouldChangeCharacters(const QWidget *field);
    // The field's typing rule (see above); an empty one takes it away.
    static void setTypingRule(QWidget *field, ShouldChangeHook rule);
    // True when the field has no typing rule or its rule takes the text typed
    // over location .. location + length.
    static bool takesTyping(QWidget *field, int location, int length, const QString &typed);
    // True when the field has no hook or its hook agrees.
    static bool shouldChangeCharacters(QWidget *field, int location, int length,
                                       const QString &replacement);

    // Text operations shared by every kind of field we support.
    static bool isTextInput(const QObject *object);
    // A key press or release, a shortcut or its override, or input-method
    // text: what an overlay or sheet that holds the keyboard keeps back.
    static bool isKeyboardEvent(const QEvent *event);
    // The widget a keyboard event is delivered to; null for another event or
    // another kind of receiver. For the application-wide filters, which also
    // see the web view's own items.
    static QWidget *keyboardEventWidget(QObject *receiver, const QEvent *event);
    static int selectionStart(const QWidget *field);
    static int selectionLength(const QWidget *field);
    static QString text(const QWidget *field);
    static bool hasText(const QWidget *field);
    // Replaces the selection (or inserts at the caret), as typing would: the
    // field's typing rule may refuse it.
    static void insertText(QWidget *field, const QString &text);
    // Deletes the selection, or the character left of the caret.
    static void deleteBackward(QWidget *field);

    // The field that has the focus, if it is a text input.
    QWidget *editingField() const { return m_editing; }
    // The docked frame in window coordinates; empty while nothing is docked.
    QRect keyboardFrame() const;
    bool isKeyboardVisible() const { return m_docked; }

signals:
    void textDidBeginEditing(QWidget *field);
    void textDidEndEditing(QWidget *field);
    void keyboardWillShow(const QRect &endFrame, double duration);
    void keyboardDidShow(const QRect &endFrame);
    void keyboardWillHide(const QRect &endFrame, double duration);
    void keyboardDidHide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class ChangeGuard;
    friend class ChangeGuard;

    struct Attachment
    {
        QPointer<QWidget> inputView;
        QPointer<QWidget> inputViewHome;
        QPointer<QWidget> accessoryView;
        QPointer<QWidget> accessoryHome;
        ShouldChangeHook hook;
        // Asked about typed text only.
        ShouldChangeHook typingRule;
        // The validator of a line edit that holds the hook on every change.
        QPointer<ChangeGuard> guard;
        // The text before the change the hook is being asked about, while
        // the guard asks.
        std::optional<QString> textBeforeChange;
    };

    explicit InputManager(QObject *parent);
    // Asks the field's hook about a change already in the field's text,
    // which `before` held.
    bool askAboutChange(QWidget *field, const QString &before, int location, int length, const QString &replacement);
    Attachment &attachment(QWidget *field);
    const Attachment *findAttachment(const QWidget *field) const;
    void onFocusChanged(QWidget *old, QWidget *now);
    static void showCheckedContextMenu(QLineEdit *line, const QPoint &globalPos);
    void dock(QWidget *field);
    void undock(bool animated);
    void returnViewsHome();
    void layoutDock();

    QHash<const QWidget *, Attachment> m_attachments;
    QPointer<QWidget> m_editing;
    QPointer<QWidget> m_dockedField;
    QPointer<InputDock> m_dock;
    QPointer<QWidget> m_dockedInput;
    QPointer<QWidget> m_dockedInputHome;
    QPointer<QWidget> m_dockedAccessory;
    QPointer<QWidget> m_dockedAccessoryHome;
    QPointer<QPropertyAnimation> m_slide;
    bool m_docked = false;
};
