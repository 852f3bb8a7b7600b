#pragma once

#include "platform/MediaAccess.h"
#include "ui/AlertController.h"

#include <functional>

class ViewController;

// The sheet through which a form takes a photo: camera or picture library,
// each behind its permission check, then the picker. The screen that opens
// the picker receives the picture as its ImagePickerControllerDelegate.
class PhotoViewController : public AlertController
{
    Q_OBJECT
public:
    PhotoViewController();

    // A new sheet with "拍照", "从相册中选择" and "取消" for the caller to present.
    // The permission checks run on otherTarget, the picker opens on target.
    static PhotoViewController *photoAlertControllerShowTargetController(ViewController *target,
                                                                         ViewController *otherTarget);

    // Runs available when the camera may be used (or the user was not asked
    // yet); otherwise explains on target how to grant access.
    static void validateCameraAlertTarget(ViewController *target, std::function<void()> available);
    static void validatePhotosAlbumAlertTarget(ViewController *target, std::function<void()> available);

    // Opens the picker on the source when the device has it; silently does
    // nothing otherwise.
    static void getPhotoWithSoureType(MediaAccess::SourceType sourceType, ViewController *target);
};
