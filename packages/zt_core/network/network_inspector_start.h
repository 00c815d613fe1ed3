#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/network/network_call.h"

namespace zt_core {

class AppPreference;

// The inspector's start at every launch: opens its own file at `filePath`,
// switches recording by "enable_chucker" and sets the listener of recorded
// calls. A failure leaves the inspector without storage; the app starts
// regardless.
QCoro::Task<void> startNetworkInspector(const AppPreference& preferences, QString filePath,
                                        std::function<void(const NetworkCall&)> listener = {});

// Whether the short pop-up of each recorded call is shown: unless the
// preference "inspector_peek" exists and is false.
bool networkInspectorPeekEnabled(const AppPreference& preferences);

// The developer defaults of the HTTP switches, written only when absent: on
// in the environment "dev", off elsewhere ("log_request_body",
// "log_response_body", "log_header", "enable_chucker").
void seedNetworkDeveloperDefaults(AppPreference& preferences, const QString& environment);

}  // namespace zt_core
