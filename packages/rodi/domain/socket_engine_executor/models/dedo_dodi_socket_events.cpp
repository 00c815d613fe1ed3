/*
 * Reads the JSON frames of the socket into typed events, through static fromJson methods the
 * mapper picks by event name. A reader typically checks the name, the payload and the ids it
 * needs, then fills the event, while guarded turns exceptions into failed results. Lenient field
 * readers convert texts and numbers and have a fallback; strict ones throw on a wrong JSON type.
 * Order matters where lines are combined: plain order lines come first, bundle lines look for
 * their children among them, and split orders sum the finished lines.
 */
#include "rodi/domain/socket_engine_executor/models/dedo_dodi_socket_events.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

using zt_core::Json;
using zt_core::MapParse;

namespace socket_read {

// Gives a string's content and the compact JSON of other kinds, so 12 reads "12", true reads
// "true" and a list reads "[1,2]". A field that is not found gives an empty text, which many
// readers treat as missing. Ids may therefore be sent as number or as text.
QString textForm(const Json& object, const char* key) {
    const Json* v = MapParse::lookup(object, key);
    if (!v) return {};
    return v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump());
}

// Keeps a field that is not there (no value) apart from one that is there but empty (an empty
// text), a difference textForm alone loses.
std::optional<QString> textOrNull(const Json& object, const char* key) {
    if (!MapParse::lookup(object, key)) return std::nullopt;
    return textForm(object, key);
}

// Goes through the text form, so 7 and "7" both give 7. Missing, empty, fractional and
// out-of-range values give -1; even 7.0 does, because its text is not a whole number.
qint64 integer(const Json& object, const char* key) {
    bool ok = false;
    const qint64 value = textForm(object, key).toLongLong(&ok);
    return ok ? value : -1;
}

// Takes the same path as integer but falls back to 0, so a missing amount or quantity adds nothing
// to a sum. The text "12.50" and the number 12.5 give the same value.
double number(const Json& object, const char* key) {
    bool ok = false;
    const double value = textForm(object, key).toDouble(&ok);
    return ok ? value : 0;
}

// True for true and 1, each as JSON value or as text. The comparison is case-sensitive, so "True"
// is false, and so is a missing field.
bool flag(const Json& object, const char* key) {
    const QString text = textForm(object, key);
    return text == u"true" || text == u"1";
}

// Reads ids from a text with or without JSON brackets and quotes: ["A1", "A2"] and A1,A2 both give
// A1 and A2. Blank parts are dropped, so [] gives an empty list. A comma separates even inside
// quotes, so an id cannot contain one.
QStringList parseSplitIds(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    QStringList ids;
    for (const QString& part : plain.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty()) ids << part.trimmed();
    }
    return ids;
}

}  // namespace socket_read

namespace {

using namespace socket_read;

// An exception's text as the failure messages show it.
[[noreturn]] void readFailure(const QString& message) {
    // The leading word stays in the message after guarded adds its prefix, for example
    // "SPLIT_TABLE parse failed: Exception: Missing split tableID".
    throw std::runtime_error(("Exception: " + message).toStdString());
}

// A JSON whole number or nothing; any other kind is a type error.
std::optional<qint64> strictInteger(const Json& object, const char* key) {
    // Unlike integer it does not convert: the text "5" and the number 5.0 both throw. Callers that
    // discard the result use it for this type check alone.
    const Json* v = MapParse::lookup(object, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) {
        throw std::runtime_error(std::string("type error: \"") + key + "\" is not an integer: " + v->dump());
    }
    return v->get<qint64>();
}

// Takes 4 as well as 4.5 but throws on the text "4". Callers that need a whole number truncate the
// result themselves.
std::optional<double> strictNumber(const Json& object, const char* key) {
    const Json* v = MapParse::lookup(object, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        throw std::runtime_error(std::string("type error: \"") + key + "\" is not a number: " + v->dump());
    }
    return v->get<double>();
}

// Returns nothing because the callers need only the refusal of a wrong type; a field that is not
// found passes.
void strictBool(const Json& object, const char* key) {
    const Json* v = MapParse::lookup(object, key);
    if (v && !v->is_boolean()) {
        throw std::runtime_error(std::string("type error: \"") + key + "\" is not a boolean: " + v->dump());
    }
}

QString eventNameOf(const Json& frame) { return textForm(frame, "eventName"); }

// Must be true before a reader uses frame["payload"]: on a const Json, operator[] with a key that
// is not there is undefined behaviour. The readers that index this way return early when it is
// false.
bool payloadIsObject(const Json& frame) {
    const Json* p = MapParse::lookup(frame, "payload");
    return p && p->is_object();
}

template <typename E>
SocketEventResult success(std::shared_ptr<E> event) {
    // The result carries the base pointer; the handlers get the concrete type back with a dynamic
    // cast.
    return SocketEventResult::success(SocketEventPtr(std::move(event)));
}

// Runs a reader's body; an exception becomes "<prefix><text>", logged under
// the tag when one is given.
template <typename Body>
SocketEventResult guarded(const char* prefix, const char* tag, Body body) {
    // Only exceptions get the prefix and the log entry. A failure the body returns itself, such as
    // "Missing eventName", passes through unchanged and is not logged here. The JSON library's
    // exceptions derive from std::exception, so they end here too.
    try {
        return body();
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        // A null tag skips the log entry; the caller gets the same error text either way.
        if (tag) {
            zt_logging::LogEngine::instance().error(QString::fromLatin1(prefix) + text, QString::fromLatin1(tag),
                                                    zt_logging::LogContext::object(), text);
        }
        return SocketEventResult::fromError(QString::fromLatin1(prefix) + text);
    }
}

}  // namespace

// Needs at least one table. Ids may be texts or numbers, so ["12", 13] gives "12" and "13". A
// missing idempotency key does not refuse the event but leaves the key empty.
SocketEventResult OpenTableSocketEvent::fromJson(const Json& frame) {
    return guarded("OPEN_TABLE parse failed: ", "OpenTableSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        const Json* ids = MapParse::lookup(payload, "tableIDs");
        if (!ids || !ids->is_array()) return SocketEventResult::fromError("Missing or invalid tableIDs");
        if (ids->empty()) return SocketEventResult::fromError("tableIDs cannot be empty");
        auto event = std::make_shared<OpenTableSocketEvent>();
        event->eventName = name;
        for (const Json& id : *ids) event->tableIDs << (id.is_string() ? QString::fromStdString(id.get<std::string>())
                                                                       : QString::fromStdString(id.dump()));
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        return success(event);
    });
}

// Takes a single table id instead of a list. A number passes, since its text form is its digits,
// and an empty text is refused like a missing id.
SocketEventResult ReOpenTableSocketEvent::fromJson(const Json& frame) {
    return guarded("RE_OPEN_TABLE parse failed: ", "ReOpenTableSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const QString table = textForm(frame["payload"], "tableID");
        if (table.isEmpty()) return SocketEventResult::fromError("Missing tableID");
        auto event = std::make_shared<ReOpenTableSocketEvent>();
        event->eventName = name;
        event->tableID = table;
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        return success(event);
    });
}

