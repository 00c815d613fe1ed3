#pragma once

// The proforma invoices of a date range (today at first): the range bar, a
// search over the loaded invoices by number or customer, and the list; on
// large windows the selected invoice stands beside the list, elsewhere a
// tap opens it on a page of its own. Deleting an invoice selects its
// neighbour once the list has reloaded.

#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/proforma_invoices.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/catalogue/date_range.h"

class QLabel;
class QVBoxLayout;

namespace zt_core {
class Debouncer;
}

namespace zt_widgets {
class CustomAdaptiveScaffold;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class ProformaDetailBody;

struct ProformaInvoiceSources {
    GetProformaInvoicesCubit::Source invoices;  // none: the registered use case
    DeleteProformaInvoiceCubit::Source remove;
};

class ProformaInvoicePage : public QWidget {
    Q_OBJECT
public:
    using Range = std::shared_ptr<const zt_core::DateRange>;

    // The page with its own list and delete holders. The route
    // "/proforma-invoice" builds it with its app bar.
    static ProformaInvoicePage* withBlocProvider(QString initialProformaInvoiceId = {}, bool showAppBar = false,
                                                 ProformaInvoiceSources sources = {});
    // Without an id the route; with one, the page opened on that invoice.
    static QCoro::Task<QVariant> navigate(QWidget* context, QString initialProformaInvoiceId = {});

    ProformaInvoicePage(GetProformaInvoicesCubit* invoices, DeleteProformaInvoiceCubit* deletes, bool showAppBar,
                        QString initialProformaInvoiceId, QWidget* parent = nullptr);
    ~ProformaInvoicePage() override;

    GetProformaInvoicesCubit& invoices() const { return *invoices_; }
    DeleteProformaInvoiceCubit& deletes() const { return *deletes_; }
    const std::optional<ProformaData>& selected() const { return piDetail_->state().selected; }
    Range dateRange() const { return dateRange_->state().selected.value_or(nullptr); }
    zt_widgets::SearchField* searchField() const { return search_; }
    // The detail of the selection (shown beside the list on a large window); null without one.
    ProformaDetailBody* detailBody() const { return detail_; }
    const ProformaSearchIndex& searchIndex() const { return index_; }

    // A large window selects it beside the list; otherwise its page opens.
    void openProforma(const ProformaData& proforma);
    void selectDateRange(Range range);

private:
    void fetchPIs(Range range = nullptr);
    QCoro::Task<void> pickDateRange();
    void onInvoicesChanged();
    void onDeleteChanged();
    void renderRangeBar();
    void renderList();
    void renderDetail();
    void deleteProforma(const QString& proformaInvoiceId);

    GetProformaInvoicesCubit* invoices_;
    DeleteProformaInvoiceCubit* deletes_;
    zt_core::SingleSelectionCubit<Range>* dateRange_ = nullptr;
    zt_core::SingleSelectionCubit<ProformaData>* piDetail_ = nullptr;
    ProformaListSelection selection_;
    std::vector<ProformaData> loaded_;
    ProformaSearchIndex index_;
    std::unique_ptr<zt_core::Debouncer> debouncer_;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QWidget* rangeSlot_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* listArea_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* detailPane_ = nullptr;
    ProformaDetailBody* detail_ = nullptr;
};

}  // namespace rodi
