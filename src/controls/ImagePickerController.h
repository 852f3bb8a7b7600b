#pragma once

#include "platform/MediaAccess.h"
#include "ui/ViewController.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPointer>

#include "util/WeakDelegate.h"

class CameraFrameSource;
class ImagePickerController;

// What the picker hands over: the picture as taken or chosen (stood upright)
// and, when editing is allowed, the square the user keeps of it.
struct PickedMediaInfo
{
    MediaAccess::SourceType sourceType = MediaAccess::SourceType::PhotoLibrary;
    QImage originalImage;
    QImage editedImage;
};

// The screen that asked for a picture receives it here. Either call may
// dismiss the picker; when the screen does not, the picker closes itself.
class ImagePickerControllerDelegate
{
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                    const PickedMediaInfo &info) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker);
};

// Takes a picture with the camera or chooses one from the pictures on disk.
// The library side shows a file chooser inside the phone window; the camera
// side shows the live picture with a shutter button.
class ImagePickerController : public ViewController
{
    Q_OBJECT
public:
    explicit ImagePickerController(QWidget *parent = nullptr);
    ~ImagePickerController() override;

    MediaAccess::SourceType sourceType() const { return m_sourceType; }
    void setSourceType(MediaAccess::SourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }

    // Held weakly: a delegate that is a QObject is forgotten once destroyed.
    void setDelegate(ImagePickerControllerDelegate *delegate);
    ImagePickerControllerDelegate *delegate() const;

    // Hands the picture to the delegate: what the file chooser and the
    // shutter do once they have one.
    void finishPicking(const QImage &image);
    void cancel();

    QFileDialog *fileDialog() const { return m_fileDialog; }
    QLabel *errorLabel() const { return m_errorLabel; }

    // The picture at the path, stood upright by its orientation tag; null
    // when it cannot be read.
    static QImage loadUprightImage(const QString &path);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLibrary();
    void buildCamera();
    void showError(const QString &text);
    void showFrame(const QImage &frame);
    void finishOrClose(bool picked);

    MediaAccess::SourceType m_sourceType = MediaAccess::SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    WeakDelegate<ImagePickerControllerDelegate> m_delegate;
    bool m_finished = false;

    QPointer<QFileDialog> m_fileDialog;
    QPointer<QLabel> m_preview;
    QPointer<QLabel> m_errorLabel;
    QPointer<QPushButton> m_shutter;
    QPointer<QPushButton> m_cancelButton;
    CameraFrameSource *m_camera = nullptr;
};
