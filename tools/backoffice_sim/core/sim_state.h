#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QString>

#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/core/page_texts.h"

namespace backoffice_sim {

// Everything the routes read and write: the demo data and what clients
// posted. In memory only; a new simulator starts from the seed again.
struct SimState {
    explicit SimState(DemoData demo) : data(std::move(demo)) {}

    DemoData data;
    // The texts of the catalogue's pages, kept once served.
    PageTexts productPages{QStringLiteral("products")};
    PageTexts batchVariantPages{QStringLiteral("batch variants")};
    int tokenTtlSeconds = 3600;
    // How many generated online orders "fetchOnlineOrdersApp" lists beside
    // the demo ones (`BackOfficeOptions::onlineOrders`).
    int generatedOnlineOrders = 0;
    // How many generated purchase orders ("GPO-1" ... of terminal 7, today)
    // "oldPurchaseOrderDetail" lists beside the demo ones
    // (`BackOfficeOptions::purchaseOrders`).
    int generatedPurchaseOrders = 0;
    // The time tokens are given and expire by; a test sets its own clock to
    // let a token expire without waiting.
    std::function<QDateTime()> clock;
    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTimeUtc(); }
    // The value that "/onlineOrderStatusUpdate" paths accept instead of a
    // bearer token; empty accepts none. Comes from the command line or a test.
    QByteArray aggregatorAuthorization;

    std::map<QString, QDateTime> tokens;  // access token -> expiry (UTC)
    // On, the product and batch-variant downloads end with the add flows'
    // catalogue (`DemoData::addFlowProducts`, `addFlowBatchVariants`), and
    // the counts say so.
    bool addFlowCatalogue = false;
    // Set, the aggregator's item switch ("changeItemStatus") refuses every
    // request with "status" false and this message (empty: a refusal that
    // says nothing).
    std::optional<QString> itemSwitchRefusal;
    // On, the item switch refuses ("status" false, the ids named) a request
    // with an id that the demo catalogue does not hold; off, it takes any id.
    // `BackOfficeOptions::aggregatorIntegration` turns it on.
    bool itemSwitchKnowsCatalogue = false;
    // The accepted item switches: product id -> its "sellOnStore" now, which
    // the product download then carries; counted so the kept page texts of
    // the download are not served from before a switch.
    std::map<qint64, int> itemSwitches;
    qint64 itemSwitchCount = 0;
    // On, the products' image location (the product download's and
    // "productImagesUrl"'s) is this simulator's own "images/<productId>.png",
    // a small PNG; off, a host outside the machine that no test reaches.
    bool productImagesServedHere = false;
    // The chain a token speaks for; a token not listed is the demo chain's.
    std::map<QString, int> tokenChains;
    // A marketplace order's return and cancellation lines on the portal, by
    // its proforma invoice id, as "fetchUnicommerceCancellationOrder" answers
    // them (a test sets them; none: no line).
    std::map<QString, zt_core::Json> marketplaceCancellations;
    // How many generated shipments "fetchUnicommerceAllShipment" and returns
    // "getReturnTrackerList" list beside the demo ones, all of today
    // (`BackOfficeOptions::marketplaceRows`).
    int generatedMarketplaceRows = 0;
    // The package codes put on a manifest ("selectedShipmentToManifest"):
    // their shipments are listed "COMPLETE" from then on.
    std::set<QString> manifestedPackages;
    // The payment device configurations a mapping gave a store (one per
    // mode), which its later downloads answer in place of the demo ones.
    std::map<int, zt_core::Json> mappedPaymentDevices;
    // The web store of each demo store as "getOnlineStoreSettingsApp" answers
    // it: its id, whether it is online, and its link as the merchant typed
    // it (no scheme, as the back office keeps it). A store without one
    // answers an empty "data" list there and on "estoreStatsApp".
    struct WebStore {
        int id = 0;
        bool active = true;
        QString url;
    };
    std::map<int, WebStore> webStores{{11, {701, true, QStringLiteral("retail-demo.sellory.example")}}};
    // What a web store books a day; "estoreStatsApp" answers them times the
    // days of the request's range ("fromDate" to "toDate", today without one).
    struct WebStoreDay {
        int orders = 4;
        int invoices = 3;
        int sales = 1850;
    };
    WebStoreDay webStoreDay;
    // The message of the demo request's answer (a test may make it empty).
    QString demoRequestMessage = QStringLiteral("Thank you, we will call you back");