ReserveTablePayloadDTO ReserveTablePayloadDTO::fromJson(const Json& map) {
    ReserveTablePayloadDTO p;
    // The first spelling that is found wins, even when its value is empty; the second is looked at
    // only when the first is not there.
    const auto firstOf = [&map](const char* a, const char* b) -> std::optional<QString> {
        if (MapParse::lookup(map, a)) return textForm(map, a);
        if (MapParse::lookup(map, b)) return textForm(map, b);
        return std::nullopt;
    };
    // A reservation without a table id is not refused. The field then holds the word null as text,
    // so a test for an empty text does not detect the missing id.
    p.tableID = firstOf("tableID", "tableId").value_or(QStringLiteral("null"));
    p.currentTableStatus = firstOf("currentTableStatus", "current_table_status").value_or(QString());
    p.orderStartTime = firstOf("orderStartTime", "order_start_time").value_or(QString());
    return p;
}

SocketEventResult ReserveTableSocketEvent::fromJson(const Json& frame) {
    return guarded("RESERVE_TABLE parse failed: ", "ReserveTableSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        auto event = std::make_shared<ReserveTableSocketEvent>();
        event->eventName = name;
        event->payload = ReserveTablePayloadDTO::fromJson(frame["payload"]);
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        return success(event);
    });
}

// Both tables are required, and the failure names the first one missing. The key is kept optional
// here, so a frame without a key differs from one with an empty key.
SocketEventResult ChangeTableSocketEvent::fromJson(const Json& frame) {
    return guarded("CHANGE_TABLE parse failed: ", "ChangeTableSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<ChangeTableSocketEvent>();
        event->eventName = name;
        event->currentTableID = textForm(payload, "currentTableID");
        if (event->currentTableID.isEmpty()) return SocketEventResult::fromError("Missing currentTableID");
        event->newTableID = textForm(payload, "newTableID");
        if (event->newTableID.isEmpty()) return SocketEventResult::fromError("Missing newTableID");
        event->eventIdempotencyKey = textOrNull(frame, "eventIdempotencyKey");
        return success(event);
    });
}

SocketEventResult MergeTableSocketEvent::fromJson(const Json& frame) {
    return guarded("MERGE_TABLE parse failed: ", "MergeTableSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<MergeTableSocketEvent>();
        event->eventName = name;
        event->tableID = textForm(payload, "tableID");
        if (event->tableID.isEmpty()) return SocketEventResult::fromError("Missing tableID");
        const Json* ids = MapParse::lookup(payload, "mergeTableIDs");
        if (!ids || !ids->is_array()) return SocketEventResult::fromError("Missing or invalid mergeTableIDs");
        // Null and empty ids are skipped rather than refused, which is why the check for an empty
        // list comes after the loop. A list of null and "" has two elements yet fails with
        // "mergeTableIDs cannot be empty", while null and 5 give just "5".
        for (const Json& id : *ids) {
            const QString text = id.is_string() ? QString::fromStdString(id.get<std::string>())
                                 : id.is_null() ? QString()
                                                : QString::fromStdString(id.dump());
            if (!text.isEmpty()) event->mergeTableIDs << text;
        }
        if (event->mergeTableIDs.isEmpty()) return SocketEventResult::fromError("mergeTableIDs cannot be empty");
        event->eventIdempotencyKey = textOrNull(frame, "eventIdempotencyKey");
        return success(event);
    });
}

// Reports problems by throwing, so one bad split table makes the caller's guarded refuse the whole
// event; no shortened list gets through.
SplitTablePayloadItem SplitTablePayloadItem::fromJson(const Json& map) {
    if (!map.is_object()) throw std::runtime_error("type error: a split table is not an object");
    SplitTablePayloadItem item;
    const auto id = strictNumber(map, "tableID");
    if (!id) readFailure(QStringLiteral("Missing split tableID"));
    // Cuts a fraction towards zero: 12.0 and 12.9 both give 12. Reading it with strictInteger
    // would refuse 12.0.
    item.tableID = static_cast<qint64>(std::trunc(*id));
    item.tableName = textForm(map, "tableName");
    // Read for its type only: a text here fails the event, a number is dropped.
    static_cast<void>(strictNumber(map, "seatCountMin"));
    // seatCountMax wins over capacity, so 4 and 6 give 4, and capacity is then not even checked
    // for its type. With neither sent the field keeps its default.
    if (const auto max = strictNumber(map, "seatCountMax")) {
        item.seatCountMax = static_cast<qint64>(std::trunc(*max));
    } else if (const auto capacity = strictNumber(map, "capacity")) {
        item.seatCountMax = static_cast<qint64>(std::trunc(*capacity));
    }
    return item;
}

SocketEventResult SplitTableSocketEvent::fromJson(const Json& frame) {
    return guarded("SPLIT_TABLE parse failed: ", "SplitTableSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        if (!MapParse::lookup(payload, "tableID")) return SocketEventResult::fromError("Missing tableID");
        auto event = std::make_shared<SplitTableSocketEvent>();
        event->eventName = name;
        // The dereference relies on the lookup above. strictNumber gives no value only for a field
        // that is not found and throws on a wrong type, so there is a number here.
        event->tableID = static_cast<qint64>(std::trunc(*strictNumber(payload, "tableID")));
        const Json* tables = MapParse::lookup(payload, "splitTables");
        if (!tables || !tables->is_array()) return SocketEventResult::fromError("Missing or invalid splitTables");
        if (tables->empty()) return SocketEventResult::fromError("splitTables cannot be empty");
        // An exception from any element leaves this loop at once, and the event built so far is
        // discarded.
        for (const Json& t : *tables) event->splitTables.push_back(SplitTablePayloadItem::fromJson(t));
        event->eventIdempotencyKey = textOrNull(frame, "eventIdempotencyKey");
        return success(event);
    });
}

