#pragma once

#include "platform/GeoCoordinate.h"

#include <QtPlugin>

#include <functional>
#include <memory>

// A position source of the device, not yet started. Fixes and failures
// arrive on the thread that opened it, through the callbacks given to
// PositionEngine::openDefaultSource.
class PositionFeed
{
public:
    virtual ~PositionFeed() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// The device's position on Qt Positioning. Only the map picker asks for it,
// so the positioning library (and the C++ stream set-up it brings along)
// lives in a plugin of its own (src/position), loaded the first time the map
// opens, never at start-up.
class PositionEngine
{
public:
    virtual ~PositionEngine() = default;

    // The machine's default source (GeoClue, a GPS receiver) at its most
    // precise; nullptr when it has none. `fixes` gets valid coordinates only.
    virtual std::unique_ptr<PositionFeed> openDefaultSource(std::function<void(const GeoCoordinate &)> fixes,
                                                            std::function<void()> failures) = 0;

    // The engine, its plugin loaded on first use; nullptr (with a warning)
    // when the plugin cannot be found or loaded.
    static PositionEngine *instance();
};

#define PositionEngine_iid "app.chenghe.PositionEngine/1.0"
Q_DECLARE_INTERFACE(PositionEngine, PositionEngine_iid)
