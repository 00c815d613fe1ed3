/*
 * Shows the paged customers as a list with a count badge, or a status text when there are no rows.
 * Each state of the customers cubit passes through render(), which hands the rows to
 * CustomerRowsModel::show() and picks list or status. More pages are requested in two ways: by
 * scrolling to the end, and by fillViewport() while the loaded rows do not yet fill the view.
 * Selection flows in from the shared selection cubit to the model, while taps and opening keys
 * flow out through onTap_; the view does not change the selection itself.
 */
#include "rodi/app/ui/customer/list/customer_list_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/customer/list/customer_tile.h"
#include "zt_core/utils/name_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {
// Serves both the status label before the first result and the progress row below loaded
// customers.
const QString kLoadingText = QStringLiteral("Loading…");
}

// Turns a new state into the smallest model change. The same list object with at least as many
// rows counts as a continuation, so rows are inserted and the view keeps its scroll offset and
// current row; anything else, a null result included, resets the model.
void CustomerRowsModel::show(const GetCustomersResult* shown, bool progress) {
    const GetCustomersResult next = shown ? *shown : GetCustomersResult{};
    const bool appended = next.list && next.list == rows_.list && next.count >= rows_.count;
    if (!appended) {
        beginResetModel();
        rows_ = next;
        // After a reset an empty list gets no progress row.
        progress_ = progress && next.count > 0;
        endResetModel();
        rowsMade_ += static_cast<int>(next.count);
        return;
    }
    const int before = static_cast<int>(rows_.count);
    const int after = static_cast<int>(next.count);
    // The progress row sits at the index the first new customer will take, so it goes before the
    // insert. With 50 rows and a page that brings 100, row 50 is removed, then rows 50 to 99 are
    // inserted; were progress still on, it would return as row 100.
    if (progress_ && (!progress || after > before)) {
        beginRemoveRows({}, before, before);
        progress_ = false;
        endRemoveRows();
    }
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        // Changed between begin and end, so that rowCount() matches what the view has been told at
        // each step.
        rows_ = next;
        endInsertRows();
        rowsMade_ += after - before;
    } else {
        rows_ = next;  // the total may have moved
    }
    if (progress && !progress_) {
        beginInsertRows({}, after, after);
        progress_ = true;
        endInsertRows();
    }
}

void CustomerRowsModel::setSelected(std::optional<qint64> id) {
    if (id == selected_) return;
    const std::optional<qint64> was = selected_;
    // Stored before the signals, as views read SelectedRole back through data(). An id not loaded
    // yet emits nothing here, but its row shows as selected once it arrives, since data() compares
    // ids.
    selected_ = id;
    for (const auto& changed : {was, id}) {
        if (!changed) continue;
        const int row = rowOf(*changed);
        if (row >= 0) emit dataChanged(index(row), index(row), {CustomerTileDelegate::SelectedRole});
    }
}

// Null for the progress row and for -1, the row of an invalid index; flags(), data() and tapRow()
// rely on that. Do not keep the pointer across show(), which replaces the rows.
const zt_core::CustomerInfo* CustomerRowsModel::customerAt(int row) const {
    return row >= 0 && row < customerCount() ? &rows_.customers()[static_cast<std::size_t>(row)] : nullptr;
}

int CustomerRowsModel::rowOf(qint64 id) const {
    const auto customers = rows_.customers();
    for (std::size_t i = 0; i < customers.size(); ++i)
        if (customers[i].customerID == id) return static_cast<int>(i);
    return -1;
}

int CustomerRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : customerCount() + (progress_ ? 1 : 0);
}

