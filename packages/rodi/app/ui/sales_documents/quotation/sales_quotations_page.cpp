#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/quotation/sales_quotation_detail_view.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

const QString kSqPageTag = QStringLiteral("SalesQuotationsPage");

QVariant sqQuotationValue(const zt_core::SalesQuotationSummary& quotation) {
    return QVariant::fromValue(quotation.salesQuotationID);
}

// A suggestion: the id, the customer (or "-") and the amount.
QWidget* sqSuggestionRow(const zt_core::SalesQuotationSummary& quotation) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("salesQuotationSuggestion"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 10, 6);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    column->addWidget(plainTextLabel(quotation.salesQuotationID, kInk, 600, 13, row));
    const QString who = quotation.customerName && !quotation.customerName->isEmpty() ? *quotation.customerName
                                                                                     : QStringLiteral("-");
    QLabel* customer = plainTextLabel(who, kMuted, 400, 12, row);
    customer->setObjectName(QStringLiteral("salesQuotationSuggestionCustomer"));
    column->addWidget(customer);
    line->addLayout(column, 1);
    line->addWidget(plainTextLabel(QString::number(quotation.payableAmount, 'f', 2), kInk, 600, 13, row));
    return row;
}

}  // namespace

QCoro::Task<QVariant> SalesQuotationsPage::navigate(QWidget* context) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/sales-quotations");
    co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(true), options);
}

SalesQuotationsPage* SalesQuotationsPage::withBlocProvider(bool showAppBar) { return new SalesQuotationsPage(showAppBar); }

SalesQuotationsPage::SalesQuotationsPage(bool showAppBar, QWidget* parent, const QDateTime& now) : QWidget(parent) {
    setObjectName(QStringLiteral("salesQuotationsPage"));
    setAutoFillBackground(true);
    cubit_ = new SalesQuotationsCubit(zt_core::CoreDependencyInjection::inject<GetSalesQuotationsUseCase>(),
                                      SalesQuotationsRange::monthToDate(now), this);
    QWidget* appBar = nullptr;
    if (showAppBar) {
        appBar = new zt_widgets::ActionAppBar(QStringLiteral("Sales Quotations"), {}, true);
        appBar->setObjectName(QStringLiteral("salesQuotationsAppBar"));
    }
    auto* detailPane = new QWidget;
    detailPane->setObjectName(QStringLiteral("salesQuotationsDetailPane"));
    detailSlot_ = new QVBoxLayout(detailPane);
    detailSlot_->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(appBar, buildList(), detailPane, 0.3, QColor(0xFFF1F5F9u), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scaffold_);
    setTabOrder(search_->lineEdit(), dateCard_);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    render();
    zt_logging::runGuarded(cubit_->load(), kSqPageTag);
}

bool SalesQuotationsPage::isWide() const { return scaffold_ && scaffold_->showsSecondary(); }

SalesQuotationDetailView* SalesQuotationsPage::detailView() const {
    return qobject_cast<SalesQuotationDetailView*>(detailView_.data());
}

QWidget* SalesQuotationsPage::buildList() {
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("salesQuotationsListPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    zt_widgets::SearchFieldOptions options;
    options.hint = zt_widgets::textsOf(this)->search();
    options.showClear = true;
    zt_widgets::TypeAheadParam typeAhead;
    QPointer<SalesQuotationsPage> self(this);
    typeAhead.suggestionsCallback = [self](QString query) -> QCoro::Task<QVariantList> {
        QVariantList values;
        if (!self) co_return values;
        for (const auto& quotation : self->cubit_->search(query)) values << sqQuotationValue(quotation);
        co_return values;
    };
    typeAhead.itemBuilder = [self](const QVariant& value) -> QWidget* {
        if (self) {
            for (const auto& quotation : self->cubit_->state().quotations) {
                if (quotation.salesQuotationID == value.toString()) return sqSuggestionRow(quotation);
            }
        }
        return zt_widgets::plainStyledLabel(value.toString(), QString(), nullptr);
    };
    typeAhead.onSelected = [self](const QVariant& value) {
        if (!self) return;
        self->search_->lineEdit()->clear();
        for (const auto& quotation : self->cubit_->state().quotations) {
            if (quotation.salesQuotationID == value.toString()) {
                self->open(quotation);
                return;
            }
        }
    };
    options.typeAhead = typeAhead;
    search_ = new zt_widgets::SearchField(options, pane);
    search_->setObjectName(QStringLiteral("salesQuotationsSearch"));
    column->addWidget(search_);

    dateCard_ = new QPushButton(pane);
    dateCard_->setObjectName(QStringLiteral("salesQuotationsDateRange"));
    dateCard_->setAutoDefault(true);
    dateCard_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px; border-radius: 8px;"
                                            " background: #F68E1E; color: white; font-weight: 600; }"
                                            "QPushButton:focus { border: 2px solid #161747; }"));
    zt_widgets::ensureWidgetAssets();
    dateCard_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    connect(dateCard_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickRange(), kSqPageTag); });
    column->addWidget(dateCard_);

    auto* listHost = new QWidget(pane);
    listSlot_ = new QVBoxLayout(listHost);
    listSlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(listHost, 1);
    return pane;
}

