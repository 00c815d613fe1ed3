#pragma once

// An order's return state as the detail shows it, without widgets: the
// sources the return chooser offers and the rows of the returns timeline.
// Colours are 0xAARRGGBB.

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "zt_core/models/sales_order/return_sales_order_request.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"

namespace rodi {

// Where a return takes its units from.
enum class ReturnSourceKind { unfulfilledPool, deliveryPlan, fulfilment, invoice };

// One source the chooser offers; the return sheet opens for it.
struct ReturnSource {
    ReturnSourceKind kind = ReturnSourceKind::unfulfilledPool;
    // The delivery-plan id, the fulfilment id or the invoice number.
    std::optional<QString> reference;
    // The units that can still be returned from here, above 0.
    double quantity = 0;
    // The fulfilment's time as the back office sent it.
    std::optional<QString> subtitle;
    // What the return request is then made of.
    zt_core::SalesOrderReturnType returnType = zt_core::SalesOrderReturnType::unfulfilled;
    std::optional<QString> deliveryPlanID;
    std::optional<QString> fulfillmentID;
    std::optional<QString> orderNumber;
    // The lines that may be returned from here.
    std::vector<zt_core::SalesOrderItem> lines;
    // A plan source's cap per line (by order sub id); empty for the others.
    std::map<qint64, double> planQuantities;

    // The four builders; none when the source would give back nothing.
    // The active lines with units not yet fulfilled, as one pool.
    static std::optional<ReturnSource> unfulfilled(const std::vector<zt_core::SalesOrderItem>& lines);
    // The same of an invoiced order, under its first invoice number.
    static std::optional<ReturnSource> invoicedUnfulfilled(const zt_core::SalesOrderDetailResponse& detail);
    // A plan's items with units left, each on the order line it stands for
    // (items on no line, or a line ordered 0, are skipped). Two items on one
    // line list it once, its cap the sum of what they have left.
    static std::optional<ReturnSource> deliveryPlan(const zt_core::SalesOrderDeliveryPlan& plan,
                                                    const zt_core::SalesOrderDetailResponse& detail);
    // A fulfilment's lines ordered above 0; an invoiced one refers to the
    // order recorded for it. None without such a line.
    static std::optional<ReturnSource> fulfilment(const zt_core::SalesOrderDetailFulfillment& fulfilment);

    // "1 unit", "2 units", "1.5 units".
    QString quantityLabel() const;
    // The stage chip's fill by kind.
    quint32 stageBackground() const;
};

// The fixed texts and colours of a source card.
struct ReturnSourceLook {
    QString title;
    QString explanation;
    QString stage;
    quint32 stageText = 0;
};
ReturnSourceLook returnSourceLook(ReturnSourceKind kind);

// The sources of an order, in the order the chooser lists them: for an
// invoiced order one invoice source for its unfulfilled units (by its first
// invoice number); otherwise, with delivery plans in use and plans on the
// order, one per plan with planned units not yet fulfilled, else one pool of
// the unfulfilled active lines. Then one per fulfilment with returnable units
// and lines (an invoiced fulfilment as an invoice source). A source without
// units is never offered.
std::vector<ReturnSource> returnSourcesOf(const zt_core::SalesOrderDetailResponse& detail, bool deliveryPlansInUse);

// "1 unit" for exactly one, else "<qty> units".
QString unitsText(double quantity);

// The label of a return's type code, trimmed and upper-cased: "Unfulfilled",
// "Fulfilled", "Invoiced", or the code as received for anything else.
QString returnTypeLabel(const QString& code);

// The timeline is never wider than this, aligned to the start edge.
inline constexpr int kReturnsTimelineMaxWidth = 560;

// A paid refund whose processing the outbox keeps unsent: waiting with the
// last failure of its post, or stopped for good because the back office
// refused it (it is never sent again, so it is not "waiting").
struct KeptRefund {
    KeptRefund(QString error = {}, bool stopped = false) : lastError(std::move(error)), refused(stopped) {}
    QString lastError;
    bool refused = false;
    bool operator==(const KeptRefund&) const = default;
};

// One row of the returns timeline. Texts from the back office (the approver,
// the remarks) are shown as plain text.
struct ReturnTimelineRow {
    QString title;
    SalesChipLook approval;
    quint32 dot = 0;
    // The rail's line down to the next row; none on the last.
    bool lineBelow = false;
    // "Invoiced  •  2 units".
    QString typeLine;
    // The refund, never negative.
    double refund = 0;
    std::optional<QString> created;
    // "Approved by Ravi  •  <time>" for an approved return with an approver
    // or an approval time.
    std::optional<QString> approvedLine;
    std::optional<QString> remarks;
    // "Refund paid, waiting to be sent" and the last failure of its post,
    // while a paid refund of the return waits in the outbox; "Refund paid,
    // refused by the back office" and its reason once the outbox stopped it.
    std::optional<QString> waitingLine;
};
// `waiting`: the refund order ids whose paid refund the outbox keeps.
std::vector<ReturnTimelineRow> returnTimelineRows(const std::vector<zt_core::SalesOrderReturn>& returns,
                                                  const std::map<QString, KeptRefund>& waiting = {});

// The fully returned banner's colours: the red at 10 %, its border at 25 %.
struct ReturnedBannerLook {
    QString text;
    quint32 textColour = 0;
    quint32 background = 0;
    quint32 border = 0;
};
ReturnedBannerLook returnedBannerLook();
// The banner shows, and tints the detail, only for a fully returned order.
bool showsReturnedBanner(zt_core::SalesOrderReturnStatus status);

}  // namespace rodi