    // The sibling product's sessions. A refresh token works once: a grant
    // spends it and hands out a new one, so the same token sent twice is
    // refused. A token in `tavoroEndedTokens` is answered 401 with
    // "responseCode" 1009 (the session was ended on the server).
    std::set<QString> tavoroTokens;
    std::set<QString> tavoroRefreshTokens;
    std::set<QString> tavoroEndedTokens;
    // The sibling product's payment requests (bank transfer, USSD, Duro) by
    // their payment request id. A request answers "pending" (412) to
    // `tavoroPendingChecks` checks, then ends as `tavoroNextOutcome` said when
    // it was opened: "paid" (413 with one transaction), "expired" (415),
    // "refused" (410) or "declined" (411). A cancel ends a pending one.
    struct TavoroPaymentRequest {
        QString rail;  // "bankTransfer", "ussd", "duro"
        QString outcome;
        QString status;  // "pending", "paid", "expired", "refused", "declined", "cancelled"
        int checksLeft = 0;
        double amount = 0;
        QString externalReference;
    };
    std::map<QString, TavoroPaymentRequest> tavoroRequests;
    int tavoroPendingChecks = 1;
    QString tavoroNextOutcome = QStringLiteral("paid");
    qint64 lastTavoroRequest = 0;
    // The tender the cloud terminal reports it took for an approved payment.
    QString cloudPaymentType = QStringLiteral("PAYMENT_UPI");

    // On, "employeeSalesApp" answers for two stores ("storeCondition"
    // "MULTIPLE", store names), with a row of the other store without a
    // billing user and one without an order count; off, "SINGLE".
    bool employeeSalesMultiStore = false;
    // Above 0, "productSalesApp" and "employeeSalesApp" answer this many
    // generated rows instead of the stored orders' (the benchmarks).
    int generatedSalesReportRows = 0;
    // Above 0, "stockMovementApp" answers this many generated variants
    // instead of the stored stock documents' (the benchmark).
    int generatedStockMovementRows = 0;
    // Above 0, "inventoryLevel" answers this many generated rows for any
    // place instead of the catalogue's stock (the benchmark).
    int generatedStockLevelRows = 0;

    // Posted orders by their own id: the body as stored and the answer given.
    struct StoredOrder {
        Json body;
        QByteArray answer;
    };
    std::map<QString, StoredOrder> orders;
    // The order service's own booking rule: a post of a known order id is
    // refused with "Order ID already exists in store-level table" and no
    // "Idempotency-Key" header is read (orders and refunds alike). Off, the
    // header (else the body's "orderID") keys a post and a repeat gets the
    // first answer.
    bool rejectKnownOrderIds = false;
    // Each order's booked refunds and voids, in booking order: a refund
    // booked twice shows here twice. Refunds past the order's total are
    // refused.
    struct BookedRefund {
        QString refundId;  // "refundOrderID", may be empty for a void
        double amount = 0;  // "voidAmount"
        Json body;
    };
    std::map<QString, std::vector<BookedRefund>> refunds;
    // Refund answers by idempotency key, where the header is read.
    std::map<QString, QByteArray> refundAnswers;
    // The stock each booked sale and refund moved, in booking order: a sale
    // takes its lines out ("productsList" "quantity", negative), a refund
    // puts its lines back ("refundsList" "voidQuantity"). A repeat answered
    // from the first booking moves nothing.
    struct StockMove {
        QString document;  // "sale <orderID>" or "refund <orderID>"
        qint64 productId = 0;
        double quantity = 0;
    };
    std::vector<StockMove> stockMoves;
    std::map<int, int> lastInvoiceNumber;  // store id -> last number given
    // Credit paid in per order or sales order id by "creditSettlement": what
    // a "PAYMENT_CREDIT" line left due is its amount minus this. Settlement
    // answers by "Idempotency-Key" (a repeat gets the first, nothing applied
    // twice) and every settlement applied, as posted.
    std::map<QString, double> creditSettled;
    std::map<QString, QByteArray> creditSettlementAnswers;
    std::vector<Json> creditSettlements;
    // A back office that does not read "Idempotency-Key" on settlements:
    // every post is applied, a repeat too.
    bool creditSettlementIgnoresIdempotencyKey = false;
    // A back office that says its refusals of settlements and refunds (more
    // than is due, an order it does not hold) inside a 200 answer with
    // "status" false and the message, instead of a 4xx.
    bool refusesInsideASuccess = false;
    // Orders of the history that were never posted: `count` of them on the
    // retail store's `deviceId`, computed per index from the seed (nothing
    // is stored), the newest at 23:59:59 of `date` (today when unset), two a
    // second further back.
    struct DemoOrders {
        int count = 0;
        QString deviceId = QStringLiteral("1101");
        QDate date;
    };
    DemoOrders demoOrders;
    std::map<int, QString> lastOrderKey;   // store id -> key of its last stored order

