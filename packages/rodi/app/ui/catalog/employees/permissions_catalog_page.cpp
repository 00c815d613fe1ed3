/*
 * Shows the permissions held by the cubit as a searchable list, with one view at a time for
 * loading, error, empty, loaded or waiting. Typed text goes through searchText_ to the cubit's
 * filter, and each state the cubit reports comes back through render(), which swaps the view
 * inside area_. buildList() makes the card for a loaded, non-empty state. An application-wide
 * event filter lives as long as the page and watches for presses outside the search field.
 */
#include "rodi/app/ui/catalog/employees/permissions_catalog_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/domain/catalog/employee_permission_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

// Takes over the cubit, so the caller must not delete it or give it to a second page. Both
// connections are made before the load is started, so no state change from the load is missed.
PermissionsCatalogPage::PermissionsCatalogPage(EmployeePermissionCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("permissionsCatalogPage"));
    // A QWidget subclass doesn't paint a style sheet background by itself; without this attribute
    // the colour set on the next line would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#permissionsCatalogPage { background: #F2F9FA; }"));
    cubit_->setParent(this);
    const auto t = zt_widgets::textsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(t->permissions(), {}, true, this);
    column->addWidget(bar);
    // The text lives in this object, shared with the field as its controller, so the page listens
    // to the text and not to the line edit.
    searchText_ = new zt_widgets::ObservableText(QString(), this);
    zt_widgets::SearchFieldOptions options;
    options.controller = searchText_;
    search_ = new zt_widgets::SearchField(std::move(options), this);
    search_->setObjectName(QStringLiteral("permissionsSearch"));
    auto* searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(12, 12, 12, 12);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("permissionsArea"));
    auto* areaColumn = new QVBoxLayout(area_);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area_, 1);

    QPointer<PermissionsCatalogPage> self(this);
    // Runs on each change of the text. An unset value is passed on as an empty string, so the
    // filter gets a string in both cases.
    connect(searchText_, &zt_widgets::ObservableText::changed, this, [self] {
        if (self) self->cubit_->filterEmployeePermission(self->searchText_->value().value_or(QString()));
    });
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &PermissionsCatalogPage::render);
    render();
    // Presses on labels, cards or the list go to those widgets and not to the page, so the page
    // watches the whole application. This comes after search_ is built because eventFilter() reads
    // it.
    qApp->installEventFilter(this);
    // The load begins on a later turn of the event loop, once the constructor has returned. With
    // the page as context the timer is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self) zt_logging::runGuarded(self->cubit_->fetchAllPermissions(), QStringLiteral("PermissionsCatalogPage"));
    });
}

// Undoes the constructor's installEventFilter while the members that eventFilter() reads still
// stand.
PermissionsCatalogPage::~PermissionsCatalogPage() { qApp->removeEventFilter(this); }

PermissionsCatalogPage* PermissionsCatalogPage::create(QWidget* parent) {
    return new PermissionsCatalogPage(new EmployeePermissionCubit, parent);
}

QCoro::Task<QVariant> PermissionsCatalogPage::navigate(QWidget* context) {
    auto opening = zt_core::AppNavigator::push(context, create());
    co_return co_await std::move(opening);
}

