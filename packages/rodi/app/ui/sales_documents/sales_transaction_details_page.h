#pragma once

// The last step before a sales order or quotation is made from the cart:
// the reference date and notes of the document, or, for a sales order of a
// store that plans its deliveries, the delivery plan alone. Nothing is sent
// from here; the opener creates the document from the draft.

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/use_case_params.h"
#include "rodi/domain/sales_documents/sales_document_drafts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rodi {

class SalesTransactionDetailsPage : public QWidget {
    Q_OBJECT
public:
    // None when the cashier backed out (or closed the plan, or planned nothing).
    static QCoro::Task<std::optional<SalesTransactionDraft>> navigate(
        QWidget* context, zt_core::AmountDetail amountDetail, zt_core::BundleChildAmounts bundleChildAmounts,
        std::vector<zt_core::CartItem> cartItems, zt_core::LineAmounts lineAmounts, OrderTransactionType type,
        std::vector<zt_core::DeliveryPlanDetail> initialDeliveryPlan = {},
        std::optional<QString> initialNotes = std::nullopt,
        std::optional<QDateTime> initialReferenceDate = std::nullopt,
        SalesTransactionDetailsSources sources = SalesTransactionDetailsSources::fromLocator());

    SalesTransactionDetailsPage(OrderTransactionType type, zt_core::AmountDetail amountDetail,
                                std::optional<QString> initialNotes, std::optional<QDateTime> initialReferenceDate,
                                QWidget* parent = nullptr);

    // The order lines once built; until then Save asks to wait.
    void setOrderItems(std::vector<zt_core::NewOrderItem> lines);
    void setBuildFailure(QString message);
    bool linesReady() const { return orderItems_.has_value(); }
    std::optional<QDate> referenceDate() const { return referenceDate_; }
    // The date picker's answer.
    void setReferenceDate(QDate date);
    QCoro::Task<void> pickReferenceDate();
    QLineEdit* dateField() const { return dateField_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QLabel* dateLabel() const { return dateLabel_; }
    QLabel* noteError() const { return noteError_; }
    QPushButton* saveButton() const { return save_; }
    // Closes with the draft once a date is chosen; "Please wait..." while
    // the lines are built; a one-letter note is refused under its field.
    void handleSave();

private:
    OrderTransactionType type_;
    zt_core::AmountDetail amountDetail_;
    std::optional<std::vector<zt_core::NewOrderItem>> orderItems_;
    std::optional<QString> buildFailure_;
    std::optional<QDate> referenceDate_;
    QLabel* dateLabel_ = nullptr;
    QLineEdit* dateField_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* noteError_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rodi
