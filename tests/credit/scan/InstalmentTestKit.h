#pragma once

// What the scanner, instalment payment and credit limit tests share: the
// screens registered as at start-up, a signed-in customer, the sandbox's
// shop codes, camera pictures holding codes, the payment screen opened the
// way the scanner opens it, and an URL opener that records instead of
// opening.

#include "credit/CreditScreens.h"
#include "credit/scan/HZNQRCodeScanningViewController.h"
#include "credit/scan/InstallmentDetailView.h"
#include "credit/scan/InstallmentViewController.h"
#include "platform/SettingsStore.h"
#include "platform/UrlOpener.h"
#include "security/CashTestHelp.h"
#include "support/MediaDoubles.h"
#include "support/TestKit.h"
#include "ui/QRCodeHelp.h"

#include <QList>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace InstalmentTestKit {

using namespace CashTestHelp;

// The sandbox's shops: the partner shop whose code the README shows, and the
// signed-in merchant's own payment code.
inline const QString kShopCode = QStringLiteral("https://pay.chenghe.example/m/20001");
inline constexpr qint64 kShopId = 20001;
inline const QString kShopName = QStringLiteral("澄禾合作商户·湖滨店");
inline const QString kShopPhone = QStringLiteral("0571-88886666");
inline const QString kToken = QStringLiteral("sandbox-token-10086");

inline void setUpCreditApp()
{
    setUpApp();
    registerCreditScreens();
}

using TestKit::clearScreen;

// A device on which only this customer was ever signed in.
inline void signInCustomer(int merchantId = kMerchantWithPassword)
{
    SettingsStore::clear();
    TestKit::signIn({.id = merchantId});
}

// A camera's view of the codes: each code drawn large enough to read, side
// by side on a grey table; no text gives the table alone.
inline QImage cameraPicture(const QStringList &texts, const QSize &size = QSize(640, 480))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&picture);
    const int side = qMin(size.height() - 40, (size.width() - 20) / int(qMax<qsizetype>(1, texts.size())) - 20);
    int x = 20;
    for (const QString &text : texts) {
        p.drawImage(QPoint(x, (size.height() - side) / 2), QRCodeHelp::imageForText(text, side));
        x += side + 20;
    }
    return picture;
}

// The scanner pushed on top of one screen. With `camera` the phone has one,
// which shows `picture` (kept in *cameraOut while it lives); without, none.
inline HZNQRCodeScanningViewController *openScanner(NavigationController **navOut, FakeMediaAccess *access,
                                                     bool camera, const QImage &picture,
                                                     QPointer<FakeCamera> *cameraOut = nullptr)
{
    access->hasCamera = camera;
    if (cameraOut)
        *cameraOut = nullptr;
    CameraFrameSource::installFactory([picture, cameraOut](QObject *parent) {
        auto *fake = new FakeCamera(picture, parent);
        if (cameraOut)
            *cameraOut = fake;
        return fake;
    });
    ViewController *opener = nullptr;
    *navOut = stackWithOpener(1, &opener);
    auto *scanner = qobject_cast<HZNQRCodeScanningViewController *>(CommonHelp::viewControllerWithStoryboardName(
        SecurityScreens::kInstallmentStoryboard, CreditScreens::kQRCodeScanningVC));
    if (!scanner)
        return nullptr;
    (*navOut)->pushViewController(scanner, false);
    return settle(*navOut, 2) ? scanner : nullptr;
}

// Records the addresses the app would hand to the system browser.
class RecordingUrlOpener : public UrlOpener
{
public:
    RecordingUrlOpener() { UrlOpener::install(this); }
    ~RecordingUrlOpener() override { UrlOpener::install(nullptr); }
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// The payment screen for the code, pushed the way the scanner pushes it on
// top of `depth` screens, with the shop and the credit loaded.
inline InstallmentViewController *openPayment(NavigationController **navOut, const QString &code = kShopCode,
                                              int depth = 2)
{
    ViewController *opener = nullptr;
    NavigationController *nav = stackWithOpener(depth, &opener);
    *navOut = nav;
    auto *payment = new InstallmentViewController;
    payment->setQrCode(code);
    nav->pushViewController(payment, false);
    if (!settle(nav, depth + 1))
        return nullptr;
    return payment;
}

inline bool paymentLoaded(InstallmentViewController *payment)
{
    return QTest::qWaitFor([payment] { return payment->opiInfoMoney() && payment->merchantModel(); }, 5000);
}

// The plan sheet the payment button opened, up and with its plans, and
// (unless `priced` is off) with the chosen plan's price, which 确认付款 waits for.
inline InstallmentDetailView *waitForPlanSheet(InstallmentViewController *payment, bool priced = true)
{
    InstallmentDetailView *sheet = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            sheet = payment->detailView();
            return sheet && sheet->isOpen() && sheet->selctedInstallmentModel()
                && (!priced || sheet->installmentMoney());
        },
        5000);
    return up ? sheet : nullptr;
}

} // namespace InstalmentTestKit
