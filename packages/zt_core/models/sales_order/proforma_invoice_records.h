#pragma once

#include <vector>

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/date_range.h"
#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {

// The cart line of one proforma line when the proforma is processed or
// settled: the accepted quantity when there is one, else the ordered one;
// a batch line keeps its batch.
CartItem piDetailToCartItem(const PIDetail& line);

// The proforma list reply: the documents under "invoice", none without it.
struct PIResponse {
    std::vector<PiData> invoices;

    static PIResponse fromJson(const Json& body);
};

// The proforma list query of one period, for every device.
struct PIRequest {
    QDateTime fromDate;
    QDateTime toDate;

    static PIRequest forRange(const DateRange& range) { return {range.getFromDate(), range.getToDate()}; }
    // The days only, as "yyyy-MM-dd".
    Json toJson() const;
};

struct ViewProformaInvoiceRequest {
    QString proformaInvoiceID;
    qint64 chainID = 0;

    Json toJson() const;
};

struct DeleteProformaInvoiceRequest {
    QString proformaInvoiceID;

    Json toJson() const;
};

// Sends a proforma by e-mail.
struct SendProformaOrderEmailRequest {
    QString orderID;  // the proforma invoice id
    QString email;

    bool operator==(const SendProformaOrderEmailRequest&) const = default;
    Json toJson() const;
    QString toString() const;
};

inline size_t qHash(const SendProformaOrderEmailRequest& r, size_t seed = 0) { return qHashMulti(seed, r.orderID, r.email); }

}  // namespace zt_core
