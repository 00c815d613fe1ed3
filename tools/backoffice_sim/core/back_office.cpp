#include "tools/backoffice_sim/core/back_office.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "tools/backoffice_sim/core/http_front.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/core/walk_reads.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

QByteArray methodText(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get: return "GET";
        case QHttpServerRequest::Method::Put: return "PUT";
        case QHttpServerRequest::Method::Delete: return "DELETE";
        case QHttpServerRequest::Method::Post: return "POST";
        case QHttpServerRequest::Method::Head: return "HEAD";
        case QHttpServerRequest::Method::Options: return "OPTIONS";
        case QHttpServerRequest::Method::Patch: return "PATCH";
        default: return "UNKNOWN";
    }
}

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Status";
    }
}

// The path as the client wrote it relative to the base URL: no leading "/".
QString relativePath(const QUrl& url) {
    // Encoded, so that an id the client sent as one escaped segment ("..%2Fx")
    // stays one segment here; routes decode what they capture.
    QString path = url.path(QUrl::FullyEncoded);
    while (path.startsWith(u'/')) path.remove(0, 1);
    return path;
}

}  // namespace

BackOffice::BackOffice(BackOfficeOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      state_(DemoData(options_.seed, options_.products)) {
    state_.tokenTtlSeconds = options_.tokenTtlSeconds;
    state_.generatedOnlineOrders = std::max(0, options_.onlineOrders);
    state_.generatedPurchaseOrders = std::max(0, options_.purchaseOrders);
    state_.generatedMarketplaceRows = std::max(0, options_.marketplaceRows);
    state_.aggregatorAuthorization = options_.aggregatorAuthorization;
    state_.rejectKnownOrderIds = options_.rejectKnownOrderIds;
    const QString receiptAddress = options_.printerAddress.trimmed();
    const QString kitchenAddress = options_.kitchenPrinterAddress.trimmed();
    for (int store : {DemoData::kRetailStore, DemoData::kRestaurantStore}) {
        // The shop's counter prints receipts only (a kitchen ticket there would
        // come out with every sale); the restaurant's takes the kitchen's
        // tickets too unless the kitchen has a printer of its own.
        const bool restaurant = store == DemoData::kRestaurantStore;
        const bool kitchen = restaurant && !kitchenAddress.isEmpty();
        for (const Json& device : state_.data.devices(store)) {
            const int id = device["deviceID"].get<int>();
            // The shop's second till came later: its printer is numbered after the others'.
            if (id == DemoData::kSecondRetailDevice) continue;
            auto& printers = state_.printersByDevice[QString::number(id)];
            if (!receiptAddress.isEmpty()) {
                printers.push_back(DemoData::devicePrinter(++state_.lastPrinterId, id, store, receiptAddress,
                                                           QStringLiteral("Counter"),
                                                           restaurant && !kitchen ? QStringLiteral("Both")
                                                                                  : QStringLiteral("Receipt")));
            }
            if (kitchen) {
                printers.push_back(DemoData::devicePrinter(++state_.lastPrinterId, id, store, kitchenAddress,
                                                           QStringLiteral("Kitchen"), QStringLiteral("Kitchen")));
            }
        }
    }
    if (!receiptAddress.isEmpty()) {
        state_.printersByDevice[QString::number(DemoData::kSecondRetailDevice)].push_back(
            DemoData::devicePrinter(++state_.lastPrinterId, DemoData::kSecondRetailDevice, DemoData::kRetailStore,
                                    receiptAddress, QStringLiteral("Counter"), QStringLiteral("Receipt")));
    }
    if (options_.demoStoreSettings) {
        // The retail store also takes the marketplace's orders, accepting
        // them in part when a line cannot be sent whole.
        state_.appSettings = Json{{"manageStoreAndBatch", 1},
                                  {"optionalBatchOpen", 0},
                                  {"enableCashDeclarationOnBatch", 1},
                                  {"showZeroQuantityProducts", 1},
                                  {"enableStoreUnicommerceIntegration", 1},
                                  {"enablePartialAcceptanceOfEcomOrders", 1},
                                  {"enableExpenseManagement", 1}};
        state_.marketplaceIntegration = true;
        // The proforma invoice entries show on the home screen and the cart.
        state_.appSettings["enableProformaInvoice"] = 1;
        // A proforma names the store that fulfils it (its stock checked
        // there) and may record the customer's payments.
        state_.appSettings["recordPIPayment"] = 1;
        // Sales orders are on, so the first sync reads their configuration
        // (quotations and sales orders can be made); the retail store plans
        // a sales order's deliveries (a store row over the chain's
        // switched-off one).
        state_.appSettings["enableSalesOrder"] = 1;
        state_.extraSalesOrderConfigs.push_back(
            {{"configID", 5}, {"configKey", "SALES_ORDER_GENERATION"}, {"serviceCode", "SALES_ORDER"},
             {"eventCode", "GENERATION"}, {"sourceType", "ALL"}, {"sourceID", -1}, {"locationType", "STORE"},
             {"locationID", DemoData::kRetailStore}, {"classificationType", "ALL"}, {"classificationID", -1},
             {"priority", 2}, {"inheritanceStrategy", "MERGE"},
             {"configJson", {{"DELIVERY_PLAN_POLICY", {{"enabled", true}}}}}, {"isActive", true}});
        // The chain's warehouse, where the admin works too and the retail
        // store may send stock, and the vendors the retail store buys from.
        state_.warehouses = Json::array({DemoData::demoWarehouse()});
        state_.staffWarehouses[1] = QString::number(DemoData::kDemoWarehouse);
        state_.transferRules[QString::number(DemoData::kRetailStore)].second = QString::number(DemoData::kDemoWarehouse);
        state_.sourceVendors[QStringLiteral("STORE:%1").arg(DemoData::kRetailStore)] = DemoData::demoVendors();
    }
    // The aggregator's orders reach the stores' terminals (their banners and
    // the online orders page's aggregator tab).
    if (options_.aggregatorIntegration) state_.appSettings["isUrbanpiperIntegrationEnabled"] = 1;
    // ... and switch the catalogue's items on and off on the channels.
    state_.itemSwitchKnowsCatalogue = options_.aggregatorIntegration;
    if (options_.restaurantMerchant) {
        state_.loginIndustry = QStringLiteral("FOOD");
        state_.loginIndustrySubType = QStringLiteral("ZEZA_ROVU");
        for (const char* key : {"enableCaptainApp", "enableKotPrint", "enableModifier"}) state_.appSettings[key] = 1;
    }
    registerAllRoutes(routes_);
    registerRequestShapes(shapes_);
}

BackOffice::~BackOffice() = default;

bool BackOffice::start(QString* error) {
    for (const QString& text : options_.faults) {
        if (!addFault(text)) {
            if (error) *error = QStringLiteral("unreadable fault: ") + text;
            return false;
        }
    }
    http_ = std::make_unique<HttpFront>(
        [this](const QHttpServerRequest& request, QTcpSocket* socket) { handle(request, socket); });
    // Loopback only: the server is bound before it listens so that it never
    // accepts on another interface, and it is a child of the front it serves.
    auto* tcp = new QTcpServer(http_.get());
    if (!tcp->listen(QHostAddress::LocalHost, options_.httpPort)) {
        if (error) *error = QStringLiteral("HTTP port %1: %2").arg(options_.httpPort).arg(tcp->errorString());
        http_.reset();
        return false;
    }
    http_->bind(tcp);
    realtime_ = std::make_unique<RealtimeHub>();
    realtime_->setLog([this](const QString& line) { logLine(line); });
    realtime_->setTokenCheck([this](const QString& token) { return state_.tokenValid(token); });
    // A live token of the chain, for one of that chain's stores (the demo's
    // stores are all chain 3's).
    realtime_->setDiningLayout([this](int store) { return state_.data.tableLayout(store); });
    realtime_->setDeviceConnectionOnConnect(options_.deviceConnectionOnConnect);
    realtime_->setDiningCheck([this](const QString& token, const QString& chainId, const QString& storeId) {
        bool chainOk = false, storeOk = false;
        const int chain = chainId.toInt(&chainOk);
        const int store = storeId.toInt(&storeOk);
        return state_.tokenValid(token) && chainOk && storeOk && state_.tokenChain(token) == chain &&
               chain == DemoData::kChainId && state_.data.isStore(store);
    });
    QString wsError;
    if (!realtime_->listen(options_.wsPort, &wsError)) {
        if (error) *error = QStringLiteral("websocket port %1: %2").arg(options_.wsPort).arg(wsError);
        realtime_.reset();
        http_.reset();
        return false;
    }
    return true;
}

quint16 BackOffice::httpPort() const {
    if (!http_) return 0;
    const auto servers = http_->servers();
    return servers.isEmpty() ? 0 : servers.first()->serverPort();
}

quint16 BackOffice::wsPort() const { return realtime_ ? realtime_->port() : 0; }

std::vector<SocketHandshake> BackOffice::socketHandshakes() const {
    return realtime_ ? realtime_->handshakes() : std::vector<SocketHandshake>{};
}

QUrl BackOffice::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(httpPort()));
}

