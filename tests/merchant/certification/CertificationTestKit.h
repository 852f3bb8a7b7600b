#pragma once

// What the certification and map tests share: the app's screens and status
// presenter as at start-up, and the moves a merchant makes on them (tap a
// row, pick a photo); typing and tapping come from UserMoves, a clean device
// and a signed-in merchant from TestKit.

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/ImagePickerController.h"
#include "net/UserDataHelp.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/Decorations.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace CertificationTestKit {

inline void setUpApp()
{
    registerAppScreens();
    AppSetUp::installStatusPresenter();
}

using UserMoves::tap;
using UserMoves::type;

inline QJsonObject authInfo(int legal, int store, int cards, int percent = 0, const QString &legalReason = QString(),
                            const QString &storeReason = QString())
{
    QJsonObject answer{{QStringLiteral("status"), 0},
                       {QStringLiteral("des"), QString()},
                       {QStringLiteral("percent"), percent},
                       {QStringLiteral("legalPersonStatus"), legal},
                       {QStringLiteral("storeStatus"), store},
                       {QStringLiteral("bankCardNum"), cards}};
    if (!legalReason.isNull())
        answer.insert(QStringLiteral("legalNoPassReason"), legalReason);
    if (!storeReason.isNull())
        answer.insert(QStringLiteral("storeNoPassReason"), storeReason);
    return answer;
}

inline void tapRow(TableView *table, int section, int row)
{
    QWidget *cell = table->cellForRow(section, row);
    QVERIFY(cell);
    // A row added to a shown table shows on the next pass of the event loop.
    QTRY_VERIFY(cell->isVisible());
    table->ensureWidgetVisible(cell);
    tap(cell);
}

inline QImage photo(const QColor &colour)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Taps a photo slot, chooses the library on the sheet and picks the image.
inline bool pickPhoto(BaseButton *slot, const QImage &image)
{
    tap(slot);
    if (!UiProbe::waitForAlert())
        return false;
    if (!UiProbe::clickAlertAction(QStringLiteral("从相册中选择")))
        return false;
    ImagePickerController *picker = nullptr;
    if (!QTest::qWaitFor([&] {
            picker = qobject_cast<ImagePickerController *>(UiProbe::topViewController());
            return picker != nullptr;
        }, 5000))
        return false;
    picker->finishPicking(image);
    // Gone for good once its closing slide has ended.
    return QTest::qWaitFor([] { return !UiProbe::window()->findChild<ImagePickerController *>(); }, 5000);
}

// The top screen of the stack once no push or pop is running.
inline ViewController *settledTop(NavigationStack *stack, int depth)
{
    return UiProbe::waitForStack(stack, depth) ? stack->topViewController() : nullptr;
}

} // namespace CertificationTestKit
