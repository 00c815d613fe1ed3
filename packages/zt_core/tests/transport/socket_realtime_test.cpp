/*
 * Checks how websocket frames become RealtimeUpdateDto values and how order, ticket and void
 * records are read, built and matched. FrameSource pushes raw text into a RealtimeUpdateListener,
 * which answers on its updates signal with either a result or an error and writes to the log
 * engine. The fixture starts the listener in SetUp and records updates, errors and log entries, so
 * a test pushes frames and then compares the three. The record tests need no socket and call the
 * conversions directly. Those that replace the process-wide clock or log engine reset it at their
 * end.
 */
#include <gtest/gtest.h>

#include "zt_core/socket_engine/socket_frame_log.h"

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/order/answers/sync_void_item_dto.h"
#include "zt_core/models/order/answers/void_kot_detail_response.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/socket_engine/realtime_update_listener.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

// The main websocket as the listener sees it: frames are pushed by the test.
class FrameSource : public SocketLifecycleAdapter {
public:
    QCoro::Task<SocketResult> safeConnect(SocketConnectionParams) override {
        connected_ = true;
        co_return SocketResult::success();
    }
    // Accepts any message and drops it, as these tests only look at incoming frames.
    QCoro::Task<SocketResult> safeSend(QString) override { co_return SocketResult::success(); }
    QCoro::Task<void> disconnect() override {
        connected_ = false;
        co_return;
    }
    bool isConnected() const override { return connected_; }
    // The text is read up to its first zero byte. The signal is emitted directly, so the tests can
    // check the outcome right after the call.
    void frame(const char* text) { emit messageReceived(QString::fromUtf8(text)); }

private:
    bool connected_ = false;
};

class RealtimeListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // DevLog output is discarded here; the checks read the log engine's entries through
        // collect instead.
        previousSink = DevLog::setSink([](const QString&, const QString&) {});
        // The engine is one instance for the whole process, so it is cleared before this test's
        // collector is attached, and again in TearDown so that later tests do not write into it.
        engine.resetForTesting();
        zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), {collect}));
        QObject::connect(&listener, &RealtimeUpdateListener::updates,
                         [this](const Resource<RealtimeUpdateDto>& u) { updates.push_back(u); });
        QObject::connect(&listener, &SocketListenerBase::errors, [this](const SocketResult& e) { errors.push_back(e); });
        // The listener is connected after the signal handlers, so nothing it reports while
        // starting is missed. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(zt_testing::await(listener.start({})).succeeded);
    }
    void TearDown() override {
        engine.resetForTesting();
        DevLog::setSink(std::move(previousSink));
    }
    std::vector<QString> messagesAt(zt_logging::LogLevel level) const {
        std::vector<QString> out;
        for (const auto& e : collect->events) {
            // The listener's entries carry the Socket tag; the filter keeps others of the same
            // level out of the exact comparisons.
            if (e.level == level && e.tag == "Socket") out.push_back(e.message);
        }
        return out;
    }

    zt_logging::LogEngine& engine = zt_logging::LogEngine::instance();
    std::shared_ptr<zt_testing::CollectingStrategy> collect = std::make_shared<zt_testing::CollectingStrategy>();
    // Must stand before listener, which is constructed from it.
    std::shared_ptr<FrameSource> socket = std::make_shared<FrameSource>();
    RealtimeUpdateListener listener{socket};
    std::vector<Resource<RealtimeUpdateDto>> updates;
    std::vector<SocketResult> errors;
    DevLog::Sink previousSink;
};

// Call it only after isResult() has confirmed a result: std::get throws on a Resource that holds
// an error. The returned reference points into the argument and lives no longer than that.
const RealtimeUpdateDto& resultOf(const Resource<RealtimeUpdateDto>& r) { return std::get<Result<RealtimeUpdateDto>>(r).data; }

}  // namespace