void SalesQuotationsPage::render() {
    const SalesQuotationsRange& range = cubit_->state().range;
    dateCard_->setText(range.start.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" to ") +
                       range.end.toString(QStringLiteral("dd-MM-yyyy")));
    renderList();
    renderDetail();
}

void SalesQuotationsPage::renderList() {
    const bool hadFocus = listView_ && listView_->isAncestorOf(QApplication::focusWidget());
    QString focusedId;
    if (hadFocus) focusedId = QApplication::focusWidget()->property("salesQuotationID").toString();
    sales_elements::retireView(listView_);
    const SalesQuotationsState& state = cubit_->state();
    QWidget* view = nullptr;
    std::vector<SalesQuotationTile*> made;
    if (state.status == SalesQuotationsStatus::loading) {
        view = zt_widgets::CommonStates::loading();
    } else if (state.status == SalesQuotationsStatus::error) {
        view = zt_widgets::CommonStates::error(state.message.value_or(QString()));
    } else if (state.quotations.empty()) {
        view = zt_widgets::CommonStates::empty();
    } else {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("salesQuotationsList"));
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* host = new QWidget(scroll);
        auto* tiles = new QVBoxLayout(host);
        tiles->setContentsMargins(0, 0, 0, 0);
        tiles->setSpacing(8);
        QPointer<SalesQuotationsPage> self(this);
        for (const auto& quotation : state.quotations) {
            auto* tile = new SalesQuotationTile(quotation, state.isSelected(quotation), [self, quotation] {
                if (self) self->open(quotation);
            }, host);
            tiles->addWidget(tile);
            made.push_back(tile);
        }
        tiles->addStretch(1);
        scroll->setWidget(host);
        view = scroll;
    }
    if (view->objectName().isEmpty()) view->setObjectName(QStringLiteral("salesQuotationsListState"));
    listView_ = view;
    listSlot_->addWidget(view);
    // Tab runs from the range card down the rows; a reload keeps the focus
    // on the row that had it.
    QWidget* previous = dateCard_;
    for (SalesQuotationTile* tile : made) {
        setTabOrder(previous, tile);
        previous = tile;
        if (hadFocus && tile->property("salesQuotationID").toString() == focusedId) tile->setFocus();
    }
}

void SalesQuotationsPage::renderDetail() {
    const std::optional<zt_core::SalesQuotationSummary>& selected = cubit_->state().selected;
    if (selected) {
        if (auto* view = detailView()) {
            view->setQuotation(*selected);
            return;
        }
    } else if (detailView_ && !detailView()) {
        return;  // the empty text already stands there
    }
    sales_elements::retireView(detailView_);
    QWidget* view = nullptr;
    if (selected) {
        QPointer<SalesQuotationsPage> self(this);
        view = new SalesQuotationDetailView(*selected, [self] {
            if (self) self->reload();
        }, detailSlot_->parentWidget());
    } else {
        auto* none = new QLabel(zt_widgets::textsOf(this)->no_data_found(), detailSlot_->parentWidget());
        none->setObjectName(QStringLiteral("salesQuotationsNoneSelected"));
        none->setAlignment(Qt::AlignCenter);
        view = none;
    }
    detailView_ = view;
    detailSlot_->addWidget(view);
}

void SalesQuotationsPage::reload() { zt_logging::runGuarded(cubit_->load(), kSqPageTag); }

void SalesQuotationsPage::open(const zt_core::SalesQuotationSummary& quotation) {
    if (isWide()) {
        cubit_->select(quotation);
        return;
    }
    QPointer<SalesQuotationsPage> self(this);
    zt_logging::runGuarded(
        [](QWidget* context, zt_core::SalesQuotationSummary summary, QPointer<SalesQuotationsPage> page) -> QCoro::Task<void> {
            co_await SalesQuotationDetailPage::navigate(context, std::move(summary), [page] {
                if (page) page->reload();
            });
        }(this, quotation, self),
        kSqPageTag);
}

QCoro::Task<void> SalesQuotationsPage::pickRange() {
    QPointer<SalesQuotationsPage> self(this);
    const SalesQuotationsRange current = cubit_->state().range;
    auto picking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(
        this, zt_core::DateTimeRange{current.start, current.end});
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    co_await self->cubit_->setRange(SalesQuotationsRange{picked->start, picked->end});
}

}  // namespace rodi
