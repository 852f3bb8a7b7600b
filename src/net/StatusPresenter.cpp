/*
 * One file-scope pointer holds the presenter; instance returns null until install sets one.
 */
#include "net/StatusPresenter.h"

namespace {
StatusPresenter *g_presenter = nullptr;
}

StatusPresenter *StatusPresenter::instance()
{
    return g_presenter;
}

void StatusPresenter::install(StatusPresenter *presenter)
{
    g_presenter = presenter;
}