TEST_F(RealtimeListenerTest, AMalformedFrameIsOneErrorAndListeningGoesOn) {
    socket->frame(R"({"event": "SYNC", "data": {"payload": {"summary": {"proformaInvoiceId": "PI-1", "total": 250}}}})");
    socket->frame(R"({"event": "SYNC", "data": {"payload": "not an object"}})");
    socket->frame("garbage{");
    socket->frame(R"({"event": "SYNC", "data": {"payload": {"summary": {"proformaInvoiceId": "PI-2"}}}})");

    // One update per frame, in arrival order: the unreadable frames 1 and 2 take their places as
    // errors and do not shift the good frame behind them.
    ASSERT_EQ(updates.size(), 4u);
    ASSERT_TRUE(isResult(updates[0]));
    EXPECT_EQ(resultOf(updates[0]).data->payload->summary->proformaInvoiceId, "PI-1");
    ASSERT_FALSE(isResult(updates[1]));
    EXPECT_EQ(std::get<Error<RealtimeUpdateDto>>(updates[1]).message, "Expected an object under key : payload");
    EXPECT_EQ(std::get<Error<RealtimeUpdateDto>>(updates[1]).code, -1);
    EXPECT_FALSE(isResult(updates[2]));
    ASSERT_TRUE(isResult(updates[3]));
    EXPECT_EQ(resultOf(updates[3]).data->payload->summary->proformaInvoiceId, "PI-2");
    EXPECT_TRUE(listener.isListening());
    // The same two failures also appear on the errors signal, so a subscriber to either signal
    // learns of them.
    EXPECT_EQ(errors.size(), 2u);

    const auto raw = messagesAt(zt_logging::LogLevel::info);
    // A frame gets its info line whether or not it can be read. "garbage{" is 8 bytes long and
    // yields no event name, so only the size is shown.
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(raw[2], "[RealtimeRepository] Message: size=8 bytes");
    EXPECT_EQ(messagesAt(zt_logging::LogLevel::error),
              (std::vector<QString>{"[RealtimeRepository] Unreadable message: Expected an object under key : payload",
                                    "[RealtimeRepository] Unreadable message: The message is not a JSON object"}));
}

TEST_F(RealtimeListenerTest, AFrameNestedTooDeepIsAnErrorNotAStackOverflow) {
    // The brackets are balanced, so the text is valid JSON and fails by depth alone: 100000 lists
    // inside the object against a limit of 256 levels.
    const std::string deep = R"({"event":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    socket->frame(deep.c_str());
    // An ordinary frame afterwards shows that the listener still works once the deep one has been
    // turned down.
    socket->frame(R"({"event": "SYNC"})");

    ASSERT_EQ(updates.size(), 2u);
    ASSERT_FALSE(isResult(updates[0]));
    EXPECT_EQ(std::get<Error<RealtimeUpdateDto>>(updates[0]).message, "The message nests deeper than 256 levels");
    EXPECT_TRUE(isResult(updates[1]));
    EXPECT_TRUE(listener.isListening());
}

