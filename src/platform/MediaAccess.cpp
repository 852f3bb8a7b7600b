/*
 * Keeps one process-wide MediaAccess, created as SystemMediaAccess on first use, and gives the
 * Linux answers. Both permissions are granted and the photo library is always there. The camera is
 * there when CameraFrameSource::standInPicture() names a picture or the media engine lists a video
 * input.
 */
#include "platform/MediaAccess.h"

#include "platform/CameraFrameSource.h"
#include "platform/MediaEngine.h"

namespace {
std::unique_ptr<MediaAccess> &installed()
{
    static std::unique_ptr<MediaAccess> access;
    return access;
}
} // namespace

MediaAccess *MediaAccess::instance()
{
    auto &access = installed();
    if (!access)
        access = std::make_unique<SystemMediaAccess>();
    return access.get();
}

void MediaAccess::install(std::unique_ptr<MediaAccess> access)
{
    // Installing destroys the previous instance, so pointers taken earlier from instance() must
    // not be used afterwards.
    installed() = std::move(access);
}

void MediaAccess::whenCameraKnown(QObject *, std::function<void()> known) const
{
    // The context is ignored here, since known runs at once.
    known();
}

void SystemMediaAccess::whenCameraKnown(QObject *context, std::function<void()> known) const
{
    // A stand-in camera is known without the plugin.
    if (!CameraFrameSource::standInPicture().isEmpty()) {
        known();
        return;
    }
    // Otherwise known waits for the media engine to start, through MediaEngine::whenStarted with
    // context passed along.
    MediaEngine::whenStarted(context, std::move(known));
}

void SystemMediaAccess::prepareCamera() const
{
    if (CameraFrameSource::standInPicture().isEmpty())
        MediaEngine::startInBackground();
}

MediaAccess::AuthorizationStatus SystemMediaAccess::cameraAuthorizationStatus() const
{
    return AuthorizationStatus::Authorized;
}

MediaAccess::AuthorizationStatus SystemMediaAccess::photoLibraryAuthorizationStatus() const
{
    return AuthorizationStatus::Authorized;
}

bool SystemMediaAccess::isSourceTypeAvailable(SourceType type) const
{
    switch (type) {
    case SourceType::PhotoLibrary:
    case SourceType::SavedPhotosAlbum:
        return true;
    case SourceType::Camera: {
        // A stand-in camera is there without the plugin.
        if (!CameraFrameSource::standInPicture().isEmpty())
            return true;
        // Asking loads the media plugin: only a camera button does.
        MediaEngine *engine = MediaEngine::instance();
        return engine && engine->hasVideoInput();
    }
    }
    // Reached only for a value outside the listed sources.
    return false;
}
