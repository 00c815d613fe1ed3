#include "rodi/app/ui/sign_in/store_list_page.h"

#include <QKeyEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/device_helper.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// This machine as the app manager plays it (tests play another one).
QCoro::Task<zt_core::DeviceInfo> storeListDeviceInfo() {
    const auto& platform = zt_app_shell::AppManager::instance().environment().devicePlatform;
    return zt_core::DeviceHelper::findDeviceInfo(platform.value_or(zt_core::DevicePlatform::current()));
}

}  // namespace

SelectionStoreTile::SelectionStoreTile(const zt_core::StoreItem& store, bool selected, std::function<void()> onTap,
                                       QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), storeId_(store.storeID) {
    setObjectName(QStringLiteral("storeTile_%1").arg(store.storeID));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    const QString look =
        selected ? QStringLiteral("#%1 { background: #FEF4E8; border: 1px solid #F68E1E; border-radius: 12px; }")
                 : QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #E6E7EF; border-radius: 12px; }");
    setStyleSheet(look.arg(objectName()) + QStringLiteral(" #%1:focus { border: 2px solid #2A6AB4; }").arg(objectName()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    mark_ = new QRadioButton(this);
    mark_->setObjectName(QStringLiteral("storeTileMark"));
    mark_->setChecked(selected);
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(mark_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* name = new QLabel(store.storeName, this);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("storeTileName"));
    name->setStyleSheet(QStringLiteral("color: #161747; font-size: 15px; font-weight: 700; border: none;"));
    auto* address = new QLabel(store.address, this);
    address->setObjectName(QStringLiteral("storeTileAddress"));
    address->setStyleSheet(QStringLiteral("color: #737491; font-size: 13px; border: none;"));
    address->setWordWrap(true);
    address->setVisible(!store.address.trimmed().isEmpty());
    texts->addWidget(name);
    texts->addWidget(address);
    row->addLayout(texts, 1);
}

bool SelectionStoreTile::isSelectedMark() const { return mark_->isChecked(); }

void SelectionStoreTile::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SelectionStoreTile::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    event->accept();
}

void SelectionStoreTile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onTap_) onTap_();
            break;
        case Qt::Key_Down:
            focusNextChild();
            break;
        case Qt::Key_Up:
            focusPreviousChild();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

QCoro::Task<std::optional<zt_core::ClientInfo>> StoreListPage::navigatePage(QWidget* context,
                                                                           std::vector<zt_core::StoreItem> stores) {
    auto* page = new StoreListPage(std::move(stores),
                                   zt_core::CoreDependencyInjection::inject<zt_auth::GenerateClientUseCase>());
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    const QVariant result = co_await std::move(opening);
    if (result.isValid() && result.canConvert<zt_core::ClientInfo>()) {
        co_return std::optional<zt_core::ClientInfo>(result.value<zt_core::ClientInfo>());
    }
    co_return std::optional<zt_core::ClientInfo>();
}