TEST_F(RealtimeListenerTest, AFrameIsLoggedByNameSizeAndIdsItsBodyOnlyMaskedAtDebug) {
    // The token gives the masking something to hide, and the 5000 characters of channel make the
    // body longer than what the debug line may show.
    const std::string frame = R"({"event": "SYNC", "token": "s3cret", "data": {"payload": {"summary": )"
                              R"({"proformaInvoiceId": "PI-1", "externalId": 77, "channel": ")" +
                              std::string(5000, 'x') + R"("}}}})";
    socket->frame(frame.c_str());
    // 1 << 20 is 1048576 characters, so this body is replaced at debug level by a note of its
    // size. It has no summary either, which is why its info line ends after the size.
    std::string big = R"({"event": "SYNC", "data": {"remarks": ")" + std::string(1 << 20, 'y') + R"("}})";
    socket->frame(big.c_str());

    EXPECT_EQ(messagesAt(zt_logging::LogLevel::info),
              (std::vector<QString>{
                  QString("[RealtimeRepository] Message: event=SYNC, size=%1 bytes, proformaInvoiceId=PI-1, "
                          "externalId=77")
                      .arg(frame.size()),
                  QString("[RealtimeRepository] Message: event=SYNC, size=%1 bytes").arg(big.size())}));
    const auto bodies = messagesAt(zt_logging::LogLevel::debug);
    ASSERT_EQ(bodies.size(), 2u);
    // The masked body keeps the key order of the frame; sorted keys would have put data before
    // event.
    EXPECT_TRUE(bodies[0].startsWith(R"([RealtimeRepository] Message body: {"event":"SYNC","token":"***",)"))
        << bodies[0].left(120).toStdString();
    EXPECT_FALSE(bodies[0].contains("s3cret"));
    // The bound covers the prefix as well as the shortened body.
    EXPECT_LE(bodies[0].size(), 2100);
    EXPECT_EQ(bodies[1], QString("[RealtimeRepository] Message body not shown (%1 bytes)").arg(big.size()));
}

// An event name or id of any length must not become a megabyte info line.
TEST_F(RealtimeListenerTest, AFramesEventAndIdsAreCutOnTheInfoLine) {
    const std::string huge(1 << 20, 'e');
    // The externalId is text here, not a number, and the info line is still expected to show it,
    // shortened like the other two values.
    const std::string frame = R"({"event": ")" + huge + R"(", "data": {"payload": {"summary": {"proformaInvoiceId": ")" +
                              huge + R"(", "externalId": ")" + huge + R"("}}}})";
    socket->frame(frame.c_str());
    // The expected line repeats this value for the event and both ids through %1. The size stays
    // that of the whole frame, so a reader can still see how large it was.
    const QString cut = QString(kLoggedFrameValueLimit, QLatin1Char('e'));
    EXPECT_EQ(messagesAt(zt_logging::LogLevel::info),
              (std::vector<QString>{QString("[RealtimeRepository] Message: event=%1, size=%2 bytes, proformaInvoiceId=%1, "
                                            "externalId=%1")
                                        .arg(cut)
                                        .arg(frame.size())}));
}

TEST(RealtimeUpdateDto, ReadsASyncMessage) {
    // Numbers may arrive as text: total "250.5" is read as 250.5, externalId "77" as 77 and the
    // second quantity "1" as 1.
    const RealtimeUpdateDto full = RealtimeUpdateDto::fromJson(Json::parse(R"({"event": "SYNC",
        "body": {"type": "ORDER", "force": true},
        "data": {"remarks": "x", "payload": {
            "summary": {"total": "250.5", "channel": "WEB_STORE", "proformaInvoiceId": "PI-9", "externalId": "77",
                        "time": "2026-12-15 09:00:00", "totalItems": 2},
            "items": [{"name": "Tea", "quantity": 2, "total": 40}, {"name": "Bun", "quantity": "1"}]}}})"));
    EXPECT_EQ(full.event, "SYNC");
    const SyncSummary& summary = *full.data->payload->summary;
    EXPECT_EQ(summary.total, 250.5);
    EXPECT_EQ(summary.channel, "WEB_STORE");
    EXPECT_EQ(summary.externalId, 77);
    ASSERT_EQ(full.data->payload->items->size(), 2u);
    EXPECT_EQ((*full.data->payload->items)[1].quantity, 1);

    // Absent parts are allowed and stay empty, and a body that is null passes as well. Only a part
    // of the wrong kind is refused, as the next test shows.
    const RealtimeUpdateDto bare = RealtimeUpdateDto::fromJson(Json::parse(R"({"event": "SYNC"})"));
    EXPECT_EQ(bare.event, "SYNC");
    EXPECT_FALSE(bare.data);
    EXPECT_EQ(RealtimeUpdateDto::fromJson(Json::parse(R"({"event": "PING", "body": null})")).event, "PING");
}