// Passes no tag, so a SERVER_ERROR frame that cannot be read is reported to the caller without a
// log entry from guarded.
SocketEventResult ServerErrorSocketEvent::fromJson(const Json& frame) {
    return guarded("Failed to parse SERVER_ERROR: ", nullptr, [&]() -> SocketEventResult {
        auto event = std::make_shared<ServerErrorSocketEvent>();
        event->eventName = eventNameOf(frame);
        if (event->eventName.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        // The fallback text is used only when the payload is not an object. A payload object
        // without "error" gives an empty text.
        event->error = payloadIsObject(frame) ? textForm(frame["payload"], "error") : QStringLiteral("Unknown Server Error");
        return success(event);
    });
}

// Does not use guarded; an exception from here would be caught in the mapper. Nothing in the frame
// is mandatory: with details missing the event still succeeds, with proformaInvoiceId and channel
// unset.
SocketEventResult SyncIntegrationSocketEvent::fromJson(const Json& frame) {
    auto event = std::make_shared<SyncIntegrationSocketEvent>();
    event->eventName = eventNameOf(frame);
    if (event->eventName.isEmpty()) event->eventName = QStringLiteral("SYNC_EVENT");
    const Json* level = MapParse::lookup(frame, "payload");
    // Walks down from payload through data and payload to summary, one level per turn. A level
    // that is missing or not an object ends the walk early with a success. The check comes at the
    // start of a turn, so the last level found is checked after the loop.
    for (const char* key : {"data", "payload", "summary"}) {
        if (!level || !level->is_object()) return success(event);
        level = MapParse::lookup(*level, key);
    }
    if (level && level->is_object()) {
        event->proformaInvoiceId = textOrNull(*level, "proformaInvoiceId");
        event->channel = textOrNull(*level, "channel");
    }
    return success(event);
}

namespace {

template <typename E>
SocketEventResult kotStatusFromJson(const Json& frame, const char* prefix, const char* flagKey) {
    // Shared by the prepared and delivered events, which differ in type, prefix and flag name. The
    // name is not checked for being empty, because the mapper comes here only after matching it.
    return guarded(prefix, nullptr, [&]() -> SocketEventResult {
        auto event = std::make_shared<E>();
        event->eventName = textForm(frame, "eventName");
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        const Json* p = MapParse::lookup(frame, "payload");
        // A payload that is not found reads as an empty object, which leaves the numbers at -1 and
        // the texts empty. A payload of another kind fails the event.
        if (p && !p->is_object()) throw std::runtime_error("type error: \"payload\" is not an object");
        const Json payload = p ? *p : Json::object();
        event->tableID = integer(payload, "tableID");
        event->orderID = textForm(payload, "orderID");
        event->kotNumber = integer(payload, "kotNumber");
        // The list is optional but its elements are strict: [1, 2] is taken, while [1, "2"] fails
        // the event instead of converting the text.
        if (const Json* subs = MapParse::lookup(payload, "kotSubIDs")) {
            if (!subs->is_array()) throw std::runtime_error("type error: \"kotSubIDs\" is not a list");
            for (const Json& s : *subs) {
                if (!s.is_number_integer()) throw std::runtime_error("type error: a sub-id is not an integer: " + s.dump());
                event->kotSubIDs.push_back(s.get<qint64>());
            }
        }
        // Only the flag's type is checked; its value is not copied into the event.
        strictBool(payload, flagKey);
        return success(event);
    });
}

}  // namespace

SocketEventResult KotPreparedSocketEvent::fromJson(const Json& frame) {
    return kotStatusFromJson<KotPreparedSocketEvent>(frame, "KOT_PREPARED parse failed: ", "kotPrepared");
}

SocketEventResult KotDeliveredSocketEvent::fromJson(const Json& frame) {
    return kotStatusFromJson<KotDeliveredSocketEvent>(frame, "KOT_DELIVERED parse failed: ", "kotDelivered");
}

SocketEventResult KotVoidSocketEvent::fromJson(const Json& frame) {
    return guarded("KOT_VOID parse failed: ", "KotVoidSocketEvent", [&]() -> SocketEventResult {
        const Json* name = MapParse::lookup(frame, "eventName");
        // Has to run before textForm, which would turn a number into a text and hide the wrong
        // type.
        if (name && !name->is_string()) throw std::runtime_error("type error: \"eventName\" is not a text");
        const QString eventName = textForm(frame, "eventName");
        if (eventName.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<KotVoidSocketEvent>();
        event->eventName = eventName;
        event->tableID = textForm(payload, "tableID");
        if (event->tableID.isEmpty()) return SocketEventResult::fromError("Missing tableID");
        // May be missing without refusing the void, and stays unset then. DedoDodiHandlerParts
        // carries an id generator for a voided order that has no reference id.
        event->orderRefID = textOrNull(payload, "orderRefID");
        const Json* summary = MapParse::lookup(payload, "voidKotSummary");
        if (!summary || !summary->is_object()) return SocketEventResult::fromError("Missing or invalid voidKotSummary");
        const Json* items = MapParse::lookup(payload, "voidKotItems");
        if (!items || !items->is_array()) return SocketEventResult::fromError("Missing or invalid voidKotItems");
        event->eventIdempotencyKey = textOrNull(frame, "eventIdempotencyKey");
        // Both numbers are checked for their type and dropped. A text in either fails the event; a
        // missing one does not.
        static_cast<void>(strictInteger(*summary, "voidKotID"));
        static_cast<void>(strictInteger(*summary, "kotNumber"));
        event->voidKotSummary.orderID = textForm(*summary, "orderID");
        event->voidKotSummary.tableID = textForm(*summary, "tableID");
        // One element that is not an object, or one strict field of the wrong type, throws. The
        // void therefore arrives with all its lines or not at all. An empty list is accepted.
        for (const Json& item : *items) {
            if (!item.is_object()) throw std::runtime_error("type error: a voided line is not an object");
            VoidKotItemPayload line;
            static_cast<void>(strictInteger(item, "voidKotID"));
            line.orderID = textForm(item, "orderID");
            // A missing number becomes 0 in these strict reads, whereas the lenient integer used
            // for order lines gives -1.
            line.kotNumber = strictInteger(item, "kotNumber").value_or(0);
            line.tableID = textForm(item, "tableID");
            line.kotSubID = strictInteger(item, "kotSubID").value_or(0);
            line.qty = strictNumber(item, "qty").value_or(0);
            // Left unset instead of 0 when not sent, so a missing user can be told from a sent
            // number.
            line.voidBy = strictInteger(item, "voidBy");
            line.voidTimeLocal = textOrNull(item, "voidTimeLocal");
            line.batchVariantID = strictInteger(item, "batchVariantID").value_or(0);
            event->voidKotItems.push_back(std::move(line));
        }
        return success(event);
    });
}

// No field is required: ids fall back to -1, amounts to 0 and texts to empty. A caller that needs
// one of them has to check it itself, as the event readers do with the order id beside the
// summary.
OrderSummarySocketDTO OrderSummarySocketDTO::fromJson(const Json& map) {
    OrderSummarySocketDTO s;
    s.ID = integer(map, "ID");
    s.orderID = textForm(map, "orderID");
    s.orderRefID = textForm(map, "orderRefID");
    // A missing table id becomes the text "null" where the other texts become empty, so code that
    // looks for an order without a table has to compare with that word.
    s.tableID = MapParse::lookup(map, "tableID") ? textForm(map, "tableID") : QStringLiteral("null");
    s.tableName = textForm(map, "tableName");
    s.orderType = textForm(map, "orderType");
    s.orderStatus = textForm(map, "orderStatus");
    s.customerDetails = textForm(map, "customerDetails");
    // Keeps an unreadable number apart from a real one: 4 and "4" give 4, while "four" and a
    // missing field give no value instead of -1.
    const auto optionalInteger = [&map](const char* key) -> std::optional<qint64> {
        const Json* v = MapParse::lookup(map, key);
        if (!v) return std::nullopt;
        if (v->is_number_integer()) return v->get<qint64>();
        bool ok = false;
        const qint64 parsed = textForm(map, key).toLongLong(&ok);
        return ok ? std::optional<qint64>(parsed) : std::nullopt;
    };
    // Two spellings of the key are accepted and billingUserId goes first. If neither reads as a
    // whole number the result is -1, the fallback of integer.
    s.billingUserId = optionalInteger("billingUserId").value_or(integer(map, "billingUserID"));
    s.billingUserName = textForm(map, "billingUserName");
    s.paxSize = optionalInteger("paxSize");
    s.subTotal = number(map, "subTotal");
    s.taxAmount = number(map, "taxAmount");
    s.discountAmount = number(map, "discountAmount");
    s.totalAmount = number(map, "totalAmount");
    s.paymentStatus = textForm(map, "paymentStatus");
    s.createdBy = textForm(map, "createdBy");
    s.creationTimeLocal = textForm(map, "creationTimeLocal");
    s.discountDetails = textForm(map, "discountDetails");
    s.chargesDetails = textForm(map, "chargesDetails");
    // Copied as raw JSON because the value can have more than one form; deviceConnectionSplitsOf
    // reads the same key both as a list and as a text.
    if (const Json* splits = MapParse::lookup(map, "splitOrderIDs")) s.splitOrderIDs = *splits;
    s.splitOrderRefIDs = textForm(map, "splitOrderRefIDs");
    return s;
}

SocketEventResult BillPrintSocketEvent::fromJson(const Json& frame) {
    return guarded("BILL_PRINT parse failed: ", "BillPrintSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<BillPrintSocketEvent>();
        event->eventName = name;
        event->orderID = textForm(payload, "orderID");
        if (event->orderID.isEmpty()) return SocketEventResult::fromError("Missing orderID");
        event->tableID = textForm(payload, "tableID");
        if (event->tableID.isEmpty()) return SocketEventResult::fromError("Missing tableID");
        // Unset means the frame did not mention the discounts or charges, while an empty text
        // means it sent them empty.
        event->discountDetails = textOrNull(payload, "discountDetails");
        event->chargesDetails = textOrNull(payload, "chargesDetails");
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        // The summary is optional. One that is missing or not an object is passed over, and the
        // event still succeeds with the order and table ids alone.
        if (const Json* s = MapParse::lookup(payload, "orderSummary"); s && s->is_object()) {
            event->orderSummary = OrderSummarySocketDTO::fromJson(*s);
        }
        return success(event);
    });
}

// Only the order id is required. splitOrderID stays unset when the frame does not name one, and a
// split id sent as a number is taken as its digits.
SocketEventResult CompleteOrderSocketEvent::fromJson(const Json& frame) {
    return guarded("COMPLETE_ORDER parse failed: ", "CompleteOrderSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<CompleteOrderSocketEvent>();
        event->eventName = name;
        event->orderID = textForm(payload, "orderID");
        if (event->orderID.isEmpty()) return SocketEventResult::fromError("Missing orderID");
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        event->splitOrderID = textOrNull(payload, "splitOrderID");
        return success(event);
    });
}

