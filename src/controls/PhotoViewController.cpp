/*
 * Builds an action sheet that offers the camera or the photo library, checks the matching
 * permission, and then opens an image picker whose delegate is the target screen. When permission
 * is refused an alert explains it and offers to open the app's settings page. The sheet's callback
 * holds both screens through QPointer, so a choice made after either screen is gone does nothing.
 * The camera path also waits on whenCameraKnown before opening the picker.
 */
#include "controls/PhotoViewController.h"

#include "controls/ImagePickerController.h"
#include "platform/SystemSettings.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"

#include <QPointer>

namespace {

bool allows(MediaAccess::AuthorizationStatus status)
{
    // Only a decided refusal fails; a status not yet decided passes, so the first use is not
    // stopped by the check.
    return status == MediaAccess::AuthorizationStatus::NotDetermined
        || status == MediaAccess::AuthorizationStatus::Authorized;
}

void validate(ViewController *target, MediaAccess::AuthorizationStatus status, const QString &message,
              const std::function<void()> &available)
{
    if (allows(status)) {
        // A null callback is allowed; a passed check then simply does nothing.
        if (available)
            available();
        return;
    }
    // The alert is shown on target with a cancel title and a settings button. The settings button
    // opens the app's settings page only when the platform supports it.
    AlertController::alertShowWithTarget(target, QStringLiteral("获取失败"), message, QStringLiteral("好的"), {},
                                         QStringLiteral("设置"), [] {
                                             // The app's page of the system settings, where the platform has one.
                                             SystemSettings *settings = SystemSettings::instance();
                                             if (settings->canOpenApplicationSettings())
                                                 settings->openApplicationSettings();
                                         });
}

} // namespace

PhotoViewController::PhotoViewController()
    : AlertController(QString(), QString(), Style::ActionSheet)
{
    setObjectName(QStringLiteral("PhotoViewController"));
    // Every text of this sheet at 17 points.
    setStyleSheet(QStringLiteral("QLabel { font-size: %1px; }").arg(Metrics::titleFontSize));
}

PhotoViewController *PhotoViewController::photoAlertControllerShowTargetController(ViewController *target,
                                                                                 ViewController *otherTarget)
{
    auto *sheet = new PhotoViewController;
    // The camera engine starts while the sheet is read.
    MediaAccess::instance()->prepareCamera();
    const QString cameraTitle = QStringLiteral("拍照");
    QPointer<ViewController> pickerHost(target);
    QPointer<ViewController> checkHost(otherTarget);
    sheet->addActionTitles({cameraTitle, QStringLiteral("从相册中选择")},
                           [pickerHost, checkHost, cameraTitle](const QString &title) {
                               // Alerts would appear on checkHost, so nothing proceeds once that
                               // screen is destroyed.
                               if (!checkHost)
                                   return;
                               if (title == cameraTitle) {
                                   validateCameraAlertTarget(checkHost, [pickerHost] {
                                       // pickerHost is checked again both before waiting and
                                       // inside the deferred call, because either screen can close
                                       // in between.
                                       if (!pickerHost)
                                           return;
                                       // Asked once the engine can tell, never holding the screen.
                                       MediaAccess::instance()->whenCameraKnown(pickerHost, [pickerHost] {
                                           if (pickerHost)
                                               getPhotoWithSoureType(MediaAccess::SourceType::Camera, pickerHost);
                                       });
                                   });
                               } else {
                                   validatePhotosAlbumAlertTarget(checkHost, [pickerHost] {
                                       if (pickerHost)
                                           getPhotoWithSoureType(MediaAccess::SourceType::SavedPhotosAlbum,
                                                                 pickerHost);
                                   });
                               }
                           });
    // The cancel title has no callback and simply dismisses the sheet.
    sheet->addCancelTitles(QStringLiteral("取消"), {});
    return sheet;
}

void PhotoViewController::validateCameraAlertTarget(ViewController *target, std::function<void()> available)
{
    validate(target, MediaAccess::instance()->cameraAuthorizationStatus(),
             QStringLiteral("请在iPhone的”设置-隐私-相机“选项中，允许澄禾访问你的相机"), available);
}

void PhotoViewController::validatePhotosAlbumAlertTarget(ViewController *target, std::function<void()> available)
{
    validate(target, MediaAccess::instance()->photoLibraryAuthorizationStatus(),
             QStringLiteral("请在iPhone的”设置-隐私-照片“选项中，允许澄禾访问你的照片"), available);
}

void PhotoViewController::getPhotoWithSoureType(MediaAccess::SourceType sourceType, ViewController *target)
{
    // A missing target or a source the device does not offer ends the call without any message.
    if (!target || !MediaAccess::instance()->isSourceTypeAvailable(sourceType))
        return;
    auto *picker = new ImagePickerController;
    // Editing is allowed only for library picks, never for camera captures.
    picker->setAllowsEditing(sourceType == MediaAccess::SourceType::SavedPhotosAlbum);
    // dynamic_cast yields null when target does not implement ImagePickerControllerDelegate.
    picker->setDelegate(dynamic_cast<ImagePickerControllerDelegate *>(target));
    picker->setSourceType(sourceType);
    // Presented by the screen's stack when it has one, by the screen itself
    // otherwise, so a tap never ends in nothing.
    ViewController *presenter = target->navigationController();
    if (!presenter)
        presenter = target;
    presenter->presentViewController(picker, true);
}