TEST(RealtimeUpdateDto, PartsOfTheWrongKindFail) {
    // Each text is valid JSON with one part of the wrong kind, from the top level down to a single
    // entry of items, so the check has to hold at every depth.
    for (const char* body : {R"({"body": "x"})", R"({"body": []})", R"({"data": 1})", R"({"data": {"payload": []}})",
                             R"({"data": {"payload": {"summary": "s"}}})", R"({"data": {"payload": {"items": {}}}})",
                             R"({"data": {"payload": {"items": [1]}}})"}) {
        EXPECT_THROW(RealtimeUpdateDto::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

TEST(VoidKotItem, ReadsTolerantlyExceptTheBundleId) {
    // An empty object gives the defaults: empty text, -1 for ids and numbers, 0.0 for amounts.
    // bundleID alone stays null, so a missing bundle remains distinct from any id.
    EXPECT_EQ(VoidKotItem::fromJson(Json::object()).toJson(), Json::parse(R"({"orderID": "", "orderSubID": "",
        "voidQuantity": 0.0, "productID": -1, "productName": "", "variantID": -1, "variantName": "",
        "modifiersList": "", "kotNumber": -1, "userName": "", "voidTimeLocal": "", "voidRemarks": "",
        "productValue": 0.0, "bundleID": null})"));
    // kotNumber accepts a number written as text, but bundleID must be a JSON integer: "12", 12.0
    // and true are all refused.
    EXPECT_EQ(VoidKotItem::fromJson(Json::parse(R"({"bundleID": 12, "kotNumber": "3"})")).bundleID, 12);
    for (const char* body : {R"({"bundleID": "12"})", R"({"bundleID": 12.0})", R"({"bundleID": true})"}) {
        EXPECT_THROW(VoidKotItem::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

TEST(VoidKotDetailResponse, DataIsAbsentOrAList) {
    // A missing list is not an error and leaves data unset, so callers have to test it before use.
    EXPECT_FALSE(VoidKotDetailResponse::fromJson(Json::parse(R"({"status": true})")).data);
    const auto r = VoidKotDetailResponse::fromJson(Json::parse(R"({"status": "1", "data": [{"orderID": "A"}]})"));
    EXPECT_TRUE(r.status);
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->front().orderID, "A");
    // An object or a text in place of the list fails, and so does one bad entry: a bundleID of 1.5
    // makes the whole answer unreadable.
    for (const char* body : {R"({"data": {"orderID": "A"}})", R"({"data": "A"})", R"({"data": [{"bundleID": 1.5}]})"}) {
        EXPECT_THROW(VoidKotDetailResponse::fromJson(Json::parse(body)), JsonReadError) << body;
    }
}

TEST(VoidKotItemDTO, FromACartLineOfATableOrder) {
    CartItem line;
    line.productId = 5;
    line.name = "Thali";
    // The three prices differ on purpose, so the check on 150 shows that actualPrice is carried
    // over and not price or mrp.
    line.price = 120;
    line.actualPrice = 150;
    line.mrp = 160;
    line.soldIn = 2;
    line.soldInValue = "Plate";
    line.priceIncludesTaxes = true;
    line.batchVariantId = 44;
    line.kotId = 3;
    line.kotSubId = 2;
    // The last part is not a number. It is not dropped but becomes 1, which gives {3, 4, 1} below.
    line.bundleKotSubIds = "3,4,x";

    const VoidKotItemDTO voided = VoidKotItemDTO::fromCartLine(line, 1.5, QString("ORD-1"), std::nullopt);
    EXPECT_EQ(voided.orderID, "ORD-1");
    // An id that was not passed in becomes empty text, not an unset value.
    EXPECT_EQ(voided.orderRefID, "");
    EXPECT_EQ(voided.kotID, 3);
    EXPECT_EQ(voided.kotSubId, 2);
    EXPECT_EQ(voided.bundleKotSubIds, (std::vector<qint64>{3, 4, 1}));
    EXPECT_EQ(voided.qty, 1.5);
    EXPECT_EQ(voided.actualPrice, 150.0);
    EXPECT_EQ(voided.soldInValue, "Plate");
    EXPECT_EQ(voided.batchVariantId, 44);
    EXPECT_FALSE(voided.unit);
    EXPECT_FALSE(voided.voidBy);
    EXPECT_FALSE(voided.voidTimeLocal);

    // Without a text the positions come from the bundle's children that have one.
    CartItem bundleLine = line;
    // With the text emptied and the line's own ticket and position removed, the fallbacks come
    // into play: ticket 0, position 1, and the list taken from the bundle.
    bundleLine.bundleKotSubIds = "";
    bundleLine.kotId.reset();
    bundleLine.kotSubId.reset();
    SelectedBundleGroup group;
    // The middle child has no position and is skipped, so 2, none, 4 becomes {2, 4}. That differs
    // from an unreadable part of the text, which counts as 1.
    for (std::optional<qint64> position : {std::optional<qint64>(2), std::optional<qint64>(), std::optional<qint64>(4)}) {
        CartItem child;
        child.kotSubId = position;
        group.cartItem.push_back(child);
    }
    SelectedBundle bundle;
    bundle.groups.push_back(group);
    bundleLine.bundle = bundle;
    const VoidKotItemDTO fromBundle = VoidKotItemDTO::fromCartLine(bundleLine, 1, std::nullopt, QString("REF-1"));
    EXPECT_EQ(fromBundle.bundleKotSubIds, (std::vector<qint64>{2, 4}));
    EXPECT_EQ(fromBundle.kotID, 0);
    EXPECT_EQ(fromBundle.kotSubId, 1);
    EXPECT_EQ(fromBundle.orderID, "");
    EXPECT_EQ(fromBundle.orderRefID, "REF-1");

    // With neither a text nor a bundle the list is unset, which is not the same as an empty list.
    CartItem plain;
    EXPECT_FALSE(VoidKotItemDTO::fromCartLine(plain, 1, std::nullopt, std::nullopt).bundleKotSubIds);
}

TEST(VoidKotItem, FromAVoidForTheVoidDetailRequest) {
    // The clock is fixed for the whole process so that the time filled in below can be compared
    // exactly; the last line of the test takes it away again.
    DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5)); });
    VoidKotItemDTO voided;
    voided.orderID = "ORD-1";
    voided.orderRefID = "INV-9";
    voided.kotID = 3;
    voided.productId = 5;
    voided.productName = "Thali";
    voided.qty = 2;
    // The void has no time of its own, so the clock supplies 09:30:05. Its orderRefID is set and
    // wins over orderID, hence INV-9.
    const Json written = VoidKotItem::fromVoid(voided, "asha").toJson();
    // Values the void lacks are written as null, not as the -1 or empty text that reading an empty
    // object gives.
    EXPECT_EQ(written, Json::parse(R"({"orderID": "INV-9", "orderSubID": null, "voidQuantity": 2.0, "productID": 5,
        "productName": "Thali", "variantID": null, "variantName": null, "modifiersList": null, "kotNumber": 3,
        "userName": "asha", "voidTimeLocal": "2026-12-15 09:30:05", "voidRemarks": null, "productValue": null,
        "bundleID": null})"));

    // With an empty reference the order's own id is used, and a time already present is kept:
    // 22:00:00 of the day before, not the clock's 09:30:05.
    voided.orderRefID = "";
    voided.voidTimeLocal = "2026-12-14 22:00:00";
    const VoidKotItem fromOtherTerminal = VoidKotItem::fromVoid(voided, "asha");
    EXPECT_EQ(fromOtherTerminal.orderID, "ORD-1");
    EXPECT_EQ(fromOtherTerminal.voidTimeLocal, "2026-12-14 22:00:00");
    DateTimeUtils::setClock({});
}

TEST(KotDTO, ANewTicketIsPreparingAndNotPrinted) {
    // Neither status is among the arguments; newTicket sets both itself, and kTakeawayTable stands
    // for table -1.
    const KotDTO kot = KotDTO::newTicket(7, "ORD-1", KotDTO::kTakeawayTable, QString("asha"), "2026-12-15 09:30:05",
                                         "2026-12-15 04:00:05", true);
    EXPECT_EQ(kot.kotStatus, "PREPARING");
    EXPECT_EQ(kot.printStatus, "PENDING");
    EXPECT_EQ(kot.tableNumber, -1);
    EXPECT_FALSE(kot.printerID);
    // Only a missing status turns into PENDING; one that is present is passed through.
    EXPECT_EQ(KotDTO::printStatusOrPending(std::nullopt), "PENDING");
    EXPECT_EQ(KotDTO::printStatusOrPending(QString("PRINTED")), "PRINTED");
}

TEST(TableDTO, SubstitutesForATableNotStoredLocally) {
    // -1 is the takeaway marker and gets a name and a busy status. Any other id, such as 12, is
    // kept but named Unknown and counted as EMPTY.
    const TableDTO takeaway = TableDTO::substitute(-1);
    EXPECT_EQ(takeaway.tableName, "Takeaway");
    EXPECT_EQ(takeaway.currentTableStatus, "PREPARING");
    const TableDTO unknown = TableDTO::substitute(12);
    EXPECT_EQ(unknown.tableID, 12);
    EXPECT_EQ(unknown.tableName, "Unknown");
    EXPECT_EQ(unknown.currentTableStatus, "EMPTY");
}

TEST(OngoingOrderDTO, AnOrderWhoseTableIsNotStoredGetsASubstitute) {
    OrderDTO order;
    order.orderID = "ORD-1";
    order.tableID = -1;
    OrderItemDTO line;
    line.productName = "Tea";
    // No table is passed, so join builds a substitute from the order's tableID of -1, which gives
    // Takeaway.
    const OngoingOrderDTO takeaway = OngoingOrderDTO::join(order, std::nullopt, {line});
    EXPECT_EQ(takeaway.table.tableName, "Takeaway");
    ASSERT_EQ(takeaway.items.size(), 1u);
    EXPECT_EQ(takeaway.order.orderID, "ORD-1");

    // The order still says -1, but a table that was found takes precedence over the substitute.
    const OngoingOrderDTO seated = OngoingOrderDTO::join(order, TableDTO{4, "T4", "OCCUPIED"}, {});
    EXPECT_EQ(seated.table.tableName, "T4");
}

TEST(SyncVoidItemDTO, AnnouncedVoidsMatchLocalLinesByTicketPositionAndProduct) {
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    auto collect = std::make_shared<zt_testing::CollectingStrategy>();
    zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), {collect}));

    OrderItemDTO line;
    line.orderID = "ORD-1";
    line.kotNumber = 3;
    line.kotSubId = 2;
    line.productID = 5;
    line.productName = "Thali";
    line.price = 120;
    line.mrp = 160;
    line.soldIn = 1;
    line.soldInValue = "Plate";
    line.unit = R"({"id":1})";
    line.priceIncludesTaxes = true;
    // Same ticket and position as line, with productID as the only difference. It is placed first
    // in the list, so it is the first candidate met.
    OrderItemDTO otherProduct = line;
    otherProduct.productID = 6;

    const std::vector<SyncVoidItemDTO> voids{
        {"ORD-1", 3, 2, 5, 1.0, 9, QString("2026-12-15 09:00:00")},
        {"ORD-1", 3, 7, 5, 1.0, 9, std::nullopt},  // no such position on the ticket
    };
    // Of two voids one is matched: ticket 3, position 2, product 5. Position 7 has no line and is
    // left out of the result, with a log entry in its place.
    const std::vector<VoidKotItemDTO> matched = SyncVoidItemDTO::matchToLines(voids, {otherProduct, line});
    ASSERT_EQ(matched.size(), 1u);
    EXPECT_EQ(matched[0].productName, "Thali");
    // The result joins two sources: quantity, user and time come from the announced void, while
    // name, unit and tax setting come from the local line.
    EXPECT_EQ(matched[0].kotID, 3);
    EXPECT_EQ(matched[0].kotSubId, 2);
    EXPECT_EQ(matched[0].qty, 1.0);
    EXPECT_EQ(matched[0].voidBy, 9);
    EXPECT_EQ(matched[0].voidTimeLocal, "2026-12-15 09:00:00");
    EXPECT_EQ(matched[0].unit, R"({"id":1})");
    EXPECT_TRUE(matched[0].priceIncludesTaxes);

    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(collect->events.empty());
    EXPECT_EQ(collect->events.back().message, "syncVoidItems: Could not find matching item for kotSubID=7 in kotNumber=3");
    engine.resetForTesting();
}