    // What day and shift opening left open, by store: the open day's business
    // date, and the open shift's body as posted. Closing removes them.
    std::map<int, QString> openDays;
    std::map<int, Json> openShifts;
    // Who opened the open day, as the opening named them; a day a test marks
    // open without one counts as opened by the chain's admin, since the back
    // office never keeps a day without its opening user.
    std::map<int, QString> openDayUsers;
    // The till movements posted per batch id, in order, and each store's last
    // closed shift as its close was posted.
    std::map<QString, std::vector<Json>> bankMovements;
    std::map<int, Json> lastClosedShifts;
    // Device id -> the serial number a terminal registered it with
    // ("v1/oauth/newClient"); the device download answers it under that serial.
    std::map<int, QString> registeredSerials;

    // Store settings "getAppSettings" adds to the demo's "app" values (a test
    // runs the store with shift management, say).
    Json appSettings = Json::object();
    // The retail store runs the marketplace's order-management integration
    // (Unicommerce): its store record carries "enableStoreUnicommerceIntegration"
    // 1, which the terminal keeps over the settings' value.
    bool marketplaceIntegration = false;
    // The receipt layouts "getPrintReceiptSettingsInfoApp" answers: none
    // unless a test sets some, so the printed receipts keep their defaults.
    Json receiptSettings = Json::array();

    // What the onboarding check ("v1/thirdparty/checkLogin") answers instead
    // of the demo merchant, when a test sets it (a new user, missing rights).
    std::optional<Json> checkLoginAnswer;
    // The merchant's industry as the login answers it: a retail chain unless a
    // test runs the demo chain as a fine-dining one ("FOOD", "ZEZA_ROVU").
    QString loginIndustry = QStringLiteral("RETAIL");
    QString loginIndustrySubType;

    // Coupons and gift vouchers a validation blocked, until they are released.
    std::set<QString> blockedCoupons;
    // The coupon codes the back office knows, by upper-case code, with the
    // discount each unlocks; "GHOST77" names a discount no store downloads.
    std::map<QString, qint64> couponDiscounts{{QStringLiteral("WELCOME10"), 1}, {QStringLiteral("SAVE10"), 1},
                                              {QStringLiteral("XMAS"), 1}, {QStringLiteral("WELCOME50"), 4},
                                              {QStringLiteral("GHOST77"), 77}};
    // Off, the store reply carries no "crmDetails": a store without a points programme.
    bool loyaltyProgramme = true;
    // How the programme's points are redeemed: "DISCOUNT" on the bill, or
    // "PAYMENT" taken as a tender.
    QString loyaltyMode = QStringLiteral("DISCOUNT");
    std::set<QString> blockedVouchers;
    // Aggregator orders that arrived while the simulator runs
    // (`BackOffice::arriveOnlineOrder`), oldest first: each its
    // "proformaInvoiceId", "time" and "lines" (catalogue product, name,
    // price, quantity).
    std::vector<Json> arrivedOnlineOrders;
    // Customers created by the terminal, by phone; ids go on from the demo set.
    std::map<QString, Json> createdCustomers;
    // Demo customers' phones that a phone change replaced: no longer known.
    std::set<QString> replacedCustomerPhones;
    // The next id of an address the terminal sends without one.
    qint64 nextCustomerAddressId = 7001;
    // Advance payments (balance top-ups): the credit notes they made, by
    // customer id, and each answer by its "Idempotency-Key", so a repeat gets
    // the first answer and credits nothing twice.
    std::map<qint64, std::vector<Json>> advanceCreditNotes;
    std::map<QString, QByteArray> advancePaymentAnswers;
    // A back office that does not read "Idempotency-Key" on top-ups: every
    // post is credited, a repeat too.
    bool advancePaymentIgnoresIdempotencyKey = false;
    qint64 nextAdvanceCreditNoteId = 90001;