// Reads plain order lines as well as the bundle lines that appendBundleLines builds, so a change
// here affects both. bundleName is the one field whose type is checked; the others convert or fall
// back.
OrderItemSocketDTO OrderItemSocketDTO::fromJson(const Json& map) {
    OrderItemSocketDTO o;
    o.ID = integer(map, "ID");
    o.orderID = textForm(map, "orderID");
    o.splitOrderID = textForm(map, "splitOrderID");
    o.kotNumber = integer(map, "kotNumber");
    o.tableID = MapParse::lookup(map, "tableID") ? textForm(map, "tableID") : QStringLiteral("null");
    o.productID = integer(map, "productID");
    // Set only when sent, so a line without a sub id has no value rather than -1. A sub id that is
    // sent but is not a whole number does give -1.
    if (MapParse::lookup(map, "kotSubID")) o.kotSubID = integer(map, "kotSubID");
    // A list of sub ids sent as text wins. Otherwise the line's single sub id stands as a list of
    // one, so sub id 7 gives "7". With neither the field keeps its default.
    const QString bundleSubs = textForm(map, "bundleKotSubIds");
    if (!bundleSubs.isEmpty()) {
        o.bundleKotSubIds = bundleSubs;
    } else if (MapParse::lookup(map, "kotSubID")) {
        o.bundleKotSubIds = textForm(map, "kotSubID");
    }
    o.productName = textForm(map, "productName");
    o.voidQty = number(map, "voidQty");
    // Needs voidQty read first. The frame's qty includes the voided pieces and the line keeps the
    // live ones: qty 5 with voidQty 2 gives 3. appendBundleLines counts on this subtraction.
    o.qty = number(map, "qty") - o.voidQty;
    o.price = number(map, "price");
    o.actualPrice = number(map, "actualPrice");
    o.mrp = number(map, "mrp");
    o.soldIn = integer(map, "soldIn");
    o.soldInValue = textForm(map, "soldInValue");
    o.taxIDs = textForm(map, "taxIDs");
    o.chargeIDs = textForm(map, "chargeIDs");
    o.batchVariantID = integer(map, "batchVariantID");
    o.unit = textForm(map, "unit");
    o.baseUnit = textForm(map, "baseUnit");
    o.priceIncludesTaxes = flag(map, "priceIncludesTaxes");
    o.allowVariablePricing = flag(map, "allowVariablePricing");
    o.categoryID = integer(map, "categoryID");
    o.subCategoryID = integer(map, "subCategoryID");
    o.incomeHead = textForm(map, "incomeHead");
    o.manufacturerID = integer(map, "manufacturerID");
    o.modifiers = textForm(map, "modifiers");
    o.brandID = integer(map, "brandID");
    o.itemStatus = textForm(map, "itemStatus");
    o.remarks = textForm(map, "remarks");
    o.createdBy = textForm(map, "createdBy");
    o.creationTimeLocal = textForm(map, "creationTimeLocal");
    o.creationTimeUTC = textForm(map, "creationTimeUTC");
    o.bundles = textForm(map, "bundles");
    if (MapParse::lookup(map, "bundleID")) o.bundleID = integer(map, "bundleID");
    // Bundles find their children by this name, so a value of another kind throws instead of being
    // turned into a text that might match.
    if (const Json* name = MapParse::lookup(map, "bundleName")) {
        if (!name->is_string()) throw std::runtime_error("type error: \"bundleName\" is not a text: " + name->dump());
        o.bundleName = QString::fromStdString(name->get<std::string>());
    }
    o.batchVariant = textForm(map, "batchVariant");
    return o;
}

