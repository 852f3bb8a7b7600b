#pragma once

#include <QList>
#include <QString>

#include <functional>

class BaseButton;
class BaseTextField;
class QLineEdit;
class QWidget;

// The building blocks of every short form (sign-in, registration, passwords,
// cash password, and the later bank-card, address and profile forms): white
// rows of a title and a field, rows of buttons on the grey background, the
// orange submit button that the required fields switch on, and the footers.
// One argument order everywhere: what the widget is called (objectName)
// before what it shows.
namespace FormBuilder {

// A form row's title: the compact one of the sign-in forms (70 wide, 15 px,
// 333333) or the cell title of the cash-password forms (80 wide, 16 px, 666666).
enum class TitleLook { Form, Cell };

// The footer under a form's rows that holds its button.
inline constexpr int kFooterHeight = 90;

// A frameless text field named for its outlet, with its placeholder; a secret
// field hides what is typed.
BaseTextField *field(const QString &objectName, const QString &placeholder, bool secret = false);

// A white row: the title on the left, the field filling the rest, and an
// optional widget (a send button) on the right. Named "<field>Row"; it
// survives table reloads, since it holds what the user typed.
QWidget *row(const QString &title, QLineEdit *field, QWidget *trailing = nullptr, TitleLook look = TitleLook::Form);
// A row on the grey background, empty, for the caller to fill.
QWidget *plainRow(int height);
// The same holding widgets in a column, 15 from the sides, 20 from the top.
QWidget *buttonRow(int height, const QList<QWidget *> &content);

// The full-width orange button (44 high).
BaseButton *submitButton(const QString &objectName, const QString &title);
// A transparent footer with the button 30 below the rows.
QWidget *buttonFooter(BaseButton *button);
// A transparent footer with a line of its own (an agreement, a help link;
// may be nullptr) 10 below the rows and the button 20 below that.
QWidget *lineAndButtonFooter(QWidget *line, BaseButton *button);

// The submit button is on exactly while every required field holds text,
// checked on every change of any of them however the text arrives (typing,
// paste, drop, the number pad, a field filled by the screen), and at once.
// `extra` (when set) must agree too. The check comes back, for the screen to
// run again when what `extra` reads changes.
std::function<void()> requireFields(BaseButton *submit, const QList<QLineEdit *> &fields,
                                    std::function<bool()> extra = {});

// The one cap of the app's fields, held on the text change itself whatever
// brings it (keys, pastes, dropped text, input methods, the X11 selection,
// the number pad). An edit of a field below its cap is taken whole, so a
// paste into a shorter text goes in as it is, longer or not, and the
// screen's own check then names what is wrong with it. At the cap an edit is
// taken when the text it leaves holds at most cap characters (a full field
// is replaced by typing or pasting over a selection; typing with nothing
// selected does nothing), and refused whole otherwise: a paste is never cut
// into another text. An edit that does not lengthen the text (a deletion)
// always goes. A validator of the field's own is set before the cap.
void capField(QLineEdit *field, int cap);

// The keys of a number field, as the phone's number pad gives them: digits
// alone (a card number, a count of months), or an amount in yuan: digits and
// one point with at most two digits after it.
enum class Keypad { Digits, Amount };

// Holds what is typed into a number field (keys, an input method's text, the
// number pad) to its keypad (InputManager's typing rule): a letter, blank,
// sign or full-width digit typed goes nowhere, nor a second point or a third
// decimal typed into an amount. A paste or drop is no typing: like any edit
// of a field below its cap it goes in whole, and the screen's own check of
// the amount or number names what is wrong with it. Independent of the cap
// and of a validator, in any order.
void numberKeys(QLineEdit *field, Keypad keypad);

// Marks a widget handed to the table as one the screen keeps.
QWidget *keep(QWidget *view);

// The small footer along the bottom of a sign-in or registration form: one
// orange-bordered button that runs `onClick`. It is a child of `owner`;
// placeFooter keeps it over the bottom of the owner's view.
QWidget *smallFooter(QWidget *owner, const QString &objectName, const QString &title, std::function<void()> onClick);
// The 90-point bar along the bottom of a screen whose rows scroll under it,
// holding `button` as one wide orange button. It is a child of `owner`;
// placeFooter keeps it over the bottom of the owner's view.
QWidget *bigFooter(QWidget *owner, BaseButton *button);
// The same with a new button named `objectName` that runs `onClick` (find it
// by its name).
QWidget *bigFooter(QWidget *owner, const QString &objectName, const QString &title, std::function<void()> onClick);
// Puts a footer that floats over the bottom of its owner (call on every
// resize). When the owner is a table screen, its table gets the footer's
// height as room below the last row, so no row ends up under the footer.
void placeFooter(QWidget *footer);

} // namespace FormBuilder
