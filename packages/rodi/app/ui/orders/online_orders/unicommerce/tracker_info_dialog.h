#pragma once

// "Track Online Order": the tracking record a marketplace keeps for one
// online order, key by key, with its invoice, invoice label and shipping
// label as links: "View PDF" opens a link (the label in the viewer), and
// "Generate PDF" asks the service for the document. The dialog answers
// whether the record has a shipping package code; a tap outside or Escape
// answers false.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/json/json.h"

class QVBoxLayout;

namespace rodi {

// An invoice generation that answered without a link to the invoice.
inline constexpr const char* kTrackerNoInvoiceLink = "No invoice link came back. Try again.";

class UnicommerceTrackerCubit;

class TrackerInfoDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 480;
    static constexpr int maxHeight = 600;

    // The record of `order` fetched at once; true when the dialog closed on a
    // record with a shipping package code.
    static QCoro::Task<bool> show(QWidget* context, OnlineOrderUiModel order);

    TrackerInfoDialog(OnlineOrderUiModel order, QWidget* context, QWidget* parent = nullptr);

    UnicommerceTrackerCubit* cubit() const { return cubit_; }
    bool hasPackageCode() const { return hasPackageCode_; }

private:
    void render();
    QWidget* buildEntries(const zt_core::Json& record);
    QWidget* buildRow(const QString& key, const QString& value, bool pdfKey, QWidget* parent);
    QWidget* buildError(const QString& message);
    QWidget* buildPdfOpener(const QString& url);
    QWidget* buildSpinner();
    void tapLink(const QString& key, const QString& value);
    void triggerGeneration(const QString& key);
    void openUrl(const QString& link);
    void openShippingLabel(const QString& link);
    void closeWithResult();
    void afterShippingLabel();

    OnlineOrderUiModel order_;
    // The page the dialog was opened from: messages after it closed, and the
    // viewer, go there.
    QPointer<QWidget> context_;
    UnicommerceTrackerCubit* cubit_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* shown_ = nullptr;
    bool hasPackageCode_ = false;
    bool closing_ = false;
};

}  // namespace rodi
