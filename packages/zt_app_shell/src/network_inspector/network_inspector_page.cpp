#include "zt_app_shell/src/network_inspector/network_inspector_page.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_app_shell/src/network_inspector/network_inspector_detail_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace zt_app_shell {

namespace ip = inspector_painting;

// ---- CallListModel ----

void CallListModel::setCalls(std::vector<zt_core::NetworkCall> calls) {
    beginResetModel();
    calls_ = std::move(calls);
    endResetModel();
}

int CallListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(calls_.size());
}

QVariant CallListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const zt_core::NetworkCall& c = call(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return c.method + QLatin1Char(' ') + NetworkInspectorStyle::status(c).label + QLatin1Char(' ') + c.path;
    }
    return {};
}

namespace {

constexpr int kCardHeight = 98;

// One card per call: the method strip, badge, state pill and duration; the
// path and base URL cut with an ellipsis; the time of day and the answer's
// size; a chevron.
class CallCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {320, kCardHeight}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = static_cast<const CallListModel*>(index.model());
        const zt_core::NetworkCall& call = model->call(index.row());
        const CallState state = NetworkInspectorStyle::status(call);
        const QColor methodColor = NetworkInspectorStyle::methodColor(call.method);
        // The current card is framed while the list has the keys.
        const bool focused = (option.state & QStyle::State_Selected) && option.widget && option.widget->hasFocus();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = option.rect.adjusted(12, 4, -12, -4);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card), 10, 10);
        painter->fillPath(shape, Qt::white);
        painter->save();
        painter->setClipPath(shape);
        painter->fillRect(QRect(card.left(), card.top(), 4, card.height()), methodColor);
        painter->restore();
        painter->setPen(QPen(focused ? zt_widgets::themePrimary() : ip::kBorder, focused ? 2 : 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(shape);

        QFont base = option.font;
        base.setPixelSize(12);
        painter->setFont(base);
        const int left = card.left() + 16;
        const int right = card.right() - 34;
        int x = left;
        const int top = card.top() + 10;
        x += ip::drawMethodBadge(*painter, {x, top}, call.method, 20) + 6;
        ip::drawStatePill(*painter, {x, top}, state.label, state.text, state.background, 20);
        painter->setPen(ip::kGreyText);
        painter->drawText(QRect(left, top, right - left, 20), Qt::AlignRight | Qt::AlignVCenter,
                          NetworkInspectorStyle::duration(call));

        QFont pathFont = base;
        pathFont.setPixelSize(13);
        pathFont.setBold(true);
        painter->setFont(pathFont);
        painter->setPen(ip::kInkText);
        const QFontMetrics pathMetrics(pathFont);
        painter->drawText(QRect(left, top + 24, right - left, 18), Qt::AlignLeft | Qt::AlignVCenter,
                          pathMetrics.elidedText(call.path, Qt::ElideRight, right - left));
        painter->setFont(base);
        painter->setPen(ip::kGreyText);
        const QFontMetrics baseMetrics(base);
        painter->drawText(QRect(left, top + 42, right - left, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          baseMetrics.elidedText(call.baseUrl, Qt::ElideRight, right - left));
        const int metaTop = top + 60;
        ip::drawClock(*painter, QRect(left, metaTop + 1, 14, 14), ip::kGreyText);
        const QString at = NetworkInspectorStyle::timeOfDay(call.requestTime);
        painter->drawText(QRect(left + 18, metaTop, 120, 16), Qt::AlignLeft | Qt::AlignVCenter, at);
        const int sizeLeft = left + 18 + baseMetrics.horizontalAdvance(at) + 16;
        ip::drawDownload(*painter, QRect(sizeLeft, metaTop + 1, 14, 14), ip::kGreyText);
        painter->drawText(QRect(sizeLeft + 18, metaTop, 120, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          NetworkInspectorStyle::size(call.responseBody));
        ip::drawChevron(*painter, QRect(card.right() - 28, card.top(), 20, card.height()), ip::kGreyText);
        painter->restore();
    }
};

QString chipStyle(bool selected) {
    const QString primary = zt_widgets::cssColor(zt_widgets::themePrimary());
    if (selected) {
        return QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold; border: 1px solid %1;"
                              " border-radius: 14px; padding: 4px 12px; }"
                              " QPushButton:focus { border: 2px solid #1F2937; }")
            .arg(primary);
    }
    return QStringLiteral("QPushButton { background: white; color: #1F2937; border: 1px solid #D1D5DB;"
                          " border-radius: 14px; padding: 4px 12px; }"
                          " QPushButton:focus { border: 2px solid %1; }")
        .arg(primary);
}

}  // namespace

// ---- NetworkInspectorPage ----

