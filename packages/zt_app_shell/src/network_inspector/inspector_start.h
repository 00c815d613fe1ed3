#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_app_shell {

// "network_inspector.sqlite" in the current app's and environment's data
// folder (the database's), so the data clear takes it with it.
QString networkInspectorFilePath();

// The inspector's start, once per process after the app manager's
// initialisation: deletes the file an older version kept at the application
// data root, opens the store in the data folder, records by "enable_chucker",
// and shows the peek for each recorded call unless "inspector_peek" is
// stored false. A failure leaves the inspector without its store; the till
// starts regardless.
QCoro::Task<void> initNetworkInspector();

// Closes the store's file so its folder can be deleted (a switch of app or
// environment, the developer page's wipe); true when one was open.
QCoro::Task<bool> closeNetworkInspectorFile();
// Opens the store again in the current data folder, recording by the
// current "enable_chucker"; only once initNetworkInspector ran, whether or
// not its file opened.
QCoro::Task<void> reopenNetworkInspectorFile();

// Shows the bubble when "inspector_bubble" is stored true (after the first
// frame: the module runner calls it once the window is shown).
void showNetworkInspectorBubbleIfChosen();

}  // namespace zt_app_shell
