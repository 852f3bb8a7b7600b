/*
 * Builds the pieces of short forms as free functions: frameless fields, title-and-field rows, rows
 * on the background colour, orange submit buttons and footers. Rows and in-table footers go
 * through keep, which only sets the keepAcrossReload property and returns the same widget.
 * requireFields, capField and numberKeys each hook an existing field: the first to textChanged,
 * the other two through InputManager edit callbacks. smallFooter and bigFooter parent a
 * Decorations footer to its owner, and placeFooter must then run on each resize of that owner to
 * pin the footer to the bottom.
 */
#include "ui/FormBuilder.h"

#include "ui/BaseButton.h"
#include "ui/BaseTableViewController.h"
#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/Decorations.h"
#include "ui/InputManager.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace FormBuilder {

namespace {
// Sizes in logical pixels: the cell-look title width, then the top margins and spacing of button
// rows, button footers and line-and-button footers.
constexpr int kCellTitleWidth = 80;
constexpr int kButtonRowTop = 20;
constexpr int kButtonRowSpacing = 12;
constexpr int kFooterButtonTop = 30;
constexpr int kFooterLineTop = 10;
constexpr int kFooterLineSpacing = 20;
constexpr int kRowSpacing = 10;
} // namespace

BaseTextField *field(const QString &objectName, const QString &placeholder, bool secret)
{
    auto *edit = new BaseTextField;
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setFrame(false);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget *row(const QString &title, QLineEdit *field, QWidget *trailing, TitleLook look)
{
    auto *row = new QWidget;
    // The row's name comes from the field's, so a field named "passwordField" gives
    // "passwordFieldRow"; field must not be null.
    row->setObjectName(field->objectName() + QStringLiteral("Row"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->setSpacing(kRowSpacing);
    if (look == TitleLook::Cell) {
        auto *label = new CellLabel(title, row);
        label->setFixedWidth(kCellTitleWidth);
        layout->addWidget(label);
    } else {
        auto *label = new QLabel(title, row);
        label->setTextFormat(Qt::PlainText);
        label->setFixedWidth(Metrics::formTitleWidth);
        QFont font = label->font();
        font.setPixelSize(Metrics::formFontSize);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Palette::color(Palette::textDark));
        label->setPalette(palette);
        layout->addWidget(label);
    }
    field->setFrame(false);
    // Stretch factor 1 gives the field all width left after the fixed-width title and the trailing
    // widget's natural size.
    layout->addWidget(field, 1);
    if (trailing)
        layout->addWidget(trailing);
    return keep(row);
}

QWidget *plainRow(int height)
{
    auto *row = new QWidget;
    row->setFixedHeight(height);
    // The table paints rows white unless they fill their own background.
    ViewExtension::fillBackground(row, Palette::color(Palette::background));
    return keep(row);
}

QWidget *buttonRow(int height, const QList<QWidget *> &content)
{
    // plainRow has already applied keep, so the row needs no second call.
    QWidget *row = plainRow(height);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, kButtonRowTop, Metrics::margin, 0);
    layout->setSpacing(kButtonRowSpacing);
    for (QWidget *view : content)
        layout->addWidget(view);
    // The stretch keeps the content at the top margin instead of spreading it over the row's fixed
    // height.
    layout->addStretch();
    return row;
}

BaseButton *submitButton(const QString &objectName, const QString &title)
{
    auto *button = new BaseButton(title);
    button->setObjectName(objectName);
    button->setFixedHeight(Metrics::buttonHeight);
    button->setButtonOrangeStyle();
    return button;
}

QWidget *buttonFooter(BaseButton *button)
{
    auto *footer = new QWidget;
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(Metrics::margin, kFooterButtonTop, Metrics::margin, 0);
    layout->addWidget(button);
    layout->addStretch();
    return keep(footer);
}

QWidget *lineAndButtonFooter(QWidget *line, BaseButton *button)
{
    auto *footer = new QWidget;
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(Metrics::margin, kFooterLineTop, Metrics::margin, 0);
    layout->setSpacing(kFooterLineSpacing);
    if (line)
        layout->addWidget(line);
    layout->addWidget(button);
    layout->addStretch();
    return keep(footer);
}

std::function<void()> requireFields(BaseButton *submit, const QList<QLineEdit *> &fields, std::function<bool()> extra)
{
    // With no button there is nothing to switch, so no connections are made and the check returned
    // does nothing.
    if (!submit)
        return [] {};
    QList<QPointer<QLineEdit>> watched;
    for (QLineEdit *f : fields)
        watched.append(f);
    // The check may outlive the button in the screen's hands.
    QPointer<BaseButton> button = submit;
    // A field deleted since the call reads as null and counts as empty, so the button stays off;
    // with fields "abc" and "", filled ends false and the button is disabled.
    auto check = [button, watched, extra = std::move(extra)] {
        if (!button)
            return;
        bool filled = true;
        for (const QPointer<QLineEdit> &f : watched)
            filled = filled && f && !f->text().isEmpty();
        button->setEnabled(filled && (!extra || extra()));
    };
    for (QLineEdit *f : fields)
        QObject::connect(f, &QLineEdit::textChanged, submit, check);
    // Run once now so the button starts off when a field begins empty.
    check();
    return check;
}

void capField(QLineEdit *field, int cap)
{
    InputManager::setShouldChangeCharacters(field, [cap](QWidget *target, int, int length, const QString &replacement) {
        // Example with cap 11: at 11 characters, typing "1" over a 3-character selection gives
        // after = 11 - 3 + 1 = 9, taken; typing "1" with no selection gives 12 > 11, refused; at
        // 10 characters a 5-character paste is taken whole, as 10 < 11.
        const qsizetype before = InputManager::text(target).size();
        const qsizetype after = before - length + replacement.size();
        // Below the cap anything goes in whole (a long paste included: the
        // screen's own check names what is wrong with it); at or over the
        // cap, every edit that does not lengthen the text (typing or pasting
        // over a selection, which leaves no more than the cap, included).
        return before < cap || after <= before;
    });
}

void numberKeys(QLineEdit *field, Keypad keypad)
{
    if (!field)
        return;
    const bool amount = keypad == Keypad::Amount;
    field->setInputMethodHints(amount ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    // At most one point and two digits after it.
    const auto amountShape = [](const QString &text) {
        const qsizetype point = text.indexOf(u'.');
        // "12.34" has its point at 2 and 5 - 2 - 1 = 2 digits after it, a good shape; "12.345" has
        // 3, and "1.2.3" has a second point, both bad.
        return point < 0 || (text.indexOf(u'.', point + 1) < 0 && text.size() - point - 1 <= 2);
    };
    InputManager::setTypingRule(field, [amount, amountShape](QWidget *target, int location, int length,
                                                             const QString &typed) {
        for (const QChar c : typed) {
            const bool digit = c >= u'0' && c <= u'9';
            if (!digit && !(amount && c == u'.'))
                return false;
        }
        if (!amount)
            return true;
        // A text that came in otherwise (a paste) is the screen's to judge;
        // typing may only not make a good one bad.
        const QString before = InputManager::text(target);
        // Builds the text the edit would leave by splicing the typed text over the replaced range.
        const QString after = before.left(location) + typed + before.mid(location + length);
        // Typing "4" at the end of "1.23" makes "1.234", bad from a good text, so it is refused; a
        // field already holding "1.234" accepts further digits, since it is bad before.
        return amountShape(after) || !amountShape(before);
    });
}

QWidget *keep(QWidget *view)
{
    // Only a dynamic property on the widget; the widget is returned for chaining into the callers'
    // return statements.
    view->setProperty("keepAcrossReload", true);
    return view;
}

QWidget *smallFooter(QWidget *owner, const QString &objectName, const QString &title, std::function<void()> onClick)
{
    auto *button = new BaseButton(title);
    button->setObjectName(objectName);
    button->setButtonOrangeBorderStyle();
    // The owner as context means onClick runs only while the owner exists.
    QObject::connect(button, &QAbstractButton::clicked, owner, std::move(onClick));
    QWidget *view = Decorations::showSmallFooterViewWithButton(button);
    view->setObjectName(QStringLiteral("footerView"));
    view->setParent(owner);
    return view;
}

QWidget *bigFooter(QWidget *owner, BaseButton *button)
{
    // The style goes on before the button is handed to Decorations, for both bigFooter overloads.
    button->setButtonOrangeStyle();
    QWidget *view = Decorations::showBigFooterViewWithButton(button);
    view->setParent(owner);
    // A widget given a new parent is hidden until shown, so show() is needed for the footer to
    // appear.
    view->show();
    return view;
}

QWidget *bigFooter(QWidget *owner, const QString &objectName, const QString &title, std::function<void()> onClick)
{
    auto *button = new BaseButton(title);
    button->setObjectName(objectName);
    QObject::connect(button, &QAbstractButton::clicked, owner, std::move(onClick));
    return bigFooter(owner, button);
}

void placeFooter(QWidget *footer)
{
    if (!footer || !footer->parentWidget())
        return;
    QWidget *owner = footer->parentWidget();
    // The footer keeps its own height; with an owner of 400 by 700 and a footer 90 high, the
    // geometry becomes (0, 610, 400, 90).
    const int h = footer->height();
    footer->setGeometry(0, owner->height() - h, owner->width(), h);
    // Raised so it paints over sibling widgets such as the table it floats above.
    footer->raise();
    if (auto *screen = qobject_cast<BaseTableViewController *>(owner))
        screen->tableView()->setBottomInset(h);
}

} // namespace FormBuilder
