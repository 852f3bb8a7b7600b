#pragma once

#include <QString>

class BaseButton;
class QLineEdit;
class QWidget;

// Building blocks of the cash-password form screens: white table rows that
// hold a field or a text, and the footer that holds the orange button.
namespace CashPasswordForm {

inline constexpr int kRowHeight = 50;
inline constexpr int kFooterHeight = 90;

// A row with a title on the left and the field filling the rest.
QWidget *fieldRow(const QString &title, QLineEdit *field, QWidget *trailing = nullptr);
// The orange full-width button, named for tests.
BaseButton *submitButton(const QString &title, const QString &objectName);
// A transparent footer with the button 30 points below the rows.
QWidget *buttonFooter(BaseButton *button);

} // namespace CashPasswordForm
