/*
 * Builds the shared pieces of the cash-password form screens: a row with a title and a field, an
 * orange submit button of fixed height, and a footer that holds that button below the rows. Each
 * function returns a new widget with no parent, so the caller owns it until it is placed in a
 * parent.
 */
#include "security/CashPasswordForm.h"

#include "ui/BaseButton.h"
#include "ui/CellLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace CashPasswordForm {

namespace {
constexpr int kMargin = 15;
constexpr int kTitleWidth = 80;
constexpr int kButtonHeight = 44;
constexpr int kButtonTop = 30;
} // namespace

QWidget *fieldRow(const QString &title, QLineEdit *field, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kMargin, 0, kMargin, 0);
    layout->setSpacing(10);
    auto *label = new CellLabel(title, row);
    // The fixed title width puts the fields of stacked rows at the same x.
    label->setFixedWidth(kTitleWidth);
    layout->addWidget(label);
    field->setFrame(false);
    // Stretch factor 1 gives the field all the width left after the title and any trailing widget.
    layout->addWidget(field, 1);
    if (trailing)
        layout->addWidget(trailing);
    return row;
}

BaseButton *submitButton(const QString &title, const QString &objectName)
{
    auto *button = new BaseButton(title);
    button->setObjectName(objectName);
    button->setButtonOrangeStyle();
    button->setFixedHeight(kButtonHeight);
    return button;
}

QWidget *buttonFooter(BaseButton *button)
{
    auto *footer = new QWidget;
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(kMargin, kButtonTop, kMargin, 0);
    layout->addWidget(button);
    layout->addStretch();
    return footer;
}

} // namespace CashPasswordForm
