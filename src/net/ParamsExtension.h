#pragma once

#include <QJsonObject>

// The starting parameters of nearly every request: a new object holding the
// session's merchantId and token (a missing one is left out). Callers add
// their own keys.
QJsonObject getParams();
