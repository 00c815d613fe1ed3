#pragma once

#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/network/http_client.h"
#include "zt_core/network/network_call.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zt_app_shell {

// A recorded call as a command line: "curl -X <method>", the quoted address,
// one "-H 'name: value'" per recorded header and "--data '<body>'" for a
// body, one part a line ending in " \". The headers are the recorded, masked
// ones: a token shows as "Bearer ***".
QString buildCurlCommand(const zt_core::NetworkCall& call);

// The request a replay sends: the edited address and body (blanks: none;
// JSON decoded; other text as it is), the recorded headers without "Host",
// "Content-Length" and the masked secrets, then the session's own headers
// for those it lacks, as the API tester sends them. None, with `refusal`
// said, for an address off the call's origin or a call that is not the
// configured back office's, and for a body kept cut and left unedited.
std::optional<zt_core::HttpRequest> replayRequestOf(const zt_core::NetworkCall& call, const QString& urlText,
                                                    const QString& bodyText, QString* refusal);

// The detail page's "Replay" tab: the call's address and body, editable, and
// "Send", which sends them on the tab's own client (no interceptors, nothing
// recorded) and shows the status, the time and the masked answer or the
// failure. Offered only for calls to the configured back office.
class NetworkInspectorReplayTab : public QWidget {
    Q_OBJECT
public:
    explicit NetworkInspectorReplayTab(zt_core::NetworkCall call, QWidget* parent = nullptr);

    bool isSending() const { return sending_; }
    QCoro::Task<void> send();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Outcome {
        std::optional<int> statusCode;
        std::optional<qint64> elapsedMs;
        std::optional<QString> responseBody;
        std::optional<QString> error;
    };
    void showOutcome(const Outcome& outcome);
    void setSending(bool sending);

    zt_core::NetworkCall call_;
    zt_core::HttpClient client_;
    bool sending_ = false;
    QPlainTextEdit* url_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
    QPushButton* send_ = nullptr;
    QWidget* result_ = nullptr;
    QVBoxLayout* resultColumn_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QWidget* view_ = nullptr;
};

}  // namespace zt_app_shell