// Reads the head of a ticket and requires nothing. bundleSummary stays a text here;
// appendBundleLines and KotPrintPayloadDTO parse it later.
KotSummaryDTO KotSummaryDTO::fromJson(const Json& map) {
    KotSummaryDTO k;
    k.ID = integer(map, "ID");
    k.kotNumber = integer(map, "kotNumber");
    k.orderID = textForm(map, "orderID");
    k.tableID = MapParse::lookup(map, "tableID") ? textForm(map, "tableID") : QStringLiteral("null");
    k.kotStatus = textForm(map, "kotStatus");
    k.printerID = textForm(map, "printerID");
    k.printerName = textForm(map, "printerName");
    k.printStatus = textForm(map, "printStatus");
    k.createdBy = textForm(map, "createdBy");
    k.creationTimeLocal = textForm(map, "creationTimeLocal");
    k.creationTimeUTC = textForm(map, "creationTimeUTC");
    k.bundleSummary = textForm(map, "bundleSummary");
    // A missing flag reads as false, so a ticket asks for paper only when the frame says so.
    k.printKotReceipt = flag(map, "printKotReceipt");
    return k;
}

// Missing numbers become -1 and a missing table id an empty text, not the word "null" used by the
// order and ticket summaries.
TableDetailsSocketDTO TableDetailsSocketDTO::fromJson(const Json& map) {
    TableDetailsSocketDTO t;
    t.ID = integer(map, "ID");
    t.tableID = textForm(map, "tableID");
    t.seatCountMax = integer(map, "seatCountMax");
    return t;
}

TableDetailsVoidKotItemPayload TableDetailsVoidKotItemPayload::fromJson(const Json& map) {
    TableDetailsVoidKotItemPayload v;
    v.orderID = textForm(map, "orderID");
    v.kotNumber = strictInteger(map, "kotNumber").value_or(0);
    v.tableID = textForm(map, "tableID");
    // A whole number is taken as it is. Other kinds go by their text up to the first comma, so
    // "7,8" gives 7, and a part that does not read gives 0.
    if (const Json* sub = MapParse::lookup(map, "kotSubID")) {
        if (sub->is_number_integer()) {
            v.kotSubID = sub->get<qint64>();
        } else {
            bool ok = false;
            const qint64 first = textForm(map, "kotSubID").section(QLatin1Char(','), 0, 0).trimmed().toLongLong(&ok);
            v.kotSubID = ok ? first : 0;
        }
    }
    v.productID = strictInteger(map, "productID").value_or(0);
    v.qty = strictNumber(map, "qty").value_or(0);
    v.voidBy = strictInteger(map, "voidBy");
    v.voidTimeLocal = textOrNull(map, "voidTimeLocal");
    // Checked for its type only: a text here throws and the caller's event fails.
    strictInteger(map, "voidKotID");
    return v;
}

namespace {

// What a bundle line looks for in the lines read before it.
struct BundleChildView {
    qint64 kotNumber = -1;
    std::optional<qint64> kotSubID;
    std::optional<qint64> bundleID;
    std::optional<QString> bundleName;
    double qty = 0;  // live
    double voidQty = 0;
};

// Two overloads let appendBundleLines work on both line types. The braces fill the view by
// position, so its members must keep their order: swapping qty and voidQty in the struct would
// compile and exchange the two quantities.
BundleChildView bundleChildViewOf(const OrderItemSocketDTO& l) {
    return {l.kotNumber, l.kotSubID, l.bundleID, l.bundleName, l.qty, l.voidQty};
}

BundleChildView bundleChildViewOf(const zt_core::OrderItemDTO& l) {
    return {l.kotNumber, l.kotSubId, l.bundleId, l.bundleName, l.qty, l.voidQty};
}

// The bundle lines of the tickets' bundle summaries, read after the plain
// lines: each element becomes one line under its ticket, its sub ids and
// quantities taken from the lines of its children when it names none. A
// summary that does not read adds what it had read so far and no more.
template <typename Line, typename Read>
void appendBundleLines(const Json& kotSummaries, std::vector<Line>& lines, Read readLine) {
    if (!kotSummaries.is_array()) return;
    for (const Json& summary : kotSummaries) {
        if (!summary.is_object()) continue;
        const QString text = textForm(summary, "bundleSummary");
        if (text.isEmpty()) continue;
        // Sits inside the loop over the tickets, so a bad summary costs only its own remaining
        // lines. If the second of three elements is not an object, the first one's line stays, the
        // third is not read, and the next ticket still is.
        try {
            const Json elements =
                zt_core::parseJsonTextOrLog(text.toStdString(), QStringLiteral("A ticket's bundle summary"),
                                            QStringLiteral("DedoDodiSocketEvents"));
            // JSON of another shape, such as a single object, adds no line and does not count as a
            // failure.
            if (!elements.is_array()) continue;
            for (const Json& element : elements) {
                if (!element.is_object()) throw std::runtime_error("a bundle line is not an object");
                // A copy, because fields are overwritten below and the parsed element is const.
                Json line = element;
                // Gives a JSON null for a field the ticket lacks. The overwrites below then also
                // wipe a value the element brought along: order, ticket number, table and creation
                // data come from the ticket alone.
                const auto fromSummary = [&summary](const char* key) {
                    const Json* v = MapParse::lookup(summary, key);
                    return v ? *v : Json();
                };
                line["orderID"] = fromSummary("orderID");
                // Falls back to kotID when the ticket has no kotNumber. The search for children
                // below needs a JSON whole number here.
                line["kotNumber"] =
                    MapParse::lookup(summary, "kotNumber") ? fromSummary("kotNumber") : fromSummary("kotID");
                for (const char* key : {"tableID", "createdBy", "creationTimeLocal", "creationTimeUTC"})
                    line[key] = fromSummary(key);

                std::optional<qint64> bundleId;
                // Only a positive whole number counts as an id. With 0, -1 or a text, bundleId
                // stays unset and cannot match a child by id.
                if (const Json* id = MapParse::lookup(line, "bundleID");
                    id && id->is_number_integer() && id->get<qint64>() > 0)
                    bundleId = id->get<qint64>();
                std::optional<QString> bundleName;
                if (const QString name = textForm(line, "bundleName"); !name.isEmpty()) bundleName = name;
                // The info part of bundles can name the bundle again, and it overrides what was
                // found above: bundleID 3 with an info bundleId of "9" looks for the children of
                // 9. A part that is missing or unusable there leaves the earlier value in place.
                if (const QString bundlesText = textForm(line, "bundles"); !bundlesText.isEmpty()) {
                    try {
                        // The text form above was not empty, so the key exists and this operator[]
                        // does not insert a null into the line.
                        const Json& raw = line["bundles"];
                        const Json bundles =
                            raw.is_object() ? raw
                                            : zt_core::parseJsonTextOrLog(bundlesText.toStdString(),
                                                                          QStringLiteral("A bundle line's bundles"),
                                                                          QStringLiteral("DedoDodiSocketEvents"));
                        // bundles may come as an object or as a text holding JSON; from here on
                        // both are handled alike.
                        const Json* info = MapParse::lookup(bundles, "info");
                        if (info && info->is_object()) {
                            bool ok = false;
                            const qint64 id = textForm(*info, "bundleId").toLongLong(&ok);
                            if (ok && id > 0) bundleId = id;
                            if (const QString name = textForm(*info, "bundleName"); !name.isEmpty()) bundleName = name;
                        }
                    } catch (const std::exception&) {
                        // The identity stays as it was.
                    }
                }
                const Json* kotNumber = MapParse::lookup(line, "kotNumber");
                std::vector<BundleChildView> children;
                // If the ticket number is not a JSON whole number, children stays empty and the
                // line keeps the quantities it came with.
                if (kotNumber && kotNumber->is_number_integer()) {
                    const qint64 number = kotNumber->get<qint64>();
                    // A child lies under the same ticket and shares the bundle's id or its name;
                    // one of the two is enough. The views are copies, so they stay valid when
                    // push_back below makes lines reallocate.
                    for (const Line& read : lines) {
                        const BundleChildView l = bundleChildViewOf(read);
                        if (l.kotNumber != number) continue;
                        // Both sides must have a value, so a line and a bundle that both lack an
                        // id do not match by it.
                        const bool byId = bundleId && l.bundleID && *l.bundleID == *bundleId;
                        const bool byName = bundleName && l.bundleName && *l.bundleName == *bundleName;
                        if (byId || byName) children.push_back(l);
                    }
                }
                const QString ownSub = textForm(line, "kotSubID");
                // The element's own sub ids win over those of its children. "3,4" is kept whole in
                // bundleKotSubIds, and kotSubID, which holds a single number, gets the first, 3. A
                // first part that does not read gives 1.
                if (!ownSub.isEmpty() && ownSub != u"null") {
                    line["bundleKotSubIds"] = ownSub.toStdString();
                    bool ok = false;
                    const qint64 first = ownSub.section(QLatin1Char(','), 0, 0).toLongLong(&ok);
                    line["kotSubID"] = ok ? first : 1;
                } else if (!children.empty()) {
                    // Without sub ids of its own the bundle takes its children's: children 4 and 5
                    // give bundleKotSubIds "4,5" and kotSubID 4. Children without a sub id are
                    // left out of the list, and if none has one, both fields stay as they came.
                    QStringList subs;
                    for (const BundleChildView& child : children)
                        if (child.kotSubID) subs << QString::number(*child.kotSubID);
                    if (!subs.isEmpty()) {
                        line["bundleKotSubIds"] = subs.join(QLatin1Char(',')).toStdString();
                        line["kotSubID"] = children.front().kotSubID ? Json(*children.front().kotSubID) : Json();
                    }
                }
                // The first child's quantities replace the element's own. The voided part is added
                // back because OrderItemSocketDTO::fromJson subtracts it again: a child with 3
                // live and 2 voided gives qty 5 and voidQty 2, which read back as 3 live.
                if (!children.empty()) {
                    line["qty"] = children.front().qty + children.front().voidQty;
                    line["voidQty"] = children.front().voidQty;
                }
                // If readLine throws, nothing has been appended yet, so a half-read line does not
                // get into lines.
                lines.push_back(readLine(line));
            }
        } catch (const std::exception&) {
            // This summary adds no more lines; the next one is read.
        }
    }
}

void appendTableDetailsBundleLines(const Json& kotSummaries, std::vector<OrderItemSocketDTO>& lines) {
    appendBundleLines(kotSummaries, lines, [](const Json& line) { return OrderItemSocketDTO::fromJson(line); });
}

}  // namespace

