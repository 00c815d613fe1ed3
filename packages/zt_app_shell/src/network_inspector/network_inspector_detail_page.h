#pragma once

#include <QWidget>

#include "zt_core/network/network_call.h"

class QTabWidget;

namespace zt_app_shell {

// One recorded call: a header card (method, state, address, time, size, the
// moment it started, the error), then the tabs Overview, Request and
// Response, with bodies as JSON trees, and Replay (NetworkInspectorReplayTab).
// "Copy as cURL" puts its command on the clipboard, "Copy" the call's full
// text, "Share" hands that to the platform's share. Shows the call as it was
// handed over.
class NetworkInspectorDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit NetworkInspectorDetailPage(zt_core::NetworkCall call, QWidget* parent = nullptr);

    // Opens the page with the adaptive push (a side sheet 500 wide from 600 px).
    static void navigate(QWidget* context, const zt_core::NetworkCall& call);

    const zt_core::NetworkCall& call() const { return call_; }
    QTabWidget* tabs() const { return tabs_; }
    // "GET", "POST 201".
    static QString titleOf(const zt_core::NetworkCall& call);
    // 2026-03-01 10:15:42.730
    static QString dateTimeText(const QDateTime& time);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copyText(const QString& text, const QString& said = QStringLiteral("Copied to clipboard"));
    void share();

    zt_core::NetworkCall call_;
    QTabWidget* tabs_ = nullptr;
};

}  // namespace zt_app_shell