QUrl BackOffice::wsUrl(const QString& path) const {
    return QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(wsPort()).arg(path));
}

QString BackOffice::banner() const {
    return QStringLiteral("backoffice_sim listening on http://127.0.0.1:%1 ws://127.0.0.1:%2")
        .arg(httpPort())
        .arg(wsPort());
}

int BackOffice::announceOnlineOrder(qint64 chainId, qint64 storeId, const Json& payload) {
    const auto summary = payload.find("summary");
    if (summary != payload.end() && summary->is_object() && !valueText(*summary, "proformaInvoiceId").isEmpty()) {
        state_.documents[QStringLiteral("announcedOnlineOrder")].push_back(*summary);
    }
    if (!realtime_) return 0;
    const Json frame = {{"event", "SYNC"}, {"body", Json::object()}, {"data", {{"payload", payload}}}};
    return realtime_->sendToStore(QStringLiteral("/ws"), QString::number(chainId), QString::number(storeId),
                                  QString::fromStdString(frame.dump()));
}

QString BackOffice::arriveOnlineOrder(qint64 storeId) {
    const Json payload = arrivingOnlineOrder(state_, storeId);
    announceOnlineOrder(DemoData::kChainId, storeId, payload);
    return valueText(payload["summary"], "proformaInvoiceId");
}

