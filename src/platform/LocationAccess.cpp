/*
 * Keeps one process-wide LocationAccess in a function-local static, created as
 * SystemLocationAccess whenever instance() finds none installed.
 */
#include "platform/LocationAccess.h"

namespace {
std::unique_ptr<LocationAccess> &installed()
{
    static std::unique_ptr<LocationAccess> access;
    return access;
}
} // namespace

LocationAccess *LocationAccess::instance()
{
    auto &access = installed();
    if (!access)
        access = std::make_unique<SystemLocationAccess>();
    return access.get();
}

void LocationAccess::install(std::unique_ptr<LocationAccess> access)
{
    installed() = std::move(access);
}