SocketEventResult TableDetailsSocketEvent::fromJson(const Json& frame) {
    return guarded("TABLE_DETAILS parse failed: ", "TableDetailsSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<TableDetailsSocketEvent>();
        event->eventName = name;
        event->tableID = textForm(payload, "tableID");
        if (event->tableID.isEmpty()) return SocketEventResult::fromError("Missing tableID");
        // A list that is not found gives a null pointer, which the loops below skip. One that is
        // sent must be a list of objects, or the event fails. The returned pointers refer into the
        // frame, so no list is copied.
        const auto listOf = [&payload](const char* key) -> const Json* {
            const Json* list = MapParse::lookup(payload, key);
            if (!list) return nullptr;
            if (!list->is_array()) throw std::runtime_error(std::string("type error: \"") + key + "\" is not a list");
            for (const Json& element : *list) {
                if (!element.is_object())
                    throw std::runtime_error(std::string("type error: an element of \"") + key + "\" is not an object");
            }
            return list;
        };
        // All three lists are checked before an element of any of them is read.
        const Json* kots = listOf("kotSummary");
        const Json* items = listOf("orderItems");
        const Json* voids = listOf("voidKotItems");
        if (kots)
            for (const Json& k : *kots) event->kotSummary.push_back(KotSummaryDTO::fromJson(k));
        // A table state may come without an order: a summary that is missing or not an object is
        // passed over without failing the event.
        if (const Json* s = MapParse::lookup(payload, "orderSummary"); s && s->is_object())
            event->orderSummary = OrderSummarySocketDTO::fromJson(*s);
        if (items)
            for (const Json& l : *items) event->orderItems.push_back(OrderItemSocketDTO::fromJson(l));
        // Has to follow the loop over the order lines. Before it, the bundles would find no
        // children and would miss their sub ids and quantities.
        if (kots) appendTableDetailsBundleLines(*kots, event->orderItems);
        if (voids)
            for (const Json& v : *voids) event->voidKotItems.push_back(TableDetailsVoidKotItemPayload::fromJson(v));
        // Stays unset when not sent, so a table state without a key is read like the answer to a
        // fetch that has one.
        event->eventIdempotencyKey = textOrNull(frame, "eventIdempotencyKey");
        return success(event);
    });
}

namespace {

// The split orders an order names, each a copy of its parent billed on its
// own: the lines held under its id make its amounts.
std::vector<zt_core::OrderDTO> deviceConnectionSplitsOf(const Json& summary, const zt_core::OrderDTO& parent,
                                                        const std::vector<zt_core::OrderItemDTO>& lines) {
    // Holds the id and reference id of one split bill, so that the list form and the text form can
    // share the loop that builds the orders.
    struct Named {
        QString id;
        std::optional<QString> refId;
    };
    std::vector<Named> named;
    const Json* list = MapParse::lookup(summary, "splitOrderIDs");
    if (list && list->is_array()) {
        // Paid splits and elements without an id are dropped. A split that names no reference id
        // takes its parent's.
        for (const Json& element : *list) {
            if (!element.is_object()) continue;
            if (textForm(element, "paymentStatus") == u"PAID") continue;
            const QString id = textForm(element, "splitOrderID");
            if (id.isEmpty()) continue;
            const auto ref = textOrNull(element, "splitOrderRefID");
            named.push_back({id, ref ? ref : parent.orderRefID});
        }
    } else {
        // The text form pairs the ids and reference ids by position: ids B1,B2 with the single
        // reference R1 give B1 with R1, and B2 with the parent's reference id. This form carries
        // no payment status, so nothing is filtered by it.
        const QStringList ids = parseSplitIds(textForm(summary, "splitOrderIDs"));
        const QStringList refs = parseSplitIds(textForm(summary, "splitOrderRefIDs"));
        for (qsizetype i = 0; i < ids.size(); ++i)
            named.push_back({ids[i], i < refs.size() ? std::optional<QString>(refs[i]) : parent.orderRefID});
    }
    std::vector<zt_core::OrderDTO> splits;
    for (const Named& n : named) {
        // Starts as a copy, so whatever is not set below carries over from the parent.
        zt_core::OrderDTO split = parent;
        split.orderID = n.id;
        split.orderRefID = n.refId;
        // A split bill belongs to the order it was split from.
        split.parentOrderID = parent.orderID;
        // Set whatever status the parent has.
        split.orderStatus = QStringLiteral("BILL_PRINTED");
        split.subTotal = 0;
        // Finds only lines that already carry the split's id as their order id, which
        // DeviceConnectionSocketEvent::fromJson arranges beforehand. Two pieces at 100 and one at
        // 50 give 250; a split without lines gives 0.
        for (const zt_core::OrderItemDTO& line : lines) {
            if (line.orderID == n.id) split.subTotal += line.price * line.qty;
        }
        // The total equals the subtotal because tax and discount are reset below. Left as copied,
        // they would repeat the whole parent's amounts on the split bill.
        split.totalAmount = split.subTotal;
        split.taxAmount = 0;
        split.discountAmount = 0;
        splits.push_back(std::move(split));
    }
    return splits;
}

}  // namespace

