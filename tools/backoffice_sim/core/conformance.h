#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/core/sim_types.h"
#include "zt_core/json/json.h"

namespace backoffice_sim {

using zt_core::Json;

// One way a request broke what the back office expects of the terminal's
// client: its method, its path, its default headers or its body. The
// simulator answers such a request as usual (so a test sees the client's own
// outcome) and keeps the finding; tests end by asserting that none was kept.
struct Finding {
    QByteArray method;
    QString path;
    QString rule;    // "method", "path", "query", "header", "body", "missing key", "unknown key", "kind"
    QString detail;  // what was wrong, naming the header or key

    Json toJson() const;
    QString text() const;  // "POST v1/merchant/11/order: missing key: orderID"
};

// The JSON kind a body key must have; `file` is a form field that carries a
// file (a part with a file name).
enum class KeyKind { text, integer, number, boolean, object, list, any, file };

struct BodyKey {
    const char* name;
    KeyKind kind = KeyKind::any;
    bool required = true;
    bool nullable = false;
    // For a list of records: the keys of every entry (a closed shape).
    std::shared_ptr<const std::vector<BodyKey>> entry = {};
};

// What one route takes: its body keys with their kinds. A closed shape knows
// every key, so any other is a finding; an open one (a record whose whole key
// set is not fixed here) checks only the keys it lists. `noBody` is a route
// that sends nothing at all (every GET, and the few POSTs without a body).
struct RequestShape {
    QByteArray method;
    QString pattern;
    std::vector<BodyKey> keys;
    bool closed = true;
    bool noBody = false;
    bool multipart = false;  // a multipart form: the keys are its fields
};

// `ShapeTable::whole` is a request record written whole (every key sent, an
// absent value as null), `keys` one whose writer leaves absent values out,
// `body` keys with their kinds, and `listOf` a list whose entries are checked
// as records too (the refund's "refundsList" and its accounting entries, named
// "refundsList[0].voidQuantity"; the order's and the documents' "productsList"
// and "paymentList", whose lines may add their catalogue, modifier, bundle,
// discount and charge blocks; a quotation's and a sales order's lines add
// "category" and their charges, a sales order's the fulfilment counters).
// `form` is a multipart form of named fields, a file part naming its file (the
// log upload: "logfile" and "eventType").
class ShapeTable {
public:
    // A closed body with these keys.
    void body(QByteArray method, QString pattern, std::initializer_list<BodyKey> keys);
    // Only the listed keys are checked; others may come.
    void openBody(QByteArray method, QString pattern, std::initializer_list<BodyKey> keys);
    // A closed body whose keys are known but may each be left out (records
    // whose writers skip an absent value): a renamed key still shows.
    void keys(QByteArray method, QString pattern, std::initializer_list<const char*> names);
    // A closed body whose every key is always sent (a record written whole,
    // absent values as null), of any kind.
    void whole(QByteArray method, QString pattern, std::initializer_list<const char*> names);
    // No body at all.
    void none(QByteArray method, QString pattern);
    // A multipart form of exactly these fields (`KeyKind::file` or `text`).
    void form(QByteArray method, QString pattern, std::initializer_list<BodyKey> fields);

    const RequestShape* find(const QByteArray& method, const QString& path) const;

private:
    std::vector<RequestShape> shapes_;
};

// Whether a path is the back office's own, as opposed to the other services
// the simulator plays on the same port (the sibling product, the card
// terminal cloud, the postal lookup), whose clients send other headers.
bool isBackOfficePath(const QString& path);

// The default headers that the terminal's main client sends with every
// request: fixed values, ids that are sent only when set (and then never
// empty), and, once staff is signed in, the store or chain of a path that
// names one. `rawPath`
// is the path as it came, so that a doubled "/" and a query show.
void checkRequest(const SimRequest& request, const QString& rawPath, bool hasQuery,
                  const DemoData& data, std::vector<Finding>& out);

// The other services' own rules: the sibling product's fixed headers, its
// form-encoded token grant and its bearer; the card terminal cloud's and the
// postal lookup's bare requests, which carry none of the back office's headers.
void checkServiceRequest(const SimRequest& request, const QString& rawPath, bool hasQuery,
                         std::vector<Finding>& out);

// The body against its shape.
void checkBody(const SimRequest& request, const RequestShape& shape, std::vector<Finding>& out);

void registerRequestShapes(ShapeTable& table);

// The entries that the order and the documents built from a cart share: the
// order lines (a sales quotation's and a sales order's lines carry a few keys
// more) and the tenders, each checked key by key.
enum class LineForm { order, quotation, salesOrder };
BodyKey orderLines(const char* name, LineForm form = LineForm::order);
BodyKey orderPayments(const char* name);
// The sales documents, purchase orders, stock documents and expenses.
void registerDocumentShapes(ShapeTable& table);

}  // namespace backoffice_sim