QString BackOffice::arriveMarketplaceOrder(qint64 storeId) { return backoffice_sim::arriveMarketplaceOrder(state_, storeId); }

bool BackOffice::addFault(const QString& text) {
    auto fault = Fault::parse(text);
    if (!fault) return false;
    faults_.add(std::move(*fault));
    return true;
}

std::vector<RecordedRequest> BackOffice::requests(const QByteArray& method,
                                                  const QString& pattern) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& r : recorded_) {
        if ((method == "*" || r.method == method) && pathMatches(pattern, r.path)) found.push_back(r);
    }
    return found;
}

QString BackOffice::findingsText() const {
    QStringList lines;
    for (const Finding& finding : findings_) lines << finding.text();
    return lines.join(u'\n');
}

void BackOffice::conform(const SimRequest& request, const QUrl& url) {
    if (request.path.startsWith(u"__sim/")) return;
    if (isBackOfficePath(request.path)) {
        checkRequest(request, url.path(QUrl::FullyEncoded), url.hasQuery(), state_.data, findings_);
    } else {
        checkServiceRequest(request, url.path(QUrl::FullyEncoded), url.hasQuery(), findings_);
    }
    if (!routes_.find(request.method, request.path)) {
        // A doubled "/" was named already; it is why no route matched.
        if (request.path.contains(QStringLiteral("//"))) return;
        const bool otherMethod = routes_.hasPath(request.path);
        findings_.push_back({request.method, request.path,
                             otherMethod ? QStringLiteral("method") : QStringLiteral("path"),
                             otherMethod ? QStringLiteral("the route takes another method")
                                         : QStringLiteral("no such route")});
        return;
    }
    if (const RequestShape* shape = shapes_.find(request.method, request.path)) {
        checkBody(request, *shape, findings_);
    }
}