// Sees each event of the application, so the type is tested first and the rest is skipped quickly.
// The press is not consumed here: it goes on to its target, and a click on an entry or the back
// arrow still works.
bool PermissionsCatalogPage::eventFilter(QObject* watched, QEvent* event) {
    // A press anywhere on the page but the field takes the keyboard from it.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* pressed = qobject_cast<QWidget*>(watched);
        QLineEdit* field = search_->lineEdit();
        // The watched object may be no widget at all, such as a window handle, and then pressed is
        // null. Children of the line edit count as the field, so pressing one of them keeps the
        // keyboard there.
        if (pressed && field->hasFocus() && isAncestorOf(pressed) && pressed != field && !field->isAncestorOf(pressed))
            field->clearFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void PermissionsCatalogPage::keyPressEvent(QKeyEvent* event) {
    if (catalog_ui::closeOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

// Runs once from the constructor and then on each state change, building a whole new view each
// time. The search field stands outside area_, so it keeps its text and cursor while the results
// below are replaced.
void PermissionsCatalogPage::render() {
    const auto t = zt_widgets::textsOf(this);
    const auto& state = cubit_->state();
    QWidget* next = nullptr;
    // Cleared for each state, so shownNames() is empty unless permissions are loaded.
    shown_.clear();
    if (std::holds_alternative<EmployeePermissionLoading>(state)) {
        next = zt_widgets::CommonStates::loading(area_);
        next->setObjectName(QStringLiteral("permissionsLoading"));
    } else if (const auto* error = std::get_if<EmployeePermissionError>(&state)) {
        next = catalog_ui::centred(t->error_message(error->message), QStringLiteral("permissionsError"), area_);
    } else if (const auto* loaded = std::get_if<EmployeePermissionLoaded>(&state)) {
        // A permission without a display name adds an empty string, which keeps shown_ in step
        // with the entries by index.
        for (const zt_core::Permission& permission : loaded->permissions)
            shown_ << permission.displayName.value_or(QString());
        if (loaded->permissions.empty()) {
            next = zt_widgets::CommonStates::empty(t->no_matching_permission(), area_);
            next->setObjectName(QStringLiteral("permissionsEmpty"));
        } else {
            next = buildList();
        }
    } else {
        next = catalog_ui::centred(t->please_wait(), QStringLiteral("permissionsWait"), area_);
    }
    // view_ is null on the first pass. Later the old view is hidden at once because deleteLater()
    // only acts when the event loop runs; until then a visible one would share the area with its
    // successor.
    if (view_) {
        view_->hide();
        view_->deleteLater();
    }
    area_->layout()->addWidget(next);
    next->show();
    view_ = next;
}

// A card at the top, as tall as its entries, scrolling where the area ends.
QWidget* PermissionsCatalogPage::buildList() {
    // Used without a null check, so call this only while the cubit's state is
    // EmployeePermissionLoaded, as render() does.
    const auto* loaded = std::get_if<EmployeePermissionLoaded>(&cubit_->state());
    auto* scroller = new QScrollArea(area_);
    scroller->setObjectName(QStringLiteral("permissionsList"));
    // The holder follows the viewport's width, so long titles and descriptions wrap and no
    // sideways scrolling is needed.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // See-through down to the page's F2F9FA: the style's own grey would show otherwise.
    scroller->viewport()->setObjectName(QStringLiteral("permissionsListViewport"));
    scroller->setStyleSheet(QStringLiteral("QScrollArea#permissionsList, QWidget#permissionsListViewport,"
                                           " QWidget#permissionsListHolder { background: transparent; border: none; }"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("permissionsListHolder"));
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(12, 12, 12, 12);
    auto* card = new QWidget(holder);
    card->setObjectName(QStringLiteral("permissionsCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#permissionsCard { background: white; border-radius: 12px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(4, 4, 4, 4);
    cardColumn->setSpacing(0);
    for (std::size_t i = 0; i < loaded->permissions.size(); ++i) {
        const zt_core::Permission& permission = loaded->permissions[i];
        // A line goes before each entry but the first: three permissions give two lines, with none
        // at the card's top or bottom.
        if (i > 0) cardColumn->addWidget(new zt_widgets::HorizontalDottedLine(-1, 6, 6, QColor(0x9E, 0x9E, 0x9E), card));
        auto* entry = new QWidget(card);
        entry->setObjectName(QStringLiteral("permissionEntry"));
        entry->setAttribute(Qt::WA_StyledBackground);
        entry->setStyleSheet(QStringLiteral("QWidget#permissionEntry { background: white; border-radius: 10px; }"));
        auto* texts = new QVBoxLayout(entry);
        texts->setContentsMargins(16, 8, 16, 8);
        texts->setSpacing(2);
        auto* title = catalog_ui::text(permission.displayName.value_or(QString()), 14, 700, QColor(catalog_ui::kDark), entry);
        title->setObjectName(QStringLiteral("permissionEntryTitle"));
        title->setWordWrap(true);
        texts->addWidget(title);
        const QString about = permission.permissionDescription.value_or(QString());
        // A missing and an empty description are treated alike: no label is added, so the entry is
        // just as tall as its title and margins.
        if (!about.isEmpty()) {
            auto* description = catalog_ui::text(about, 13, 400, QColor(catalog_ui::kDark), entry);
            description->setObjectName(QStringLiteral("permissionEntryDescription"));
            description->setWordWrap(true);
            texts->addWidget(description);
        }
        cardColumn->addWidget(entry);
    }
    holderColumn->addWidget(card);
    // Takes up the spare height; without it a short card would be stretched to fill the viewport.
    holderColumn->addStretch(1);
    scroller->setWidget(holder);
    return scroller;
}

}  // namespace rodi

#include "moc_permissions_catalog_page.cpp"
