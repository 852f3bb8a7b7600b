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
    installed() = std::move(access);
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
    return false;
}