bool BackOffice::authorized(const SimRequest& request) const {
    const QByteArray authorization = request.header("Authorization");
    // The aggregator's calls carry the deployment's value instead of a token.
    const bool aggregatorCall = request.path.contains(u"/onlineOrderStatusUpdate") ||
                                (request.path.startsWith(u"v1/urbanpiper/") &&
                                 request.path.endsWith(u"/changeItemStatus"));
    if (aggregatorCall && !state_.aggregatorAuthorization.isEmpty()) {
        return authorization == state_.aggregatorAuthorization;
    }
    if (!authorization.startsWith("Bearer ")) return false;
    return state_.tokenValid(QString::fromLatin1(authorization.mid(7).trimmed()));
}

SimReply BackOffice::dispatch(const SimRequest& request) {
    const Route* route = routes_.find(request.method, request.path);
    if (!route) {
        return routes_.hasPath(request.path) ? errorReply(405, QStringLiteral("Method not allowed"))
                                             : errorReply(404, QStringLiteral("No such endpoint"));
    }
    if (!route->open && !authorized(request)) {
        return errorReply(401, QStringLiteral("Unauthorized access"));
    }
    return route->handler(request, pathCaptures(route->pattern, request.path), state_);
}

void BackOffice::handle(const QHttpServerRequest& httpRequest, QTcpSocket* socket) {
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    SimRequest request{methodText(httpRequest.method()), relativePath(httpRequest.url()),
                       httpRequest.headers(), httpRequest.body(), QUrlQuery(httpRequest.url())};
    if (request.method == "GET" && request.path == u"__sim/findings") {
        Json list = Json::array();
        for (const Finding& finding : findings_) list.push_back(finding.toJson());
        send(QPointer<QTcpSocket>(socket), request, jsonReply({{"findings", std::move(list)}}), started);
        return;
    }
    // The booked orders as posted, for a walk that drives the program from
    // outside and checks what reached the back office.
    if (request.method == "GET" && request.path == u"__sim/orders") {
        Json list = Json::array();
        for (const auto& [id, stored] : state_.orders) list.push_back({{"orderID", id}, {"body", stored.body}});
        send(QPointer<QTcpSocket>(socket), request, jsonReply({{"orders", std::move(list)}}), started);
        return;
    }
    // The booked stock documents as posted (a repeat under a booked key is
    // no new one), for the same walk's stock road.
    if (request.method == "GET" && request.path == u"__sim/stockTransactions") {
        Json list = Json::array();
        if (const auto kept = state_.documents.find(QStringLiteral("stockTransaction")); kept != state_.documents.end()) {
            for (const Json& body : kept->second) list.push_back(body);
        }
        send(QPointer<QTcpSocket>(socket), request, jsonReply({{"stockTransactions", std::move(list)}}), started);
        return;
    }
    // A fault switched on and off while the program runs (a walk by hand of a
    // failed post and its retry): POST "__sim/faults?fault=<--fault's form>",
    // DELETE "__sim/faults" clears them all.
    if (request.path == u"__sim/faults" && (request.method == "POST" || request.method == "DELETE")) {
        if (request.method == "DELETE") {
            clearFaults();
            send(QPointer<QTcpSocket>(socket), request, jsonReply({{"cleared", true}}), started);
        } else if (addFault(request.query.queryItemValue(QStringLiteral("fault"), QUrl::FullyDecoded))) {
            send(QPointer<QTcpSocket>(socket), request, jsonReply({{"added", true}}), started);
        } else {
            send(QPointer<QTcpSocket>(socket), request,
                 errorReply(400, QStringLiteral("A fault reads METHOD PATTERN=KIND[:VALUE]")), started);
        }
        return;
    }
    // The same walk's reads of the kept documents and its approver's step.
    if (std::optional<SimReply> reply = walkReply(request, state_)) {
        send(QPointer<QTcpSocket>(socket), request, *reply, started);
        return;
    }
    // A walk of the program from outside makes an aggregator order, or a
    // marketplace one, arrive.
    const bool aggregatorArrives = request.path == u"__sim/onlineOrderArrives";
    if (request.method == "POST" && (aggregatorArrives || request.path == u"__sim/marketplaceOrderArrives")) {
        const qint64 store = request.query.hasQueryItem(QStringLiteral("store"))
                                 ? request.query.queryItemValue(QStringLiteral("store")).toLongLong()
                                 : DemoData::kRetailStore;
        const QString id = aggregatorArrives ? arriveOnlineOrder(store) : arriveMarketplaceOrder(store);
        send(QPointer<QTcpSocket>(socket), request, jsonReply({{"proformaInvoiceID", id}}), started);
        return;
    }
    conform(request, httpRequest.url());
    RecordedRequest record{request.method, request.path, request.headers, request.body, 0};

    const std::optional<Fault> fault = faults_.take(request.method, request.path, request.body);
    if (fault && fault->kind == FaultKind::drop) {
        recorded_.push_back(std::move(record));
        logLine(QStringLiteral("%1 %2 dropped").arg(QString::fromLatin1(request.method), request.path));
        // Aborted from the event loop, not inside the parser's call.
        QTimer::singleShot(0, socket, [socket] { socket->abort(); });
        return;
    }

    if (fault && fault->kind == FaultKind::stall) {
        // The request went out and nothing came back: the back office never
        // saw it, the client waits for its own receive limit.
        recorded_.push_back(std::move(record));
        logLine(QStringLiteral("%1 %2 stalled").arg(QString::fromLatin1(request.method), request.path));
        if (fault->value > 0) QTimer::singleShot(fault->value, socket, [socket] { socket->abort(); });
        return;
    }

    SimReply reply;
    int delayMs = 0;
    if (fault && fault->kind == FaultKind::status) {
        reply = fault->body.isEmpty() ? errorReply(fault->value, QStringLiteral("Injected fault"))
                                      : SimReply{fault->value, fault->body};
        delayMs = fault->answerAfterMs;
    } else if (fault && fault->kind == FaultKind::unauthorizedOnce) {
        reply = errorReply(401, QStringLiteral("Unauthorized access"));
    } else {
        reply = dispatch(request);
        if (fault && fault->kind == FaultKind::delay) delayMs = fault->value;
        if (fault && fault->kind == FaultKind::commitTimeout) {
            delayMs = fault->value >= 0 ? fault->value : options_.receiveLimitMs;
        }
    }
    record.status = reply.status;
    recorded_.push_back(std::move(record));
    if (fault && fault->kind == FaultKind::commitDrop) {
        // Booked, and the answer lost on its way: the client sees the
        // connection close with nothing read.
        logLine(QStringLiteral("%1 %2 %3 dropped after the write")
                    .arg(QString::fromLatin1(request.method), request.path)
                    .arg(reply.status));
        QTimer::singleShot(0, socket, [socket] { socket->abort(); });
        return;
    }

    QPointer<QTcpSocket> guarded(socket);
    if (delayMs <= 0) {
        send(guarded, request, reply, started);
        return;
    }
    QTimer::singleShot(delayMs, this, [this, guarded, request, reply, started] {
        send(guarded, request, reply, started);
    });
}

void BackOffice::send(QPointer<QTcpSocket> socket, const SimRequest& request,
                      const SimReply& reply, qint64 startedMs) {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() - startedMs;
    const QString line = QStringLiteral("%1 %2 %3 %4 ms")
                             .arg(QString::fromLatin1(request.method), request.path)
                             .arg(reply.status)
                             .arg(ms);
    // A client that gave up (a commit-timeout) has closed its socket by now.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        logLine(line + QStringLiteral(" (client gone)"));
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                     reasonPhrase(reply.status) + "\r\n";
    bool typed = false;
    for (const auto& [name, value] : reply.headers) {
        typed = typed || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        out += name + ": " + value + "\r\n";
    }
    if (!typed) out += "Content-Type: application/json\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    // One write, without Nagle's wait: the socket sends each write as its own
    // segment, and a body sent behind a small header segment waits for the
    // client's delayed acknowledgement of it (about 40 ms on loopback), while
    // the answer itself took a millisecond or two.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    out.reserve(out.size() + reply.body.size());
    out += reply.body;
    socket->write(out);
    logLine(line);
}

void BackOffice::logLine(const QString& line) const {
    if (log_) log_(line);
}

}  // namespace backoffice_sim

#include "moc_back_office.cpp"