    // The terminal payments in flight, by provider and reference. A started
    // payment answers "pending" to `terminalPendingPolls` status polls, then
    // succeeds; it can be cancelled while pending and voided once it succeeded.
    struct TerminalPayment {
        QString status;  // "pending", "success", "cancelled", "voided", "declined", "failed"
        int pollsLeft = 0;
        QString orderId;  // the sale's own id, as the start request sent it
        // What the terminal does once the pending polls are spent: "approved",
        // "declined", "failed" or "never" (it stays pending).
        QString outcome = QStringLiteral("approved");
    };
    std::map<QString, TerminalPayment> terminalPayments;
    int terminalPendingPolls = 2;
    qint64 lastTerminalReference = 0;
    // The scripts of the next started payments, in order, any terminal; a
    // payment started with none left takes `terminalPendingPolls` and
    // "approved" (a Pine Labs upload no pending poll).
    struct TerminalScript {
        QString outcome = QStringLiteral("approved");
        int pendingPolls = 0;
    };
    std::deque<TerminalScript> terminalScripts;
    qint64 lastPineLabsReference = 880010;

    // Documents the terminal saved (sales orders, quotations, proforma
    // invoices, purchase orders, stock transactions and requisitions,
    // expenses), by kind, each the body as posted with the id given to it.
    std::map<QString, std::vector<Json>> documents;
    // How "oldPIDetail" writes a kept proforma invoice's "customersIDs": the
    // posted customers as JSON text ("text"), as a JSON list ("list"), or
    // their names as plain text ("plain").
    QString proformaCustomersForm = QStringLiteral("text");
    // "checkStockInventoryForInvoice": the product ids a store (its id as
    // posted, "ALL" for every location) is short of; any such line answers
    // "status" false. Every other store has everything.
    std::map<QString, std::set<qint64>> stockShortAt;
    // Sales-order configuration rows a test adds after the demo ones (the
    // configuration download serves both).
    std::vector<Json> extraSalesOrderConfigs;

    // The chain's expense categories as "fetchExpenseCategory" answers them.
    Json expenseCategories = Json::array(
        {{{"categoryID", 1}, {"accountID", "EXP-RENT"}, {"categoryName", "Shop rent"}, {"sortOrder", 1},
          {"isActive", 1}, {"maxAmountAllowed", 200000.0}},
         {{"categoryID", 2}, {"accountID", "EXP-POWER"}, {"categoryName", "Electricity"}, {"sortOrder", 2},
          {"isActive", 1}, {"maxAmountAllowed", 0.0}},
         {{"categoryID", 3}, {"accountID", "EXP-TEA"}, {"categoryName", "Staff tea"}, {"sortOrder", 3},
          {"isActive", 1}, {"maxAmountAllowed", 500.0}}});
    // Set by a test: creating or updating an expense, or reading one back,
    // answers "status" false with this message and changes nothing.
    std::optional<QString> expenseSaveRefusal;
    std::optional<QString> expenseDetailRefusal;
    // The e-mailed sales reports ("mailRTP"): every body received, as posted
    // (its keys in their order), refused ones too. With the switch on, the
    // reply's figures come as words, which no reader takes for a number.
    std::vector<Json> mailedReports;
    bool mailedReportFiguresAsWords = false;
    // With this switch on, an accepted request is answered without "status".
    bool mailedReportWithoutStatus = false;
    // The stock the back office holds, by product id and batch variant id
    // (-1 without one); a line not listed starts, when a document first moves
    // it, at the catalogue's stock of a product of one catalogue row, else at
    // 0. Booked stock transactions move it: stock in adds, transfer and
    // wastage take away, a count sets.
    std::map<std::pair<qint64, qint64>, double> stockLevels;
    // The stock transactions booked under each "idempotencyKey": the id
    // given and the body as posted, so a repeat answers the same id.
    std::map<QString, std::pair<qint64, Json>> stockTransactionKeys;
    // The requisitions raised under each "Idempotency-Key" header: the body
    // as posted and the first answer, which a repeat gets again.
    std::map<QString, std::pair<Json, Json>> requisitionKeys;
    // The purchase orders saved under each "Idempotency-Key" header (by
    // route and key): the body as posted and the first answer.
    std::map<QString, std::pair<Json, Json>> purchaseOrderKeys;
    // The sales orders saved under each "Idempotency-Key" header: the body
    // as posted and the first answer.
    std::map<QString, std::pair<Json, Json>> salesOrderKeys;
    // The vendors linked to a store or warehouse, by "<sourceType>:<sourceID>"
    // ("STORE:11"), as "getSourceVendorsListApp" lists them; none by default.
    std::map<QString, Json> sourceVendors;
    // The stock transfer rule of each store, by its id: the stores and the
    // warehouses (comma lists) its stock may go to. A store without a row
    // has no rule.
    std::map<QString, std::pair<QString, QString>> transferRules{{QStringLiteral("11"), {QStringLiteral("12"), {}}},
                                                                 {QStringLiteral("12"), {QStringLiteral("11"), {}}}};
    // The chain's warehouses as "getWarehouses" lists them, and the ones an
    // employee works at (the "wareList" of the staff download, by user id);
    // none by default.
    Json warehouses = Json::array();
    std::map<int, QString> staffWarehouses;
    // The discrepant lines a count left waiting for remarks, by transaction id.
    std::map<qint64, std::vector<Json>> stockDiscrepancies;
    // On, the next "updateValidationRemarks" is refused (then it is off).
    bool failNextValidationRemarks = false;
    // On, the next stock transaction is booked but answered without its
    // "transactionID" (then it is off): a success the terminal cannot confirm.
    bool nextStockTransactionWithoutId = false;

