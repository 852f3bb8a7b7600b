#pragma once

#include <memory>

// What the phone would tell us about its location service: whether it is
// switched on and whether the user lets us use it. The store form asks
// through this interface before it opens the map, so tests can install the
// states of their choosing.
class LocationAccess
{
public:
    // The platform's own numbering; screens compare against these values.
    enum class AuthorizationStatus {
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        AuthorizedAlways = 3,
        AuthorizedWhenInUse = 4,
    };

    virtual ~LocationAccess() = default;

    virtual bool locationServicesEnabled() const = 0;
    virtual AuthorizationStatus authorizationStatus() const = 0;

    // The installed instance; the Linux one until something else is installed.
    static LocationAccess *instance();
    // Replaces the installed instance (owned from now on); nullptr puts the
    // Linux one back.
    static void install(std::unique_ptr<LocationAccess> access);
};

// A Linux desktop has no per-application location permission and no
// switch the app could read: the service counts as on and the app as
// allowed while it is in use. The map picker works without a position fix
// (it starts at the configured centre), so nothing is lost when the machine
// cannot locate itself.
class SystemLocationAccess : public LocationAccess
{
public:
    bool locationServicesEnabled() const override { return true; }
    AuthorizationStatus authorizationStatus() const override { return AuthorizationStatus::AuthorizedWhenInUse; }
};