StoreListPage::StoreListPage(std::vector<zt_core::StoreItem> stores,
                             std::shared_ptr<zt_auth::GenerateClientUseCase> useCase, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("storeListPage"));
    listCubit_ = new zt_auth::StoreListCubit(std::move(stores), this);
    selectionCubit_ = new zt_auth::StoreSelectionCubit(this);
    clientCubit_ = new zt_auth::GenerateClientCubit(std::move(useCase), &storeListDeviceInfo, this);
    paintSignInBackground(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(new SignInTopBar(this, QStringLiteral("Select Store"), this));

    auto* body = new QVBoxLayout();
    body->setContentsMargins(20, 0, 20, 0);
    body->setSpacing(12);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("storeSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search By Name"));
    search_->setMinimumHeight(42);
    ensureRodiAssets();
    search_->addAction(QIcon(QPixmap::fromImage(zt_core::SvgIcon::render(
                           zt_core::SvgIcon::resourcePath(QStringLiteral("assets/images/ic_search_24_gray.svg"), QString()),
                           QSize(20, 20), std::nullopt))),
                       QLineEdit::LeadingPosition);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { listCubit_->search(text); });
    // Enter in the search goes on to the first store found.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        const auto shown = tiles();
        if (!shown.empty()) shown.front()->setFocus(Qt::TabFocusReason);
    });
    body->addWidget(search_);
    setFocusProxy(search_);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("storeListScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listBox_ = new QWidget(scroll);
    listBox_->setObjectName(QStringLiteral("storeList"));
    listLayout_ = new QVBoxLayout(listBox_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(10);
    scroll->setWidget(listBox_);
    body->addWidget(scroll, 1);

    action_ = new QStackedWidget(this);
    continue_ = new zt_core::PrimaryButton(QStringLiteral("Continue"), false, {}, action_);
    continue_->setProperty("ztAction", QStringLiteral("storeContinueButton"));
    connect(continue_, &QPushButton::clicked, this, [this] {
        if (const auto& selected = selectionCubit_->state().selected) clientCubit_->generateClient(selected->storeID);
    });
    action_->addWidget(continue_);
    action_->addWidget(signInProgress(action_));
    action_->setFixedHeight(48);
    body->addWidget(action_);
    column->addLayout(body, 1);

    connect(listCubit_, &zt_core::StateNotifier::stateChanged, this, &StoreListPage::showList);
    connect(selectionCubit_, &zt_core::StateNotifier::stateChanged, this, &StoreListPage::onSelection);
    connect(clientCubit_, &zt_core::StateNotifier::stateChanged, this, &StoreListPage::onClientState);
    showList();
    listCubit_->getStores();
}

std::vector<SelectionStoreTile*> StoreListPage::tiles() const {
    std::vector<SelectionStoreTile*> out;
    for (int i = 0; i < listLayout_->count(); ++i) {
        if (auto* tile = qobject_cast<SelectionStoreTile*>(listLayout_->itemAt(i)->widget())) out.push_back(tile);
    }
    return out;
}

void StoreListPage::showList() {
    // The list is drawn anew on every change: the store that had the focus
    // keeps it on its new tile, so the keyboard does not lose its place.
    std::optional<qint64> focused;
    for (SelectionStoreTile* tile : tiles()) {
        if (tile->hasFocus()) focused = tile->storeId();
    }
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const zt_auth::StoreListState& state = listCubit_->state();
    if (std::holds_alternative<zt_auth::StoreListInitial>(state)) {
        listLayout_->addWidget(signInProgress(listBox_));
    } else if (std::holds_alternative<zt_auth::StoreListEmpty>(state)) {
        QWidget* empty = zt_widgets::CommonStates::empty(QStringLiteral("No Store Found"), listBox_);
        empty->setObjectName(QStringLiteral("noStoreFound"));
        listLayout_->addWidget(empty);
    } else {
        const auto& selected = selectionCubit_->state().selected;
        for (const zt_core::StoreItem& store : std::get<zt_auth::StoreListResult>(state).stores) {
            const bool on = selected && selected->storeID == store.storeID;
            auto* tile = new SelectionStoreTile(
                store, on, [this, store] { selectionCubit_->onSelect(store); }, listBox_);
            listLayout_->addWidget(tile);
            if (focused && *focused == store.storeID) tile->setFocus(Qt::OtherFocusReason);
        }
    }
    listLayout_->addStretch(1);
    // New tiles join the end of the window's tab chain: put them back between
    // the search and "Continue".
    QWidget* before = search_;
    for (SelectionStoreTile* tile : tiles()) {
        QWidget::setTabOrder(before, tile);
        before = tile;
    }
    QWidget::setTabOrder(before, continue_);
}

// The keyboard starts in the search, whatever had the focus under the sheet
// (the navigator gives the page itself the focus).
void StoreListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focusWidget() || focusWidget() == this) search_->setFocus(Qt::OtherFocusReason);
}

// Escape closes the list as its close control does: no store is registered.
void StoreListPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (std::holds_alternative<zt_auth::GenerateClientLoading>(clientCubit_->state())) return;
        zt_core::AppNavigator::pop(this, QVariant());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StoreListPage::onSelection() {
    continue_->setEnabled(selectionCubit_->state().selected.has_value());
    showList();
}

void StoreListPage::onClientState() {
    const zt_auth::GenerateClientState& state = clientCubit_->state();
    const bool loading = std::holds_alternative<zt_auth::GenerateClientLoading>(state);
    search_->setEnabled(!loading);
    listBox_->setEnabled(!loading);
    action_->setCurrentIndex(loading ? 1 : 0);
    if (const auto* result = std::get_if<zt_auth::GenerateClientResult>(&state)) {
        zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
        session.setStoreID(result->data.storeId);
        session.setDeviceId(QString::number(result->data.deviceId));
        zt_core::AppNavigator::pop(this, QVariant::fromValue(result->data.clientInfo));
    } else if (const auto* error = std::get_if<zt_auth::GenerateClientError>(&state)) {
        zt_core::showSnackBar(this, error->message);
    }
}

}  // namespace rodi

#include "moc_store_list_page.cpp"
