#include "ui/OutcomeNotice.h"

#include "ui/AlertController.h"
#include "ui/ViewController.h"

#include <QHash>
#include <QPointer>

namespace {

// The notices up now, by id. One closed leaves a null pointer behind until
// its id is shown again; a run raises a handful, never enough to matter.
QHash<int, QPointer<AlertController>> &notices()
{
    static QHash<int, QPointer<AlertController>> all;
    return all;
}

ViewController *screenOf(QObject *context)
{
    for (QObject *o = context; o; o = o->parent()) {
        if (auto *screen = qobject_cast<ViewController *>(o))
            return screen;
    }
    return nullptr;
}

} // namespace

QString OutcomeNotice::title()
{
    return QStringLiteral("温馨提示");
}

void OutcomeNotice::show(int id, QObject *context, const QString &text, bool raiseAgain)
{
    auto found = notices().find(id);
    if (found != notices().end() && *found) {
        (*found)->setMessage(text);
        return;
    }
    if (found != notices().end() && !raiseAgain)
        return;
    auto *alert = new AlertController(title(), text);
    alert->addAction(QStringLiteral("知道了"), AlertController::ActionStyle::Default);
    notices().insert(id, alert);
    alert->present(screenOf(context));
}
