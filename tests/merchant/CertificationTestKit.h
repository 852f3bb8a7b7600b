#pragma once

// What the certification and map tests share: the app's screens and status
// presenter as at start-up, a signed-in merchant, and the moves a merchant
// makes (tap a row, type, pick a photo).

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/ImagePickerController.h"
#include "net/UserDataHelp.h"
#include "support/SandboxFixture.h"
#include "support/UiProbe.h"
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
    static AppStatusPresenter presenter;
    StatusPresenter::install(&presenter);
}

inline void signIn(int merchantId)
{
    UserDataHelp::setValue(QStringLiteral("merchantId"), QJsonValue(merchantId));
    UserDataHelp::setValue(QStringLiteral("token"), QJsonValue(QStringLiteral("sandbox-token-%1").arg(merchantId)));
    UserDataHelp::setValue(QStringLiteral("merchantInfo"),
                           QJsonValue(QJsonObject{{QStringLiteral("id"), merchantId},
                                                  {QStringLiteral("phone"), QStringLiteral("13800138000")}}));
}

inline void resetDevice()
{
    while (AlertController *alert = AlertController::visibleAlert())
        alert->dismiss();
    LoadingOverlay::hideAllHUDsForView(nullptr, false);
    QSettings().clear();
}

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

// Clicks the middle of a widget as a finger would.
inline void tap(QWidget *widget)
{
    QTRY_VERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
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

inline void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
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
