#pragma once

// The store's quotations for a date range (this month so far when it
// opens): a search over what was loaded, the range card, and the list; the
// chosen quotation's detail stands beside the list from 1200 points wide and
// opens as a page of its own below that. A change made in the detail reloads
// the list.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/quotation/sales_quotations_cubit.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class SalesQuotationDetailView;

class SalesQuotationsPage : public QWidget {
    Q_OBJECT
public:
    // Pushed as "/sales-quotations" with its title bar.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // Without a title bar, for embedding.
    static SalesQuotationsPage* withBlocProvider(bool showAppBar = false);

    explicit SalesQuotationsPage(bool showAppBar, QWidget* parent = nullptr,
                                 const QDateTime& now = QDateTime::currentDateTime());

    SalesQuotationsCubit* cubit() const { return cubit_; }
    zt_widgets::SearchField* search() const { return search_; }
    QPushButton* dateCard() const { return dateCard_; }
    // The detail beside the list; none on a narrow window or before a choice.
    SalesQuotationDetailView* detailView() const;
    bool isWide() const;

    // Selects it beside the list on a wide window, else opens its page.
    void open(const zt_core::SalesQuotationSummary& quotation);
    QCoro::Task<void> pickRange();

private:
    QWidget* buildList();
    void render();
    void renderList();
    void renderDetail();
    void reload();

    SalesQuotationsCubit* cubit_ = nullptr;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QPushButton* dateCard_ = nullptr;
    QVBoxLayout* listSlot_ = nullptr;
    QPointer<QWidget> listView_;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<QWidget> detailView_;
};

}  // namespace rodi