namespace {

// A reader that fails the way the frame tells it to, as any record reader
// below the listener might.
class FailingReaderListener : public RealtimeUpdateListener {
public:
    using RealtimeUpdateListener::RealtimeUpdateListener;

protected:
    RealtimeUpdateDto readUpdate(const Json& json) const override {
        // A frame without "fail" gives empty text, passes the three checks and is read by the base
        // class, so good frames still work with this listener.
        const std::string how = json.value("fail", std::string());
        if (how == "runtime") throw std::runtime_error("reader broke");
        // at() on a missing key throws; the cast only marks the unused return value as intended.
        if (how == "json") (void)json.at("absent key");  // nlohmann's own out_of_range
        // An int does not derive from std::exception, so only a catch-all handler can stop it.
        if (how == "other") throw 42;
        return RealtimeUpdateListener::readUpdate(json);
    }
};

}  // namespace

TEST_F(RealtimeListenerTest, AnyReaderFailureIsOneErrorAndListeningGoesOn) {
    FailingReaderListener failing{socket};
    // The fixture's own listener hangs on the same socket and fills updates with the same frames.
    // The results of failing are therefore kept in a list of their own.
    std::vector<Resource<RealtimeUpdateDto>> seen;
    QObject::connect(&failing, &RealtimeUpdateListener::updates,
                     [&](const Resource<RealtimeUpdateDto>& u) { seen.push_back(u); });
    ASSERT_TRUE(zt_testing::await(failing.start({})).succeeded);

    for (const char* how : {"runtime", "json", "other"}) {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout the frame call.
        socket->frame(QStringLiteral(R"({"event": "SYNC", "fail": "%1"})").arg(QLatin1String(how)).toUtf8().constData());
    }
    socket->frame(R"({"event": "SYNC", "data": {"payload": {"summary": {"proformaInvoiceId": "PI-3"}}}})");

    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_FALSE(isResult(seen[i])) << i;
        EXPECT_EQ(std::get<Error<RealtimeUpdateDto>>(seen[i]).code, -1) << i;
    }
    EXPECT_EQ(std::get<Error<RealtimeUpdateDto>>(seen[0]).message, "reader broke");
    // A thrown int carries no text, so the test asks only that some message is present, not which
    // one.
    EXPECT_FALSE(std::get<Error<RealtimeUpdateDto>>(seen[2]).message.isEmpty());
    // The fourth frame has no "fail" key and is read normally, so three failures in a row have not
    // ended the subscription.
    ASSERT_TRUE(isResult(seen[3]));
    EXPECT_EQ(resultOf(seen[3]).data->payload->summary->proformaInvoiceId, "PI-3");
    EXPECT_TRUE(failing.isListening());
}