SocketEventResult DeviceConnectionSocketEvent::fromJson(const Json& frame) {
    return guarded("DEVICE_CONNECTION parse failed: ", "DeviceConnectionSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing event_name");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        auto event = std::make_shared<DeviceConnectionSocketEvent>();
        event->eventName = name;
        const Json* store = MapParse::lookup(frame["payload"], "storeDetails");
        // A connection without store details is still a success: its lists are empty and the flags
        // set below keep their defaults.
        if (!store || !store->is_object()) return success(event);
        // These flags tell a list that was not sent from one that was sent empty. The event's
        // vectors alone cannot show this, being empty in both cases.
        event->orderSummaryMissing = !MapParse::lookup(*store, "orderSummary");
        event->orderItemsMissing = !MapParse::lookup(*store, "orderItems");
        event->kotSummaryMissing = !MapParse::lookup(*store, "kotSummary");

        // Checks just the list itself. How a bad element is treated is up to the code that uses
        // the list: the layout refuses it, while orders, lines and tickets skip it.
        const auto listOf = [store](const char* key) -> const Json* {
            const Json* list = MapParse::lookup(*store, key);
            if (!list) return nullptr;
            if (!list->is_array()) throw std::runtime_error(std::string("type error: \"") + key + "\" is not a list");
            return list;
        };
        // Floors, rooms and tables are all or nothing, since one element that is not an object
        // throws and fails the whole event.
        const auto layout = [&listOf](const char* key, auto& out, auto read) {
            const Json* list = listOf(key);
            if (!list) return;
            for (const Json& element : *list) {
                if (!element.is_object())
                    throw std::runtime_error(std::string("type error: an element of \"") + key + "\" is not an object");
                out.push_back(read(element));
            }
        };
        layout("floors", event->floors, [](const Json& j) { return zt_core::FloorDTO::fromJson(j); });
        layout("rooms", event->rooms, [](const Json& j) { return zt_core::RoomDTO::fromJson(j); });
        layout("tables", event->tables, [](const Json& j) { return zt_core::TableDTO::fromJson(j); });

        // The order lines come first because both later steps read them: the bundle lines search
        // them for children and the split orders sum them.
        if (const Json* items = listOf("orderItems")) {
            for (const Json& element : *items) {
                if (!element.is_object()) continue;
                // A copy, because its order id is replaced when the line belongs to a split.
                Json line = element;
                // A line of a split bill belongs to that bill.
                if (const QString split = textForm(element, "splitOrderID"); !split.isEmpty())
                    line["orderID"] = split.toStdString();
                event->orderItems.push_back(zt_core::OrderItemDTO::fromJson(line));
            }
        }
        if (const Json* kots = listOf("kotSummary")) {
            // Uses the same template as TABLE_DETAILS but produces zt_core lines. It runs before
            // the orders are read, so bundle lines are in the list the splits are summed from.
            appendBundleLines(*kots, event->orderItems,
                              [](const Json& line) { return zt_core::OrderItemDTO::fromJson(line); });
            for (const Json& element : *kots) {
                if (!element.is_object()) continue;
                const KotSummaryDTO summary = KotSummaryDTO::fromJson(element);
                // The ticket takes its number, order, print status and paper flag from the
                // summary; other summary fields are not carried over.
                zt_core::KotDTO kot;
                kot.kotNumber = summary.kotNumber;
                kot.orderID = summary.orderID;
                kot.printStatus = summary.printStatus;
                kot.printKotReceipt = summary.printKotReceipt;
                event->kots.push_back(std::move(kot));
            }
        }
        // Read last, because the amounts of the splits come from the finished lines.
        if (const Json* orders = listOf("orderSummary")) {
            for (const Json& element : *orders) {
                if (!element.is_object()) continue;
                const zt_core::OrderDTO order = zt_core::OrderDTO::fromJson(element);
                // Goes in before its splits, so a parent stands in the list ahead of the bills
                // whose parentOrderID names it.
                event->orders.push_back(order);
                for (zt_core::OrderDTO& split : deviceConnectionSplitsOf(element, order, event->orderItems))
                    event->orders.push_back(std::move(split));
            }
        }
        return success(event);
    });
}

// The ticket head and the order summary are both required. Problems are thrown, and the guarded in
// ticketFromJson turns them into the event's failure.
KotPrintPayloadDTO KotPrintPayloadDTO::fromJson(const Json& map) {
    KotPrintPayloadDTO p;
    const Json* kot = MapParse::lookup(map, "kotSummary");
    if (!kot || !kot->is_object()) throw std::runtime_error("type error: \"kotSummary\" is not an object");
    const Json* order = MapParse::lookup(map, "orderSummary");
    if (!order || !order->is_object()) throw std::runtime_error("type error: \"orderSummary\" is not an object");
    p.kotSummary = KotSummaryDTO::fromJson(*kot);
    p.orderSummary = OrderSummarySocketDTO::fromJson(*order);
    const Json* items = MapParse::lookup(map, "orderItems");
    // productsList is consulted only when orderItems is not there; an orderItems of the wrong kind
    // fails the event instead of falling back. With neither, the ticket has no lines.
    if (!items) items = MapParse::lookup(map, "productsList");
    if (items) {
        if (!items->is_array()) throw std::runtime_error("type error: the order lines are not a list");
        for (const Json& item : *items) {
            if (!item.is_object()) throw std::runtime_error("type error: an order line is not an object");
            p.orderItems.push_back(OrderItemSocketDTO::fromJson(item));
        }
    }
    // May be missing, but if sent it must be an object.
    if (const Json* table = MapParse::lookup(map, "tableDetails")) {
        if (!table->is_object()) throw std::runtime_error("type error: \"tableDetails\" is not an object");
        p.tableDetails = TableDetailsSocketDTO::fromJson(*table);
    }
    // The summary arrives as a text that holds JSON. A list is kept in parsed form next to the
    // text; other content leaves the parsed field as constructed and does not refuse the ticket.
    if (!p.kotSummary.bundleSummary.isEmpty()) {
        const Json parsed = zt_core::parseJsonTextOrLog(p.kotSummary.bundleSummary.toStdString(),
                                                        QStringLiteral("A ticket's bundle summary"),
                                                        QStringLiteral("KotPrintPayloadDTO"));
        if (parsed.is_array()) p.bundleSummary = parsed;
    }
    return p;
}