    // The printers registered through the terminal, by the device they belong to.
    std::map<QString, std::vector<Json>> printersByDevice;
    qint64 lastPrinterId = 0;

    // The files the download route serves, by name: a test sets the status,
    // content type, content disposition and body of each.
    struct DownloadFile {
        int status = 200;
        QByteArray contentType;
        QByteArray contentDisposition;
        QByteArray body;
    };
    std::map<QString, DownloadFile> downloads;

    // The application update ("checkBuildUpdate", "downloadBuildUpdate"):
    // off, every check answers no update; on, a check of the flavour on one
    // of the platforms from another version is offered `version` with its
    // notes and numeric download id 42, whose package is then served under
    // "files/<fileName>" with its SHA-256. The fault plays a back office that
    // sends a wrong digest, none, or a store page instead of a file.
    struct BuildUpdate {
        enum class Fault { none, wrongDigest, missingDigest, storeAddress };
        bool offered = false;
        QString flavor = QStringLiteral("rodi");
        QStringList platforms{QStringLiteral("Windows"), QStringLiteral("Linux")};
        QString version = QStringLiteral("3.1.0");
        QString releaseNotes;
        bool forceUpdate = false;
        QString fileName = QStringLiteral("Sellory-3.1.0.exe");
        QByteArray package;  // empty: 256 KiB of the simulator's own bytes
        Fault fault = Fault::none;
    };
    BuildUpdate buildUpdate;

    // The video platform's playlist items ("youtube/v3/playlistItems"): the
    // key it accepts and each known playlist's "items" as the data API writes
    // them (a playlist mapped to null answers 200 without "items"). Filled
    // with the demo playlists when first asked for: a test binary starts a
    // simulator per test, and few of them ever ask for a video, while the
    // demo playlists took more to build than the rest of the state. Tests
    // change them through the same call.
    QString videoApiKey = QStringLiteral("AIzaSyD3moKeyForTheLocalSimulator0000000");
    std::map<QString, Json>& videoPlaylists() {
        if (!videoPlaylists_) videoPlaylists_ = DemoData::videoPlaylists();
        return *videoPlaylists_;
    }

    bool tokenValid(const QString& token) const {
        const auto it = tokens.find(token);
        return it != tokens.end() && it->second > now();
    }
    int tokenChain(const QString& token) const {
        const auto it = tokenChains.find(token);
        return it == tokenChains.end() ? DemoData::kChainId : it->second;
    }

private:
    // Read only through videoPlaylists(), which fills it.
    std::optional<std::map<QString, Json>> videoPlaylists_;
};

}  // namespace backoffice_sim
