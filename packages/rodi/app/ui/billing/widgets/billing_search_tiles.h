#pragma once

// The billing search's rows and the choice among products sharing a code:
// a suggestion row with its kind's pill, a product row with its price and
// "Add to Cart", and the "Select Product" dialog built of the latter.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QFrame>
#include <QMetaType>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/models/billing_search_result.h"

namespace rodi {

// One suggestion as the search field carries it.
struct BillingSearchRow {
    std::shared_ptr<const BillingSearchResult> result;
};

class BillingSearchResultTile : public QFrame {
    Q_OBJECT
public:
    explicit BillingSearchResultTile(const BillingSearchResult& result, QWidget* parent = nullptr);

    // "Product", "Category", "Subcategory" or "Brand", and the kind's colour.
    static QString kindLabel(BillingSearchResultType type);
    static QColor kindColour(BillingSearchResultType type);
};

class SearchProductTile : public QFrame {
    Q_OBJECT
public:
    SearchProductTile(const zt_core::Product& product, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

class ProductSelectionDialog : public QFrame {
    Q_OBJECT
public:
    explicit ProductSelectionDialog(std::vector<zt_core::Product> products, QWidget* parent = nullptr);
    // Centred or as a bottom sheet by window size; the chosen product, none
    // when closed.
    static QCoro::Task<std::optional<zt_core::Product>> openDialog(QWidget* context,
                                                                   std::vector<zt_core::Product> products);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<zt_core::Product> products_;
    bool focusGiven_ = false;
};

}  // namespace rodi

Q_DECLARE_METATYPE(rodi::BillingSearchRow)