namespace {

template <typename E>
SocketEventResult ticketFromJson(const Json& frame, const char* prefix, const char* tag) {
    // Kitchen tickets and take-away orders carry the same payload, so only the event type, prefix
    // and tag differ.
    return guarded(prefix, tag, [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        auto event = std::make_shared<E>();
        event->eventName = name;
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        event->payload = KotPrintPayloadDTO::fromJson(frame["payload"]);
        return success(event);
    });
}

}  // namespace

SocketEventResult KotPrintSocketEvent::fromJson(const Json& frame) {
    return ticketFromJson<KotPrintSocketEvent>(frame, "KOT_PRINT parse failed: ", "KotPrintSocketEvent");
}

SocketEventResult TakeAwayOrderSocketEvent::fromJson(const Json& frame) {
    // The failure text says TAKE_AWAY_ORDER while the event's name is TAKE_AWAY_AND_QSR_ORDER,
    // which matters when searching the log for it.
    return ticketFromJson<TakeAwayOrderSocketEvent>(frame, "TAKE_AWAY_ORDER parse failed: ", "TakeAwayOrderSocketEvent");
}

SocketEventResult UpdateOrderSocketEvent::fromJson(const Json& frame) {
    return guarded("UPDATE_ORDER parse failed: ", "UpdateOrderSocketEvent", [&]() -> SocketEventResult {
        const QString name = eventNameOf(frame);
        if (name.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<UpdateOrderSocketEvent>();
        event->eventName = name;
        event->orderID = textForm(payload, "orderID");
        if (event->orderID.isEmpty()) return SocketEventResult::fromError("Missing orderID");
        // Required, unlike in BILL_PRINT: without a summary object the event is refused.
        const Json* summary = MapParse::lookup(payload, "orderSummary");
        if (!summary || !summary->is_object()) return SocketEventResult::fromError("Missing orderSummary");
        event->eventIdempotencyKey = textForm(frame, "eventIdempotencyKey");
        event->orderSummary = OrderSummarySocketDTO::fromJson(*summary);
        // The lines may be missing, and the event then carries the summary alone. As with tickets,
        // productsList counts only when orderItems is not there.
        const Json* items = MapParse::lookup(payload, "orderItems");
        if (!items) items = MapParse::lookup(payload, "productsList");
        if (items) {
            if (!items->is_array()) throw std::runtime_error("type error: the order lines are not a list");
            for (const Json& item : *items) {
                if (!item.is_object()) throw std::runtime_error("type error: an order line is not an object");
                event->orderItems.push_back(OrderItemSocketDTO::fromJson(item));
            }
        }
        return success(event);
    });
}

namespace {

// A missing number fails with the text passed in, a wrong type with the one from strictNumber.
// Fractions are cut towards zero, so 7.0 and 7.9 both give 7.
qint64 requiredTruncated(const Json& map, const char* key, const char* missing) {
    const auto value = strictNumber(map, key);
    if (!value) readFailure(QString::fromLatin1(missing));
    return static_cast<qint64>(std::trunc(*value));
}

}  // namespace

// Throws on a problem, so one bad detail refuses the entire split and no event arrives with only
// some of its bills.
SplitOrderDetail SplitOrderDetail::fromJson(const Json& map) {
    if (!map.is_object()) throw std::runtime_error("type error: a split detail is not an object");
    SplitOrderDetail d;
    d.splitOrderID = textForm(map, "splitOrderID");
    if (d.splitOrderID.isEmpty()) readFailure(QStringLiteral("Missing splitOrderID"));
    // The reference ids and the details stay unset when not sent; only the split's own id is
    // mandatory among the texts.
    d.splitOrderRefID = textOrNull(map, "splitOrderRefID");
    d.orderRefID = textOrNull(map, "orderRefID");
    d.splitDetails = textOrNull(map, "splitDetails");
    const Json* products = MapParse::lookup(map, "productsList");
    // The list must be there but may be empty. readFailure never returns, so products points to a
    // list after this line.
    if (!products || !products->is_array()) readFailure(QStringLiteral("Missing or invalid productsList"));
    for (const Json& p : *products) {
        if (!p.is_object()) throw std::runtime_error("type error: a split product is not an object");
        SplitOrderProduct product;
        // A line to move is named by ticket number and sub id, not by its product, so both numbers
        // are required.
        product.kotSubID = requiredTruncated(p, "kotSubID", "Missing kotSubID");
        product.kotNumber = requiredTruncated(p, "kotNumber", "Missing kotNumber");
        d.productsList.push_back(product);
    }
    return d;
}

SocketEventResult SplitOrderSocketEvent::fromJson(const Json& frame) {
    return guarded("SPLIT_ORDER parse failed: ", "SplitOrderSocketEvent", [&]() -> SocketEventResult {
        const Json* name = MapParse::lookup(frame, "eventName");
        // Checked on the raw value, as in KOT_VOID, because textForm would accept a number as the
        // name.
        if (name && !name->is_string()) throw std::runtime_error("type error: \"eventName\" is not a text");
        const QString eventName = textForm(frame, "eventName");
        if (eventName.isEmpty()) return SocketEventResult::fromError("Missing eventName");
        if (!payloadIsObject(frame)) return SocketEventResult::fromError("Missing or invalid payload");
        const Json& payload = frame["payload"];
        auto event = std::make_shared<SplitOrderSocketEvent>();
        event->eventName = eventName;
        // Must be a JSON number: 12 and 12.0 give 12, while the text "12" fails with a type error.
        // The order id below may be sent in either form.
        const auto table = strictNumber(payload, "tableID");
        if (!table) return SocketEventResult::fromError("Missing tableID");
        event->tableID = static_cast<qint64>(std::trunc(*table));
        event->orderID = textForm(payload, "orderID");
        if (event->orderID.isEmpty()) return SocketEventResult::fromError("Missing orderID");
        const Json* details = MapParse::lookup(payload, "splitOrderDetails");
        if (!details || !details->is_array())
            return SocketEventResult::fromError("Missing or invalid splitOrderDetails");
        // A bad detail leaves by exception here, so the check after the loop is reached only with
        // complete details and refuses just the empty list.
        for (const Json& d : *details) event->splitOrderDetails.push_back(SplitOrderDetail::fromJson(d));
        if (event->splitOrderDetails.empty()) return SocketEventResult::fromError("splitOrderDetails cannot be empty");
        event->eventIdempotencyKey = textOrNull(frame, "eventIdempotencyKey");
        return success(event);
    });
}

}  // namespace rodi
