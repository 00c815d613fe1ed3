/*
 * Runs a real QWebSocket against the simulator and keeps the raw text of what arrives. The
 * socket's signals fill frames_ and set closed_, and they fire only while the event loop turns,
 * which the connect and wait methods do through spinUntil. Frames are stored unparsed and parsed
 * anew by each query, so malformed ones are kept too. The recorded list outlives a reconnect; only
 * clear() empties it.
 */
#include "zt_testing/socket/recording_client.h"

#include <algorithm>

#include <QDateTime>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/core/sim_state.h"
#include "zt_testing/test_support.h"

namespace zt_testing {

RecordingClient::RecordingClient(backoffice_sim::BackOffice& office) : RecordingClient(office, Options{}) {}

RecordingClient::RecordingClient(backoffice_sim::BackOffice& office, Options options)
    : office_(office), options_(std::move(options)) {
    // A token given in the options is used as it is and not made live here.
    if (options_.token.isEmpty()) options_.token = issueLiveToken(office_);
}

RecordingClient::~RecordingClient() { disconnectNow(); }

QString RecordingClient::issueLiveToken(backoffice_sim::BackOffice& office, const QString& token) {
    // The expiry counts from the simulator's own clock, the one in its state, not from the
    // system's.
    office.state().tokens[token] = office.state().now().addSecs(3600);
    return token;
}

bool RecordingClient::connectNow(int limitMs) {
    // Drops an earlier socket first. This sets closed_, so the flag must be reset after it, not
    // before.
    disconnectNow();
    closed_ = false;
    socket_ = std::make_unique<QWebSocket>();
    QObject::connect(socket_.get(), &QWebSocket::textMessageReceived,
                     [this](const QString& frame) { frames_ << frame; });
    QObject::connect(socket_.get(), &QWebSocket::disconnected, [this] { closed_ = true; });
    QUrl url = office_.wsUrl(options_.channel);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("storeID"), options_.storeId);
    query.addQueryItem(QStringLiteral("chainID"), options_.chainId);
    query.addQueryItem(QStringLiteral("deviceID"), options_.deviceId);
    query.addQueryItem(QStringLiteral("timezone"), QStringLiteral("Asia/Kolkata"));
    query.addQueryItem(QStringLiteral("deviceType"), QStringLiteral("POS"));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + options_.token.toUtf8());
    socket_->open(request);
    // closed_ is part of the condition so that a refusal ends the wait at once. This wait and the
    // one for the PONG each get limitMs for themselves, and spinUntil stretches a limit of 1000 ms
    // or more to 60 s.
    if (!spinUntil([this] { return closed_ || socket_->state() == QAbstractSocket::ConnectedState; }, limitMs)) {
        return false;
    }
    if (closed_) return false;
    // The simulator closes a refused socket right after its handshake: a
    // PING answered by a PONG shows this one was kept.
    const auto isPong = [](const QString& raw) {
        // With exceptions off, text that is not JSON gives a discarded value, which is no object
        // and so no PONG.
        const auto json = zt_core::Json::parse(raw.toStdString(), nullptr, false);
        return json.is_object() && json.value("eventName", std::string()) == "PONG";
    };
    socket_->sendTextMessage(QStringLiteral(R"({"eventName":"PING","payload":{}})"));
    const bool answered =
        spinUntil([&] { return closed_ || std::any_of(frames_.begin(), frames_.end(), isPong); }, limitMs);
    // The PONG is no frame of the store.
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(), isPong), frames_.end());
    // The PONG may have come and the socket closed since, so both are checked.
    return answered && !closed_;
}

bool RecordingClient::isConnected() const {
    return socket_ && !closed_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void RecordingClient::disconnectNow() {
    if (!socket_) return;
    // This is QObject's disconnect: it cuts the signal connections, so that abort() cannot call
    // back into this object, which may be in its destructor. closed_ is therefore set by hand
    // below.
    socket_->disconnect();
    socket_->abort();
    socket_.reset();
    closed_ = true;
}

QStringList RecordingClient::eventNames() const {
    QStringList names;
    for (const QString& raw : frames_) {
        const auto json = zt_core::Json::parse(raw.toStdString(), nullptr, false);
        // A frame without a usable name still adds an empty entry, so index i here matches index i
        // of frames().
        names << (json.is_object() && json.contains("eventName") && json["eventName"].is_string()
                      ? QString::fromStdString(json["eventName"].get<std::string>())
                      : QString());
    }
    return names;
}

std::vector<zt_core::Json> RecordingClient::framesNamed(const QString& eventName) const {
    std::vector<zt_core::Json> out;
    const std::string wanted = eventName.toStdString();
    for (const QString& raw : frames_) {
        auto json = zt_core::Json::parse(raw.toStdString(), nullptr, false);
        if (json.is_object() && json.contains("eventName") && json["eventName"] == wanted) out.push_back(std::move(json));
    }
    return out;
}

bool RecordingClient::waitForEvent(const QString& eventName, int count, int limitMs) {
    // Counts frames that arrived before the call as well: with one already recorded, a count of 1
    // returns at once. Call clear() first to wait for a new one.
    return spinUntil([&] { return static_cast<int>(framesNamed(eventName).size()) >= count; }, limitMs);
}

bool RecordingClient::waitForFrames(int count, int limitMs) {
    return spinUntil([&] { return frames_.size() >= count; }, limitMs);
}

void RecordingClient::send(const QString& frame) {
    // Without a socket, before connectNow or after disconnectNow, the frame is dropped silently.
    if (socket_) socket_->sendTextMessage(frame);
}

}  // namespace zt_testing
