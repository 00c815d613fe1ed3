/*
 * Shows a list of vendors that narrows as the user types and closes with the one picked. The page
 * owns its cubit: the constructor subscribes to it, draws the present state and then starts the
 * load, and each later state change runs through onState(). That switches between the list and a
 * message; refreshList() fills `shown_` and the list's rows together, so a row number is also an
 * index into `shown_`. Clicks, Enter on a row and Enter in the search all end in pick(), which
 * pops the page with the vendor in a QVariant for navigateDialog() to unpack.
 */
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/domain/inventory/forms/vendor_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/textfields/search_field.h"


namespace rodi {

namespace {

const QString kVendorPageTag = QStringLiteral("VendorSelectionPage");

// Both parameters are taken by value, since a coroutine's frame keeps its own copies while a
// reference could dangle during the wait. The cubit is not touched here after either co_await, so
// it needs no second null check.
QCoro::Task<void> startLoading(QPointer<VendorCubit> cubit, std::optional<zt_core::SourceVendorRequest> request) {
    if (!cubit) co_return;
    if (request) {
        auto loading = cubit->getSourceVendors(std::move(*request));
        co_await std::move(loading);
    } else {
        auto loading = cubit->getVendors();
        co_await std::move(loading);
    }
}

}  // namespace

VendorSelectionPage* VendorSelectionPage::withBlocProvider(std::optional<zt_core::SourceVendorRequest> request) {
    return new VendorSelectionPage(std::make_unique<VendorCubit>(), std::move(request));
}

void VendorSelectionPage::navigate(QWidget* context) {
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    zt_core::AppNavigator::openAdaptivePush(context, withBlocProvider(), options);
}

// The vendor travels through the navigator as a QVariant. pick() puts a Vendor in it; the close
// button pops without a value, and an invalid QVariant converts to nothing, so the caller gets
// nullopt.
QCoro::Task<std::optional<zt_core::Vendor>> VendorSelectionPage::navigateDialog(
    QWidget* context, std::optional<zt_core::SourceVendorRequest> request) {
    zt_core::AdaptiveDialogOptions options;
    options.dialogWidthRatio = 0.4;
    auto opening = zt_core::AppNavigator::adaptiveDialog(context, withBlocProvider(std::move(request)), options);
    const QVariant answer = co_await std::move(opening);
    if (answer.canConvert<zt_core::Vendor>()) co_return answer.value<zt_core::Vendor>();
    co_return std::nullopt;
}

// The order matters at the end: onState() uses the stack, the list, the message and the search
// text, so all of them must exist before it is called.
VendorSelectionPage::VendorSelectionPage(std::unique_ptr<VendorCubit> cubit,
                                         std::optional<zt_core::SourceVendorRequest> request, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), request_(std::move(request)) {
    setObjectName(QStringLiteral("vendorSelectionPage"));
    // A QWidget subclass does not paint a style sheet's background by itself; without this
    // attribute the white would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#vendorSelectionPage { background: white; }"
                                 "#vendorSelectionTitle { font-size: 16px; font-weight: 600; color: #1F2933; }"));
    setMinimumHeight(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Select Vendor"), this);
    title->setObjectName(QStringLiteral("vendorSelectionTitle"));
    header->addWidget(title, 1);
    // Closed with no vendor picked, as Escape does: the form keeps its own.
    auto* close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setObjectName(QStringLiteral("vendorSelectionClose"));
    close->setFlat(true);
    // A click on the button leaves the keyboard focus where it was, and Tab skips it.
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(32, 32);
    // The button's only text is a cross sign, so screen readers are given a word instead.
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    zt_widgets::SearchFieldOptions options;
    options.hint = QStringLiteral("Search Vendor");
    options.showClear = true;
    options.onChanged = [this](const QString&) { refreshList(); };
    options.onSubmitted = [this](const QString&) {
        // With nothing listed, Enter does nothing and the page stays open.
        if (!shown_.empty()) pick(0);
    };
    auto* searchField = new zt_widgets::SearchField(options, this);
    search_ = searchField->lineEdit();
    search_->setObjectName(QStringLiteral("vendorSearch"));
    search_->installEventFilter(this);
    column->addWidget(searchField);
    stack_ = new QStackedWidget(this);
    list_ = new QListWidget(stack_);
    list_->setObjectName(QStringLiteral("vendorList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 10px 8px; border-bottom: 1px solid #E4E7EB; }"
                                        "QListWidget::item:selected { background: #E0F2FE; color: #1F2933; }"));
    // Where the platform activates items on a single click, one click sends both this signal and
    // the next. The `picked_` flag in pick() lets only the first one through.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
    message_ = new QLabel(stack_);
    message_->setObjectName(QStringLiteral("vendorMessage"));
    // An error's message comes from the back office.
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("font-size: 14px; color: #52606D;"));
    stack_->addWidget(list_);
    stack_->addWidget(message_);
    column->addWidget(stack_, 1);
    // Connected before the load starts, so that a state set straight away by the load is not
    // missed.
    connect(cubit_.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    onState();
    // A copy of the request goes into the task; the guarded pointer keeps the task from starting
    // on a cubit that is gone.
    zt_logging::runGuarded(startLoading(QPointer<VendorCubit>(cubit_.get()), request_), kVendorPageTag);
}

