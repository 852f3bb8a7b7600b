/*
 * Lays a word-wrapped, mouse-transparent label over a QTextEdit or QPlainTextEdit as a hint, found
 * again by object name among the view's direct children. A watcher owned by the label filters the
 * view and its viewport. Focus in hides the label, focus out shows it again when the plain text is
 * empty, and a resize of the view itself stretches the label over it.
 */
#include "ui/TextViewPlaceHolder.h"

#include "ui/Palette.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
const char *const kObjectName = "placeHolderTextView";

QString plainText(const QWidget *view)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(view))
        return edit->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(view))
        return plain->toPlainText();
    // Any other widget counts as empty, so focus out always brings its hint back.
    return {};
}

// Follows the view's focus the way the text view's own begin/end editing do.
class PlaceHolderWatcher : public QObject
{
public:
    PlaceHolderWatcher(QWidget *view, QLabel *label)
        : QObject(label)
        , m_view(view)
        , m_label(label)
    {
        view->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(view))
            area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            m_label->hide();
        } else if (event->type() == QEvent::FocusOut) {
            if (plainText(m_view).isEmpty())
                m_label->show();
        } else if (event->type() == QEvent::Resize && watched == m_view) {
            m_label->setGeometry(m_view->rect());
        }
        // Returns false, so the view still handles every event it is sent.
        return false;
    }

private:
    QWidget *m_view;
    QLabel *m_label;
};
} // namespace

void TextViewPlaceHolder::addPlaceHolder(QWidget *textView, const QString &placeHolder)
{
    if (!textView || placeHolderTextView(textView))
        return;
    auto *label = new QLabel(placeHolder, textView);
    label->setObjectName(QLatin1String(kObjectName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(textView->font());
    // Same inset as the text itself, so the hint sits where typing starts.
    int margin = 4;
    // A QTextEdit or QPlainTextEdit uses its document margin plus frame width; any other widget
    // keeps 4.
    if (const auto *edit = qobject_cast<QTextEdit *>(textView))
        margin = int(edit->document()->documentMargin()) + edit->frameWidth();
    else if (const auto *plain = qobject_cast<QPlainTextEdit *>(textView))
        margin = int(plain->document()->documentMargin()) + plain->frameWidth();
    label->setContentsMargins(margin, margin, margin, margin);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Palette::color(Palette::placeholder));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(textView->rect());
    new PlaceHolderWatcher(textView, label);
    label->show();
    // Raised above the view's other children, such as a scroll area's viewport, so the hint is
    // drawn over them.
    label->raise();
}

QLabel *TextViewPlaceHolder::placeHolderTextView(const QWidget *textView)
{
    if (!textView)
        return nullptr;
    // Only direct children are searched, so the hint of a nested view is not taken for this
    // view's.
    return textView->findChild<QLabel *>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
}
