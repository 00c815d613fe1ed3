#pragma once

#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/tavoro/merchant_transactions.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

using TransactionSelectionCubit = zt_core::SingleSelectionCubit<zt_core::TransactionHistories>;

// The merchant's transactions on the sibling product's rails, page by page
// as the list scrolls, searched by transaction id, filtered by dates and
// types, exported; on large windows the selected one in detail beside them.
// It only reads.
class TransactionHistoryPage : public QWidget {
    Q_OBJECT
public:
    static void navigate(QWidget* context, bool replace = false);
    static TransactionHistoryPage* withBlocProvider(QWidget* parent = nullptr);
    explicit TransactionHistoryPage(QWidget* parent = nullptr);

    tavoro::TransactionHistoryCubit* history() const { return history_; }
    tavoro::ExportTransactionHistoryCubit* exporter() const { return export_; }
    TransactionSelectionCubit* selection() const { return selection_; }
    const std::optional<tavoro::TransactionFilterData>& filter() const { return filter_; }
    qint64 pageNumber() const { return page_; }
    zt_core::MerchantTransactionHistoryRequest currentRequest() const;

    void submitSearch(const QString& text);
    void applyFilter(std::optional<tavoro::TransactionFilterData> filter);
    QCoro::Task<void> openFilter();
    void startExport();
    // What a scroll to the end does: the next page while one is left.
    void onScrolled();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void onHistory();
    void onExport();
    void redrawList();
    void redrawDetail();
    void rebuildLayout();
    QWidget* buildRow(const zt_core::TransactionHistories& t, bool selected, QWidget* parent);

    tavoro::TransactionHistoryCubit* history_ = nullptr;
    tavoro::ExportTransactionHistoryCubit* export_ = nullptr;
    TransactionSelectionCubit* selection_ = nullptr;
    std::optional<tavoro::TransactionFilterData> filter_;
    QString search_;
    qint64 page_ = 1;
    bool large_ = false;
    bool started_ = false;
    QLineEdit* field_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* detailHolder_ = nullptr;
    QVBoxLayout* detail_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* listPane_ = nullptr;
};

}  // namespace rodi
