#pragma once

// Makes a batch at the till: one input per custom attribute of the
// product's batches, checked as typed; "Save" closes the page with the
// values keyed by each attribute's linkedTo. It saves nothing itself.

#include <map>
#include <optional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/add_batch_rules.h"
#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "zt_core/models/sale/cart_item.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

class BillingBatchVariantCubit;

class AddBatchPage : public QWidget {
    Q_OBJECT
public:
    explicit AddBatchPage(QString attributeIds, BillingBatchVariantCubit* definitions = nullptr,
                          QWidget* parent = nullptr);

    static QCoro::Task<std::optional<AddBatchValues>> navigate(QWidget* context, QString attributeIds);

    // Sets what the cashier entered for an attribute, as its input does.
    void setInput(qint64 attributeId, const add_flow::AttributeInput& input);
    // Runs "Save": the map, or none while an attribute holds an error.
    std::optional<AddBatchValues> save();
    bool saveEnabled() const;
    const std::vector<zt_core::CustomAttributeDto>& definitions() const { return definitions_; }

private:
    void onDefinitions();
    void buildInputs();
    void check(qint64 attributeId);
    QWidget* inputFor(const zt_core::CustomAttributeDto& definition, QWidget* parent);

    BillingBatchVariantCubit* cubit_ = nullptr;
    std::vector<zt_core::CustomAttributeDto> definitions_;
    std::map<qint64, add_flow::AttributeInput> inputs_;
    std::map<qint64, QString> errors_;
    QWidget* body_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rodi
