#pragma once

// The app's frame as start-up sets it up, for tests that link the app shell:
// the status presenter that draws the request layer's overlays and alerts on
// the key window.

#include "app/AppStatusPresenter.h"
#include "net/StatusPresenter.h"

namespace AppSetUp {

inline void installStatusPresenter()
{
    static AppStatusPresenter presenter;
    StatusPresenter::install(&presenter);
}

} // namespace AppSetUp