Qt::ItemFlags CustomerRowsModel::flags(const QModelIndex& index) const {
    // The progress row is no stop of the arrows and opens nothing.
    return customerAt(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant CustomerRowsModel::data(const QModelIndex& index, int role) const {
    const zt_core::CustomerInfo* customer = customerAt(index.row());
    if (!customer) {
        // The progress row comes right after the customers: with 50 loaded it is row 50. Other
        // rows outside the customers give an empty variant.
        if (!progress_ || index.row() != customerCount()) return {};
        if (role == CustomerTileDelegate::ProgressRole) return true;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return kLoadingText;
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return zt_core::buildFullName(customer->firstName, customer->middleName.value_or(QString()),
                                          customer->lastName.value_or(QString()));
        case Qt::AccessibleTextRole:
            return data(index, Qt::DisplayRole).toString() + QStringLiteral(", ") + customer->phone;
        case CustomerTileDelegate::PhoneRole:
            return customer->phone;
        case CustomerTileDelegate::EmailTextRole: {
            const QString email = customer->email.value_or(QString());
            return email.isEmpty() ? zt_widgets::textsOf(this)->email_not_available() : email;
        }
        case CustomerTileDelegate::EmailMissingRole:
            return customer->email.value_or(QString()).isEmpty();
        case CustomerTileDelegate::TypeRole:
            return static_cast<int>(customer->customerType);
        case CustomerTileDelegate::BadgeTextRole:
            return CustomerTypeBadge::getBadgeText(this, customer->customerType);
        case CustomerTileDelegate::SelectedRole:
            return selected_ && *selected_ == customer->customerID;
        case CustomerTileDelegate::CustomerIdRole:
            return customer->customerID;
        case CustomerTileDelegate::ProgressRole:
            return false;
        default:
            return {};
    }
}

CustomerListView::CustomerListView(GetCustomersCubit* customers, zt_core::SingleSelectionCubit<qint64>* selection,
                                   std::function<void(qint64)> onTap, QWidget* parent)
    : QWidget(parent), customers_(customers), selection_(selection), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("customerListView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("customerCountBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(QStringLiteral("background: #E4F4FF; border-radius: 10px; padding: 2px 10px;"));
    badge_->hide();
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    model_ = new CustomerRowsModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("customerList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The selection is the page's (the bordered tile); the view keeps only
    // the keyboard's row.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // The view measures one item and applies its size to all, so the delegate must give the
    // progress row the same height as a customer; fillViewport() multiplies by one row height too.
    list_->setUniformItemSizes(true);
    list_->setMouseTracking(false);
    list_->setCursor(Qt::PointingHandCursor);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // Setting a delegate or a model does not pass ownership; the delegate belongs to the list and
    // the model to this widget through their parents.
    list_->setItemDelegate(new CustomerTileDelegate(list_));
    list_->setModel(model_);
    list_->hide();
    column->addWidget(list_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("customerListStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    // The list and the status share the same stretch; render() shows one and hides the other,
    // which then leaves it the whole space.
    column->addWidget(status_, 1);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { tapRow(index.row()); });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CustomerListView::onScrolled);
    // A range that shrinks below the offset (the progress row going) pulls
    // the offset to the new end: that is no scroll of the cashier's and reads
    // no page. The bar announces the range before it moves the offset, in
    // the same call, so only that one move is passed over; a scroll of the
    // cashier's right after a range change still reads on.
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int maximum) { offsetPulled_ = list_->verticalScrollBar()->value() > maximum; });
    // A view that grows (the window laid out, made taller) may now show every row.
    list_->viewport()->installEventFilter(this);
    // Key presses arrive at the list itself, resizes at its viewport, so the filter sits on both.
    list_->installEventFilter(this);
    connect(customers_, &zt_core::StateNotifier::stateChanged, this, &CustomerListView::render);
    connect(selection_, &zt_core::StateNotifier::stateChanged, this,
            [this] { model_->setSelected(selection_->state().selected); });
    // The signals report later changes only, so the current selection and state are applied once
    // by hand.
    model_->setSelected(selection_->state().selected);
    render();
}

// Tests explicit hiding rather than visibility, so the text can be read before the window is on
// screen.
QString CustomerListView::badgeText() const { return badge_->isHidden() ? QString() : badge_->text(); }

QRect CustomerListView::rowRect(int row) const { return list_->visualRect(model_->index(row)); }

void CustomerListView::render() {
    const GetCustomersState& state = customers_->state();
    const GetCustomersResult* shown = nullptr;
    // Loading more still carries the rows so far, so they stay with a progress row beneath. A
    // state without a result empties the model and shows the status text.
    if (const auto* more = std::get_if<GetCustomersLoadingMore>(&state)) shown = more;
    else if (const auto* result = std::get_if<GetCustomersResult>(&state)) shown = result;
    badge_->setVisible(shown != nullptr);
    model_->show(shown, std::holds_alternative<GetCustomersLoadingMore>(state));
    if (!shown || shown->count == 0) {
        list_->hide();
        if (const auto* error = std::get_if<GetCustomersError>(&state)) status_->setText(error->message);
        else if (shown) status_->setText(zt_widgets::textsOf(this)->no_customers());
        else status_->setText(kLoadingText);
        // The object name follows the state, so the label can be found or styled as error, empty
        // or progress.
        status_->setObjectName(std::holds_alternative<GetCustomersError>(state) ? QStringLiteral("customerListError")
                               : shown ? QStringLiteral("noCustomers")
                                       : QStringLiteral("customerListProgress"));
        status_->show();
        if (shown) badge_->setText(QStringLiteral("0/%1").arg(shown->totalCount));
        return;
    }
    status_->hide();
    list_->show();
    badge_->setText(QStringLiteral("%1/%2").arg(shown->count).arg(shown->totalCount));
    if (std::holds_alternative<GetCustomersResult>(state)) {
        // Deferred to the event loop so the list just shown can be laid out first. Each result
        // comes back here, so pages keep being requested until the rows exceed the viewport or
        // loadMore() has no more to bring.
        QTimer::singleShot(0, this, &CustomerListView::fillViewport);
    }
}

// Shared by mouse and keyboard. The progress row and a missing current index (row -1) find no
// customer and do nothing.
void CustomerListView::tapRow(int row) {
    const zt_core::CustomerInfo* customer = model_->customerAt(row);
    if (customer && onTap_) onTap_(customer->customerID);
}

void CustomerListView::onScrolled(int value) {
    // With the offset at 500 and the range shrinking to 420, the bar moves to 420, exactly the
    // end; without the flag that would request a page.
    if (offsetPulled_) {
        offsetPulled_ = false;
        return;
    }
    const int end = list_->verticalScrollBar()->maximum();
    // Without a range both value and maximum are 0, which would look like the end; short lists are
    // left to fillViewport().
    if (end > 0 && value == end) customers_->loadMore();
}

void CustomerListView::fillViewport() {
    // The rows' own height against the view's, so a list not yet laid out
    // counts right; loadMore knows when there is nothing more.
    if (!isVisible() || model_->customerCount() == 0 ||
        !std::holds_alternative<GetCustomersResult>(customers_->state()))
        return;
    const int needed = model_->rowCount() * CustomerTileDelegate::rowHeight(list_->font());
    // Equality counts as not filled, because rows that fit exactly leave no scroll range and
    // onScrolled() could not continue. If rows were 80 pixels high, 6 of them would need 480 in a
    // 600 pixel viewport, so another page is requested.
    if (needed <= list_->viewport()->height()) customers_->loadMore();
}

bool CustomerListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::Resize) {
        // The filter runs before the viewport handles the resize; the deferred call measures
        // afterwards.
        QTimer::singleShot(0, this, &CustomerListView::fillViewport);
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; combinations
        // such as Ctrl+Enter pass on to the list.
        if (opens && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Held down, the key opens once.
            if (!key->isAutoRepeat()) tapRow(list_->currentIndex().row());
            // Repeats are consumed too, so the list does not act on them itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi

#include "moc_customer_list_view.cpp"