// Defined here because the header only declares VendorCubit, and the unique_ptr needs the full
// type to delete it.
VendorSelectionPage::~VendorSelectionPage() = default;

// Every state that is not a result, empty or an error counts as loading, which includes the one
// the cubit has before the load begins.
void VendorSelectionPage::onState() {
    const VendorState& state = cubit_->state();
    if (std::holds_alternative<VendorResult>(state)) {
        stack_->setCurrentWidget(list_);
        refreshList();
        return;
    }
    stack_->setCurrentWidget(message_);
    if (std::holds_alternative<VendorEmpty>(state)) {
        message_->setText(QStringLiteral("No vendors found"));
    } else if (const auto* failed = std::get_if<VendorError>(&state)) {
        message_->setText(failed->message);
    } else {
        message_->setText(QStringLiteral("Loading..."));
    }
}

// Runs on each new result and each change of the text, and builds the rows anew from the cubit's
// full list, so deleting a letter brings vendors back. Without a result `shown_` becomes empty,
// and Enter in the search then has nothing to pick.
void VendorSelectionPage::refreshList() {
    const auto* result = std::get_if<VendorResult>(&cubit_->state());
    shown_ = result ? VendorCubit::filter(result->vendors, search_->text()) : std::vector<zt_core::Vendor>{};
    list_->clear();
    for (const zt_core::Vendor& vendor : shown_) {
        // Giving the list as parent appends the row at once, which keeps the order of `shown_`.
        auto* item = new QListWidgetItem(vendor.vendorName, list_);
        // Long names are cut off with an ellipsis; the tooltip holds the whole name.
        item->setToolTip(vendor.vendorName);
    }
}

// With three vendors shown, rows 0 to 2 are accepted; -1 and 3 are ignored. `picked_` is set
// before the pop and not reset, so one page gives one answer however many signals arrive.
void VendorSelectionPage::pick(int row) {
    if (picked_ || row < 0 || row >= static_cast<int>(shown_.size())) return;
    picked_ = true;
    zt_core::AppNavigator::pop(this, QVariant::fromValue(shown_[static_cast<std::size_t>(row)]));
}

// The user can type at once, without a click into the search first.
void VendorSelectionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    search_->setFocus(Qt::OtherFocusReason);
}

// Works for the search only because the constructor installed this page as its event filter.
bool VendorSelectionPage::eventFilter(QObject* watched, QEvent* event) {
    // Down from the search goes into the list.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && list_->count() > 0) {
        list_->setFocus(Qt::TabFocusReason);
        list_->setCurrentRow(0);
        // Handled here, so the line edit does not see the key. With an empty list the key goes its
        // normal way.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi
