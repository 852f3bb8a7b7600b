#pragma once

#include <functional>
#include <memory>

class QObject;

// What the phone would tell us about its camera and photo library: whether a
// source exists and whether the user lets us use it. Screens ask through this
// interface only, so tests can install states of their choosing.
class MediaAccess
{
public:
    // The platform's own numbering; screens compare against these values.
    enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    // Picker sources with the platform's numbering.
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

    virtual ~MediaAccess() = default;

    virtual AuthorizationStatus cameraAuthorizationStatus() const = 0;
    virtual AuthorizationStatus photoLibraryAuthorizationStatus() const = 0;
    virtual bool isSourceTypeAvailable(SourceType type) const = 0;
    // Calls `known` on the GUI thread once isSourceTypeAvailable(Camera)
    // answers without holding the screen: at once here; the Linux one
    // first starts the media engine in the background. Nothing is called
    // when `context` is gone by then.
    virtual void whenCameraKnown(QObject *context, std::function<void()> known) const;
    // Starts what whenCameraKnown waits for, for a screen that leads to the
    // camera (nothing here).
    virtual void prepareCamera() const {}

    // The installed instance; the Linux one until something else is installed.
    static MediaAccess *instance();
    // Replaces the installed instance (owned from now on); nullptr puts the
    // Linux one back.
    static void install(std::unique_ptr<MediaAccess> access);
};

// Desktop Linux has no per-app permission for cameras or pictures: access is
// granted, the library (the file system) always exists, and a camera exists
// when the media plugin lists a video input (or a stand-in picture is named,
// see CameraFrameSource).
class SystemMediaAccess : public MediaAccess
{
public:
    AuthorizationStatus cameraAuthorizationStatus() const override;
    AuthorizationStatus photoLibraryAuthorizationStatus() const override;
    bool isSourceTypeAvailable(SourceType type) const override;
    void whenCameraKnown(QObject *context, std::function<void()> known) const override;
    void prepareCamera() const override;
};