NetworkInspectorPage::NetworkInspectorPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("networkInspectorPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#networkInspectorPage { background: #F3F4F6; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("inspectorAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#inspectorAppBar { background: white; }"));
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(16, 12, 16, 10);
    barColumn->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Network Inspector"), bar);
    title->setObjectName(QStringLiteral("inspectorTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #1F2937;"));
    titleRow->addWidget(title, 1);
    refresh_ = new QToolButton(bar);
    refresh_->setObjectName(QStringLiteral("inspectorRefresh"));
    refresh_->setToolTip(QStringLiteral("Refresh"));
    refresh_->setAccessibleName(QStringLiteral("Refresh"));
    refresh_->setIcon(ip::widgetSetIcon(QStringLiteral("refresh")));
    refresh_->setIconSize({20, 20});
    connect(refresh_, &QToolButton::clicked, this, [this] { zt_logging::runGuarded(load(), QStringLiteral("NetworkInspector")); });
    titleRow->addWidget(refresh_);
    clearAll_ = new QToolButton(bar);
    clearAll_->setObjectName(QStringLiteral("inspectorClearAll"));
    clearAll_->setToolTip(QStringLiteral("Clear all"));
    clearAll_->setAccessibleName(QStringLiteral("Clear all"));
    clearAll_->setIcon(ip::widgetSetIcon(QStringLiteral("delete")));
    clearAll_->setIconSize({20, 20});
    clearAll_->setEnabled(false);
    connect(clearAll_, &QToolButton::clicked, this, [this] { confirmClear(); });
    titleRow->addWidget(clearAll_);
    barColumn->addLayout(titleRow);

    searchField_ = new QLineEdit(bar);
    searchField_->setObjectName(QStringLiteral("inspectorSearch"));
    searchField_->setPlaceholderText(QStringLiteral("Search method, url, status\u2026"));
    searchField_->setMinimumHeight(36);
    searchField_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #D1D5DB; border-radius: 8px; padding: 0 6px; background: white; }"
                       " QLineEdit:focus { border: 2px solid %1; }")
            .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    searchField_->addAction(ip::widgetSetIcon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    searchClear_ = searchField_->addAction(ip::widgetSetIcon(QStringLiteral("close_small")), QLineEdit::TrailingPosition);
    searchClear_->setObjectName(QStringLiteral("inspectorSearchClear"));
    searchClear_->setToolTip(QStringLiteral("Clear search"));
    searchClear_->setVisible(false);
    connect(searchClear_, &QAction::triggered, this, [this] { clearSearch(); });
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { submitSearch(); });
    barColumn->addWidget(searchField_);

    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    for (CallFilter f : kCallFilters) {
        auto* chip = new QPushButton(bar);
        chip->setObjectName(QStringLiteral("inspectorChip_") + callFilterLabel(f).toLower());
        chip->setFocusPolicy(Qt::StrongFocus);
        chip->setCursor(Qt::PointingHandCursor);
        if (const auto dot = callFilterColor(f)) chip->setIcon(ip::dotIcon(*dot));
        chip->setIconSize({8, 8});
        connect(chip, &QPushButton::clicked, this, [this, f] { setFilter(f); });
        chipRow->addWidget(chip);
        chips_.emplace_back(f, chip);
    }
    chipRow->addStretch(1);
    barColumn->addLayout(chipRow);
    column->addWidget(bar);

    body_ = new QStackedWidget(this);
    auto* loadingPage = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loadingPage);
    auto* progress = new QProgressBar(loadingPage);
    progress->setObjectName(QStringLiteral("inspectorLoading"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(200);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(progress, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(2);
    body_->addWidget(loadingPage);

    auto* messagePage = new QWidget(body_);
    auto* messageColumn = new QVBoxLayout(messagePage);
    messageColumn->addStretch(1);
    auto* emptyIcon = new QLabel(messagePage);
    emptyIcon->setPixmap(ip::widgetSetIcon(QStringLiteral("menu_network")).pixmap(48, 48));
    emptyIcon->setAlignment(Qt::AlignCenter);
    messageColumn->addWidget(emptyIcon);
    message_ = new QLabel(messagePage);
    message_->setObjectName(QStringLiteral("inspectorMessage"));
    // A failure's message comes from the file and the SQL layer.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 14px;"));
    messageColumn->addWidget(message_);
    retry_ = new QPushButton(QStringLiteral("Refresh"), messagePage);
    retry_->setObjectName(QStringLiteral("inspectorRetry"));
    connect(retry_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(load(), QStringLiteral("NetworkInspector")); });
    messageColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    messageColumn->addStretch(2);
    body_->addWidget(messagePage);

    list_ = new QListView(body_);
    list_->setObjectName(QStringLiteral("inspectorCalls"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list_->setSpacing(0);
    model_ = new CallListModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new CallCardDelegate(list_));
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { openCall(index); });
    body_->addWidget(list_);
    column->addWidget(body_, 1);

    setTabOrder(searchField_, chips_.front().second);
    for (std::size_t i = 1; i < chips_.size(); ++i) setTabOrder(chips_[i - 1].second, chips_[i].second);
    setTabOrder(chips_.back().second, list_);
    showState();
}

void NetworkInspectorPage::navigate(QWidget* context) {
    // A second tap on the bubble or the button while the list is open opens
    // no second list.
    // One closed but not yet deleted is hidden and does not count.
    if (auto* navigator = zt_core::Navigator::of(context)) {
        for (auto* open : navigator->findChildren<NetworkInspectorPage*>()) {
            if (open->isVisibleTo(navigator)) return;
        }
    }
    auto* page = new NetworkInspectorPage();
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    zt_core::AppNavigator::openAdaptivePush(context, page, options);
    page->searchField_->setFocus();
    zt_logging::runGuarded(page->load(), QStringLiteral("NetworkInspector"));
}

QCoro::Task<void> NetworkInspectorPage::load() {
    const auto storage = zt_core::NetworkInspector::instance().storage();
    const int generation = ++generation_;
    if (!storage) {
        calls_.clear();
        failure_.reset();
        loading_ = false;
        showState();
        emit loaded();
        co_return;
    }
    loading_ = true;
    failure_.reset();
    showState();
    QPointer<NetworkInspectorPage> self(this);
    std::vector<zt_core::NetworkCall> result;
    std::optional<QString> failure;
    try {
        auto querying = storage->query(500, search_);
        result = co_await std::move(querying);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // A later load, or the page closing, wins.
    if (!self || generation != generation_) co_return;
    calls_ = failure ? std::vector<zt_core::NetworkCall>{} : std::move(result);
    failure_ = failure;
    loading_ = false;
    showState();
    emit loaded();
}

std::vector<zt_core::NetworkCall> NetworkInspectorPage::visibleCalls() const {
    std::vector<zt_core::NetworkCall> out;
    for (const auto& c : calls_) {
        if (callFilterMatches(filter_, c)) out.push_back(c);
    }
    return out;
}

void NetworkInspectorPage::setFilter(CallFilter filter) {
    filter_ = filter;
    showState();
}

void NetworkInspectorPage::showState() {
    for (const auto& [f, chip] : chips_) {
        int count = 0;
        for (const auto& c : calls_) count += callFilterMatches(f, c) ? 1 : 0;
        chip->setText(callFilterLabel(f) + QStringLiteral("  ") + QString::number(count));
        chip->setStyleSheet(chipStyle(f == filter_));
        chip->setProperty("selected", f == filter_);
    }
    clearAll_->setEnabled(!loading_ && !calls_.empty());
    searchClear_->setVisible(search_.has_value());
    if (loading_) {
        body_->setCurrentIndex(0);
        return;
    }
    const std::vector<zt_core::NetworkCall> visible = visibleCalls();
    retry_->setVisible(failure_.has_value());
    if (failure_) {
        message_->setText(QStringLiteral("Could not read the captured calls: ") + *failure_);
        body_->setCurrentIndex(1);
        model_->setCalls({});
        return;
    }
    if (visible.empty()) {
        if (calls_.empty()) {
            message_->setText(search_ ? QStringLiteral("No calls match the search.")
                                      : QStringLiteral("No network calls captured yet."));
        } else {
            message_->setText(QStringLiteral("No ") + callFilterLabel(filter_).toLower() + QStringLiteral(" calls."));
        }
        body_->setCurrentIndex(1);
        model_->setCalls({});
        return;
    }
    const bool listHadFocus = list_->hasFocus();
    model_->setCalls(visible);
    list_->setCurrentIndex(model_->index(0));
    body_->setCurrentIndex(2);
    if (listHadFocus) list_->setFocus();
}

void NetworkInspectorPage::submitSearch() {
    const QString trimmed = searchField_->text().trimmed();
    search_ = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    zt_logging::runGuarded(load(), QStringLiteral("NetworkInspector"));
}

void NetworkInspectorPage::clearSearch() {
    searchField_->clear();
    search_.reset();
    zt_logging::runGuarded(load(), QStringLiteral("NetworkInspector"));
}

void NetworkInspectorPage::openCall(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= model_->rowCount()) return;
    NetworkInspectorDetailPage::navigate(this, model_->call(index.row()));
}

void NetworkInspectorPage::confirmClear() {
    if (calls_.empty()) return;
    QPointer<NetworkInspectorPage> self(this);
    zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Clear all captured calls?"), QStringLiteral("This permanently deletes the local inspector log."),
        [self] {
            if (self) zt_logging::runGuarded(self->clearAll(), QStringLiteral("NetworkInspector"));
        },
        {QStringLiteral("Cancel"), QStringLiteral("Clear")});
}

QCoro::Task<void> NetworkInspectorPage::clearAll() {
    const auto storage = zt_core::NetworkInspector::instance().storage();
    if (!storage) co_return;
    QPointer<NetworkInspectorPage> self(this);
    std::optional<QString> failure;
    try {
        auto clearing = storage->clear();
        co_await std::move(clearing);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure) zt_core::NetworkInspector::instance().setCallCount(0);
    if (!self) co_return;
    if (failure) {
        zt_core::showSnackBar(this, QStringLiteral("Could not clear the captured calls: ") + *failure);
        co_return;
    }
    auto loading = load();
    co_await std::move(loading);
}

void NetworkInspectorPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool NetworkInspectorPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            openCall(list_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt_app_shell

#include "moc_network_inspector_page.cpp"
