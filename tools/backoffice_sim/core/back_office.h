#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include "tools/backoffice_sim/core/conformance.h"
#include "tools/backoffice_sim/core/faults.h"
#include "tools/backoffice_sim/core/route_table.h"

class QHttpServerRequest;
class QTcpSocket;

namespace backoffice_sim {

class HttpFront;
class RealtimeHub;
struct SocketHandshake;

struct BackOfficeOptions {
    quint16 httpPort = 0;  // 0 = any free port
    quint16 wsPort = 0;
    quint64 seed = 1;
    int products = 2000;
    // Online orders generated from the seed beside the demo ones ("GEN-1"
    // ... of today, half of each source), for the online-order benchmark.
    int onlineOrders = 0;
    // Marketplace shipments ("GSH-1" ...) and returns ("GRT-1" ...) generated
    // from the seed beside the demo ones, of today, for the marketplace benchmarks.
    int marketplaceRows = 0;
    // Purchase orders of terminal 7 ("GPO-1" ...) of today beside the demo
    // ones, for the purchase-order list benchmark.
    int purchaseOrders = 0;
    int tokenTtlSeconds = 3600;
    // How late a commit-timeout answer comes: past the client's 60 s receive limit.
    int receiveLimitMs = 65000;
    QByteArray aggregatorAuthorization;
    // Books as the order service itself does: no idempotency header is read
    // and a known order id is refused (see SimState).
    bool rejectKnownOrderIds = false;
    // A terminal joining "/fine-dining" gets the store's "DEVICE_CONNECTION"
    // at once (the program's default; tests turn it on where they want it).
    bool deviceConnectionOnConnect = false;
    QStringList faults;  // Fault::parse text forms
    // The network receipt printer ("host:port") the back office keeps for
    // each demo device; empty keeps none. scripts/run names its loopback
    // printer, a test its own.
    QString printerAddress;
    // The kitchen printer ("host:port") the back office keeps for each
    // restaurant device beside its receipt printer, for the kitchen tickets;
    // empty keeps none.
    QString kitchenPrinterAddress;
    // The demo stores run as a shop does (what scripts/run starts): the
    // business day and the shift opened with a counted float, products
    // listed when out of stock, and the retail store's marketplace
    // integration with partial acceptance. Off, the settings are the bare
    // defaults the other tests build on.
    bool demoStoreSettings = false;
    // The demo merchant signs in as a fine-dining one (the restaurant's
    // tables, the captain's terminal, kitchen tickets, add-ons) instead of a
    // retail chain.
    bool restaurantMerchant = false;
    // The stores take the food aggregator's orders ("isUrbanpiperIntegrationEnabled"):
    // their terminals listen for new orders on "/ws" and show their banners.
    bool aggregatorIntegration = false;
};

// The local back office: REST on 127.0.0.1:httpPort, websockets on
// 127.0.0.1:wsPort, over one in-memory state. Tests start one on port 0 and
// talk to it over real sockets; the program wraps one for scripts/run.
class BackOffice : public QObject {
    Q_OBJECT

public:
    explicit BackOffice(BackOfficeOptions options = {}, QObject* parent = nullptr);
    ~BackOffice() override;

    // Listens on both ports; false with a reason when a port is taken or a
    // fault text does not parse.
    bool start(QString* error = nullptr);

    quint16 httpPort() const;
    quint16 wsPort() const;
    QUrl baseUrl() const;                    // "http://127.0.0.1:<port>/"
    QUrl wsUrl(const QString& path) const;   // path "/ws" or "/fine-dining"
    // "backoffice_sim listening on http://127.0.0.1:<port> ws://127.0.0.1:<ws-port>"
    QString banner() const;

    // Each answered request as "METHOD path status ms"; never headers or bodies.
    void setRequestLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

    void addFault(Fault fault) { faults_.add(std::move(fault)); }
    bool addFault(const QString& text);
    void clearFaults() { faults_.clear(); }

    // The recorded requests whose method ("*" for any) and path match.
    std::vector<RecordedRequest> requests(const QByteArray& method = "*",
                                          const QString& pattern = QStringLiteral("**")) const;
    void clearRequests() { recorded_.clear(); }

    // What the requests so far broke of what the back office expects (method,
    // path, query, default headers, body keys), oldest first; also served as
    // GET "/__sim/findings". Tests end by asserting there is none.
    const std::vector<Finding>& findings() const { return findings_; }
    // One finding a line, for a test's failure message.
    QString findingsText() const;
    void clearFindings() { findings_.clear(); }

    // Every websocket handshake so far, oldest first.
    std::vector<SocketHandshake> socketHandshakes() const;
    // The websocket channels, for a test's faults; null before `start`.
    RealtimeHub* realtimeHub() { return realtime_.get(); }

    // A new online order as the back office announces it: a "SYNC" message on
    // "/ws" to the store's terminals, whose "data" -> "payload" is `payload`
    // ("summary" and "items"). An order with a "proformaInvoiceId" is listed
    // by "fetchOnlineOrdersApp" from then on, "PLACED" until its status
    // changes. Answers how many terminals it reached.
    int announceOnlineOrder(qint64 chainId, qint64 storeId, const Json& payload);
    // A new aggregator order of the demo chain's store arrives: kept, listed
    // "PLACED", its detail served from the catalogue, announced on "/ws".
    // Answers its id. Also POST "__sim/onlineOrderArrives?store=ID" (11 by
    // default) and the program's `--online-order-every SECONDS`.
    QString arriveOnlineOrder(qint64 storeId);
    // A new order of the store from the marketplace's order-management
    // service: listed among the web store's orders "PLACED", two lines to
    // accept whole or in part, a tracking record with its package code.
    // Answers its id ("OPI-M<n>"). Also POST "__sim/marketplaceOrderArrives?store=ID".
    QString arriveMarketplaceOrder(qint64 storeId);

    RouteTable& routes() { return routes_; }
    SimState& state() { return state_; }

private:
    void handle(const QHttpServerRequest& request, QTcpSocket* socket);
    SimReply dispatch(const SimRequest& request);
    void conform(const SimRequest& request, const QUrl& url);
    bool authorized(const SimRequest& request) const;
    void send(QPointer<QTcpSocket> socket, const SimRequest& request, const SimReply& reply,
              qint64 startedMs);
    void logLine(const QString& line) const;

    BackOfficeOptions options_;
    SimState state_;
    RouteTable routes_;
    ShapeTable shapes_;
    std::vector<Finding> findings_;
    FaultTable faults_;
    std::vector<RecordedRequest> recorded_;
    std::function<void(const QString&)> log_;
    std::unique_ptr<HttpFront> http_;
    std::unique_ptr<RealtimeHub> realtime_;
};

}  // namespace backoffice_sim
