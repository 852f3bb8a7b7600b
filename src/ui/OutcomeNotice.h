#pragma once

#include <QString>

class QObject;

// The lasting notice of a request whose outcome is not known (a money
// request whose answer was lost): an alert with "知道了" on the screen the
// request belongs to, never a passing message, so the merchant cannot miss
// that the money may have moved. Its text follows what is read again.
namespace OutcomeNotice {

// Shows the notice `id` on the screen that `context` is or belongs to (the
// key window's without one), or gives the one of that id still up the new
// text. A notice of that id the merchant has closed comes back only with
// `raiseAgain`.
void show(int id, QObject *context, const QString &text, bool raiseAgain);

// The title of every such notice.
QString title();

} // namespace OutcomeNotice
