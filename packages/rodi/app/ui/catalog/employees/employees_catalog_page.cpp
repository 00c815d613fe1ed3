/*
 * Lists the staff behind a text filter and shows the chosen employee's permissions, in a pane on a
 * large window or as a pushed page on a smaller one. Typed text goes to the employees holder,
 * whose changes redraw the list. A tap on a large window goes to the selection holder, whose
 * change marks the tile, starts a permission fetch and redraws the pane; the permissions holder's
 * changes redraw it again. As fetches are asynchronous, renderDetail() matches the state's
 * employee id against the selection before showing it.
 */
#include "rodi/app/ui/catalog/employees/employees_catalog_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/app/ui/catalog/employees/employee_detail_body.h"
#include "rodi/app/ui/catalog/employees/employee_detail_page.h"
#include "rodi/app/ui/catalog/employees/employee_tile.h"
#include "rodi/domain/catalog/employee_permission_cubit.h"
#include "rodi/domain/catalog/employees_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kEmployeesTag = QStringLiteral("EmployeesCatalogPage");

// Wraps the push in a task without a result, dropping the value the push ends with, so that
// openDetail() can hand it to runGuarded().
QCoro::Task<void> pushDetail(QWidget* context, QWidget* page) {
    auto opening = zt_core::AppNavigator::push(context, page);
    co_await std::move(opening);
}

}  // namespace

// The tiles in one scrolling column and one Tab stop: Up and Down move the
// mark, Enter (or Space) taps the marked tile, as a click does.
class EmployeeList : public QScrollArea {
public:
    explicit EmployeeList(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("employeesList"));
        setFocusPolicy(Qt::StrongFocus);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(QStringLiteral("QScrollArea#employeesList { background: white; border: none; }"));
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("employeesListColumn"));
        column->setAttribute(Qt::WA_StyledBackground);
        column->setStyleSheet(QStringLiteral("QWidget#employeesListColumn { background: white; }"));
        column_ = new QVBoxLayout(column);
        column_->setContentsMargins(0, 0, 0, 8);
        column_->setSpacing(0);
        // The stretch must stay behind the tiles: it takes the spare height, so a short list keeps
        // to the top instead of spreading out.
        column_->addStretch(1);
        setWidget(column);
    }

    // Rebuilds every tile. The keyboard mark is kept by row and not by employee, so after
    // filtering it may stand on someone else.
    void showEmployees(const std::vector<zt_core::UserDetail>& employees, std::optional<qint64> selected,
              const std::function<void(const zt_core::UserDetail&)>& onTap) {
        for (EmployeeTile* tile : tiles_) {
            tile->hide();
            // Deletion is put off because a rebuild can be set off by a tap, while the old tile is
            // still handling its mouse event. Until then the hidden tiles stay in the layout
            // behind the new ones and take no space.
            tile->deleteLater();
        }
        tiles_.clear();
        for (const zt_core::UserDetail& employee : employees) {
            // Taken before the push, the size is the new tile's own index. The tap can capture it
            // by value because rows never move: the tiles are only replaced all together.
            const int row = static_cast<int>(tiles_.size());
            // A tap marks its row too, so the keys go on from where the click was.
            auto* tile = new EmployeeTile(employee, [this, row] { tapRow(row); }, selected && *selected == employee.id,
                                          widget());
            tiles_.push_back(tile);
            column_->insertWidget(row, tile);
        }
        onTap_ = onTap;
        // Brings the mark into the new range: row 5 with 3 tiles left becomes 2, -1 with tiles
        // present becomes 0, and an empty list gives -1.
        current_ = tiles_.empty() ? -1 : std::min(std::max(current_, 0), static_cast<int>(tiles_.size()) - 1);
        markCurrent();
    }
    // Only changes the flags on the existing tiles, so the scroll position and the keyboard mark
    // stay as they are.
    void select(std::optional<qint64> selected) {
        for (EmployeeTile* tile : tiles_) tile->setSelected(selected && *selected == tile->employee().id);
    }
    EmployeeTile* tile(qint64 id) const {
        for (EmployeeTile* tile : tiles_)
            if (tile->employee().id == id) return tile;
        return nullptr;
    }
    int current() const { return current_; }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QScrollArea::focusInEvent(event);
        if (current_ < 0 && !tiles_.empty()) current_ = 0;
        markCurrent();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QScrollArea::focusOutEvent(event);
        // current_ is kept when the focus leaves; only the ring goes, because markCurrent() asks
        // hasFocus(). Coming back by Tab resumes on the same row.
        markCurrent();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int count = static_cast<int>(tiles_.size());
        // The handled keys return without reaching the scroll area, which would otherwise scroll
        // by itself on the arrows. Movement stops at the ends and does not wrap: with 3 tiles and
        // row 2 marked, Down gives min(3, 2) = 2.
        switch (event->key()) {
            case Qt::Key_Down:
                if (count > 0) current_ = std::min(current_ + 1, count - 1);
                markCurrent();
                return;
            case Qt::Key_Up:
                if (count > 0) current_ = std::max(current_ - 1, 0);
                markCurrent();
                return;
            case Qt::Key_Home:
                if (count > 0) current_ = 0;
                markCurrent();
                return;
            case Qt::Key_End:
                if (count > 0) current_ = count - 1;
                markCurrent();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                tapCurrent();
                return;
            default:
                // Keys the scroll area has no use for, such as Escape, are ignored there and go on
                // to the parent widgets, which is how the page's own keyPressEvent() gets them.
                QScrollArea::keyPressEvent(event);
        }
    }

private:
    // Goes over all the tiles so that no more than one carries the ring; setCurrent() does nothing
    // on tiles that do not change. The marked tile is then scrolled into view with 8 pixels to
    // spare above and below.
    void markCurrent() {
        for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) tiles_[i]->setCurrent(hasFocus() && i == current_);
        if (current_ >= 0 && current_ < static_cast<int>(tiles_.size())) ensureWidgetVisible(tiles_[current_], 0, 8);
    }
    // Moves the mark first and then takes the same path as Enter, so mouse and keyboard cannot act
    // on different rows.
    void tapRow(int row) {
        current_ = row;
        markCurrent();
        tapCurrent();
    }
    void tapCurrent() {
        // Covers an empty list, where current_ is -1, and a key pressed before the first
        // showEmployees() has set the callback.
        if (current_ < 0 || current_ >= static_cast<int>(tiles_.size()) || !onTap_) return;
        // A copy: the tap may rebuild the list.
        const zt_core::UserDetail employee = tiles_[current_]->employee();
        // The callback is copied as well, since showEmployees() assigns onTap_ and would destroy
        // the function while it is still running.
        const auto tap = onTap_;
        tap(employee);
    }

    QVBoxLayout* column_ = nullptr;
    std::vector<EmployeeTile*> tiles_;
    std::function<void(const zt_core::UserDetail&)> onTap_;
    // Index into tiles_ of the marked row, or -1 for none. showEmployees() brings it back into
    // range after each rebuild.
    int current_ = -1;
};

EmployeesCatalogPage::EmployeesCatalogPage(EmployeesCubit* employees, EmployeeSelectionCubit* selection,
                                           EmployeePermissionCubit* permissions, QWidget* parent)
    : QWidget(parent), employees_(employees), selection_(selection), permissions_(permissions) {
    setObjectName(QStringLiteral("employeesCatalogPage"));
    // The page becomes the parent of all three holders and deletes them with itself, so they must
    // be heap objects without another owner.
    for (QObject* holder : {static_cast<QObject*>(employees_), static_cast<QObject*>(selection_),
                            static_cast<QObject*>(permissions_)})
        holder->setParent(this);
    const auto t = zt_widgets::textsOf(parent);

    // The app bar: back, "Employee", and the shield of "My Permissions".
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("employeesAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#employeesAppBar { background: white; }"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 12, 0);
    zt_widgets::ZtIconButton::Look back;
    back.size = 40;
    back.iconName = QStringLiteral("back_arrow");
    auto* backButton = new zt_widgets::ZtIconButton(back, [this] { zt_core::AppNavigator::pop(this); }, bar);
    backButton->setObjectName(QStringLiteral("employeesBack"));
    barRow->addWidget(backButton);
    auto* title = catalog_ui::text(t->employee(), 20, 600, QColor(catalog_ui::kDark), bar);
    title->setObjectName(QStringLiteral("employeesTitle"));
    barRow->addWidget(title);
    barRow->addStretch();
    myPermissions_ = new QToolButton(bar);
    myPermissions_->setObjectName(QStringLiteral("myPermissionsButton"));
    myPermissions_->setToolTip(QStringLiteral("My Permissions"));
    myPermissions_->setAccessibleName(QStringLiteral("My Permissions"));
    myPermissions_->setIcon(QIcon(QStringLiteral(":/assets/svg/verified_user.svg")));
    myPermissions_->setIconSize(QSize(24, 24));
    myPermissions_->setFixedSize(40, 40);
    myPermissions_->setFocusPolicy(Qt::StrongFocus);
    myPermissions_->setCursor(Qt::PointingHandCursor);
    myPermissions_->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                                 "QToolButton:hover { background: #F0F9FF; }"
                                                 "QToolButton:focus { border: 2px solid #2A6AB4; }"));
    connect(myPermissions_, &QToolButton::clicked, this, &EmployeesCatalogPage::openMyPermissions);
    barRow->addWidget(myPermissions_);

    // The list pane: the filter over the list's state.
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("employeesListPane"));
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    searchText_ = new zt_widgets::ObservableText(QString(), this);
    zt_widgets::SearchFieldOptions options;
    // The field and the page share this text object: the page does not watch the field itself but
    // the object's changed signal, connected further down.
    options.controller = searchText_;
    search_ = new zt_widgets::SearchField(std::move(options), left);
    search_->setObjectName(QStringLiteral("employeesSearch"));
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 12, 12, 12);
    searchRow->addWidget(search_);
    leftColumn->addLayout(searchRow);
    listArea_ = new QWidget(left);
    listArea_->setObjectName(QStringLiteral("employeesListArea"));
    listArea_->setAttribute(Qt::WA_StyledBackground);
    listArea_->setStyleSheet(QStringLiteral("QWidget#employeesListArea { background: white; }"));
    auto* areaColumn = new QVBoxLayout(listArea_);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    // The list is created once and stays in this layout for the life of the page. Spinners and
    // messages come and go beside it, see setListView().
    list_ = new EmployeeList(listArea_);
    areaColumn->addWidget(list_);
    leftColumn->addWidget(listArea_, 1);

    // The detail pane, shown from 1200 wide.
    detailBox_ = new QWidget;
    detailBox_->setObjectName(QStringLiteral("employeeDetailPane"));
    detailBox_->setAttribute(Qt::WA_StyledBackground);
    detailBox_->setStyleSheet(QStringLiteral("QWidget#employeeDetailPane { background: white; }"));
    auto* detailColumn = new QVBoxLayout(detailBox_);
    detailColumn->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(bar, left, detailBox_, 0.3, Qt::white, this);
    column->addWidget(scaffold_);
    // Makes Tab lead from the search field straight to the list.
    setTabOrder(search_->lineEdit(), list_);

    QPointer<EmployeesCatalogPage> self(this);
    connect(searchText_, &zt_widgets::ObservableText::changed, this, [self] {
        if (self) self->employees_->filterEmployees(self->searchText_->value().value_or(QString()));
    });
    // The tile is marked first, then the fetch is started, and the pane is drawn last from
    // whatever state the permissions holder has by then. If that state still belongs to the
    // employee chosen before, the id checks in renderDetail() keep it off the pane. With the
    // selection cleared, nothing is fetched and the pane goes blank.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (!self) return;
        const auto& chosen = self->selection_->state().selected;
        self->list_->select(chosen ? std::optional<qint64>(chosen->id) : std::nullopt);
        if (chosen)
            zt_logging::runGuarded(self->permissions_->fetchEmployeePermission(chosen->id), kEmployeesTag);
        self->renderDetail();
    });
    connect(employees_, &zt_core::StateNotifier::stateChanged, this, &EmployeesCatalogPage::renderList);
    connect(permissions_, &zt_core::StateNotifier::stateChanged, this, &EmployeesCatalogPage::renderDetail);
    // The signals report changes only, so both sides are drawn once by hand from the holders'
    // starting states. The fetch is queued behind this and starts after the constructor has
    // returned.
    renderList();
    renderDetail();
    QTimer::singleShot(0, this, [self] {
        if (self) zt_logging::runGuarded(self->employees_->fetchEmployees(), kEmployeesTag);
    });
}

// Makes a fresh set of holders for each page, so two pages share neither filter nor selection. The
// constructor takes ownership of them.
EmployeesCatalogPage* EmployeesCatalogPage::create(QWidget* parent) {
    return new EmployeesCatalogPage(new EmployeesCubit, new EmployeeSelectionCubit, new EmployeePermissionCubit, parent);
}

QCoro::Task<QVariant> EmployeesCatalogPage::navigate(QWidget* context) {
    auto opening = zt_core::AppNavigator::push(context, create());
    co_return co_await std::move(opening);
}

QWidget* EmployeesCatalogPage::list() const { return list_; }

EmployeeTile* EmployeesCatalogPage::tile(qint64 employeeId) const { return list_->tile(employeeId); }

void EmployeesCatalogPage::keyPressEvent(QKeyEvent* event) {
    if (catalog_ui::closeOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

void EmployeesCatalogPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from the pushed detail: the closed page took the keys with it, and
    // a keyboard user would be left with no focus at all. They go back to
    // where they were (the list on its row, the field, the shield).
    QWidget* back = focusBeforeDetail_;
    // Cleared at the first show after the detail, so that a later show of the page does not move
    // the focus again.
    focusBeforeDetail_.clear();
    QWidget* focused = QApplication::focusWidget();
    // The focus moves only when no visible widget has it, and only to a widget that still exists
    // and is not hidden within the page. A list that has meanwhile given way to an error text is
    // left alone.
    if (back && (!focused || !focused->isVisible()) && back->isVisibleTo(this)) back->setFocus(Qt::OtherFocusReason);
}

void EmployeesCatalogPage::setListView(QWidget* view) {
    if (listView_ == view) return;
    // Any view but the list is made for one use and deleted when replaced. The list must be spared
    // here, because list_ is used again for the next result.
    if (listView_ && listView_ != list_) {
        listView_->hide();
        listView_->deleteLater();
    }
    // The list has been in the layout since the constructor; only the one-off views need adding.
    if (view != list_) listArea_->layout()->addWidget(view);
    list_->setVisible(view == list_);
    view->show();
    listView_ = view;
}

void EmployeesCatalogPage::renderList() {
    const auto t = zt_widgets::textsOf(this);
    const auto& state = employees_->state();
    if (const auto* loaded = std::get_if<EmployeesLoaded>(&state)) {
        // An empty result is shown as a message in place of the list. The hidden list keeps its
        // former tiles until the next result with employees rebuilds them.
        if (loaded->employees.empty()) {
            QWidget* empty = zt_widgets::CommonStates::empty(t->no_matching_users(), listArea_);
            empty->setObjectName(QStringLiteral("employeesEmpty"));
            setListView(empty);
            return;
        }
        // The tiles are about to be rebuilt, so the selection has to be passed along or its
        // highlight would be lost with each filter change.
        const auto& chosen = selection_->state().selected;
        QPointer<EmployeesCatalogPage> self(this);
        list_->showEmployees(loaded->employees, chosen ? std::optional<qint64>(chosen->id) : std::nullopt,
                    [self](const zt_core::UserDetail& employee) {
                        if (self) self->onTap(employee);
                    });
        setListView(list_);
        return;
    }
    if (std::holds_alternative<EmployeesLoading>(state)) {
        QWidget* spinner = zt_widgets::CommonStates::loading(listArea_);
        spinner->setObjectName(QStringLiteral("employeesLoading"));
        setListView(spinner);
        return;
    }
    if (const auto* error = std::get_if<EmployeesError>(&state)) {
        setListView(catalog_ui::centred(t->error_message(error->message), QStringLiteral("employeesError"), listArea_));
        return;
    }
    // Reached in a state that is neither loaded, loading nor failed, such as before the first
    // fetch has begun.
    setListView(catalog_ui::centred(t->please_wait(), QStringLiteral("employeesWait"), listArea_));
}

// The window size is asked at each tap, so a resize takes effect with the next one. On a smaller
// window the selection holder is left untouched: the pushed page has a permissions holder of its
// own and fetches for itself.
void EmployeesCatalogPage::onTap(const zt_core::UserDetail& employee) {
    if (zt_core::ContextExt::isLarge(this)) {
        selection_->select(employee);
        return;
    }
    openDetail(employee);
}

// A detail pushed and still shown: a second tap or Enter in the same turn
// (before the page covers the list) pushes no second one. Once it is closed
// it is hidden at once, though deleted only later.
void EmployeesCatalogPage::openDetail(zt_core::UserDetail employee) {
    if (openedDetail_ && openedDetail_->isVisible()) return;
    auto* page = EmployeeDetailPage::create(std::move(employee));
    openedDetail_ = page;
    // The focus is noted before the push, because the new page takes it as it shows. If it is
    // nowhere inside this page, the list is remembered instead; showEvent() gives it back.
    QWidget* focused = QApplication::focusWidget();
    focusBeforeDetail_ = focused && isAncestorOf(focused) ? focused : list_;
    zt_logging::runGuarded(pushDetail(this, page), kEmployeesTag);
}

void EmployeesCatalogPage::setDetailView(QWidget* view) {
    // As in setListView(), showing the current view again must do nothing, or it would be deleted
    // while in use. Here no view is spared: every replaced one is deleted, a detail body included.
    if (detailView_ == view) return;
    if (detailView_) {
        detailView_->hide();
        detailView_->deleteLater();
    }
    detailBox_->layout()->addWidget(view);
    view->show();
    detailView_ = view;
}

void EmployeesCatalogPage::renderDetail() {
    const auto& chosen = selection_->state().selected;
    if (!chosen) {
        auto* none = new QWidget(detailBox_);
        none->setObjectName(QStringLiteral("employeeDetailNone"));
        // bodyFor_ names the employee that body_ was built for and is cleared whenever the pane
        // shows something else.
        bodyFor_.reset();
        setDetailView(none);
        return;
    }
    const auto& state = permissions_->state();
    // Only an answer asked for the employee chosen now is shown.
    if (const auto* loaded = std::get_if<EmployeePermissionLoaded>(&state); loaded && loaded->employeeId == chosen->id) {
        // The body is reused only while it is still the pane's view and the whole employee is
        // equal, not just the id: the same id with a changed phone number gets a new body, because
        // setPermissions() leaves the basic information as it was. Reuse keeps the open tab and
        // the filter text.
        if (body_ && detailView_ == body_ && bodyFor_ == chosen->id && body_->employee() == *chosen) {
            body_->setPermissions(loaded->permissions, loaded->activePermissionIds);
            return;
        }
        // A new selection starts on the basic information.
        auto* tab = new EmployeeTabSelector(0);
        auto* body = new EmployeeDetailBody(*chosen, loaded->permissions, loaded->activePermissionIds, tab, detailBox_);
        // The selector has to exist before the body, whose constructor takes it, so it gets its
        // parent afterwards. From then on the two are deleted together, and the tab is not carried
        // over to the next employee.
        tab->setParent(body);
        body_ = body;
        bodyTab_ = tab;
        bodyFor_ = chosen->id;
        setDetailView(body);
        return;
    }
    bodyFor_.reset();
    // The error and loading states are matched by id too. With employee 7 chosen, a failure that
    // belongs to employee 5 is passed over and not shown as if it were 7's.
    if (const auto* error = std::get_if<EmployeePermissionError>(&state); error && error->employeeId == chosen->id) {
        setDetailView(catalog_ui::centred(error->message, QStringLiteral("employeeDetailError"), detailBox_));
        return;
    }
    if (const auto* loading = std::get_if<EmployeePermissionLoading>(&state); loading && loading->employeeId == chosen->id) {
        QWidget* spinner = zt_widgets::CommonStates::loading(detailBox_);
        spinner->setObjectName(QStringLiteral("employeeDetailLoading"));
        setDetailView(spinner);
        return;
    }
    // Reached although someone is chosen, when the permissions state is not about that employee:
    // with 7 chosen and the state still loaded for 5, this text stands until a state for 7
    // arrives.
    setDetailView(catalog_ui::centred(QStringLiteral("No User Selected"), QStringLiteral("employeeDetailNoUser"), detailBox_));
}

void EmployeesCatalogPage::openMyPermissions() {
    auto& session = zt_auth::SessionManager::instance();
    const QString idText = session.userId().value_or(QString());
    // The session keeps the id as text. A missing or empty id is not parsed at all, and text that
    // yields no number ends the same way, with the snack bar and no page.
    const std::optional<qint64> id = idText.isEmpty() ? std::nullopt : zt_core::parseIntegerText(idText.toStdString());
    if (!id) {
        zt_core::showSnackBar(this, QStringLiteral("No logged-in user found."));
        return;
    }
    // Only the id and the names are filled in from the session; the other fields keep their
    // defaults. The id is enough for the page to fetch the permissions.
    zt_core::UserDetail me;
    me.id = *id;
    me.userName = session.userName().value_or(QString());
    me.firstName = me.userName;
    // This goes past onTap(), so even on a large window the user's own permissions open as a page
    // and the selection in the list stays as it is.
    openDetail(std::move(me));
}

EmployeeDetailBody* EmployeesCatalogPage::detailBody() const { return body_; }

}  // namespace rodi

#include "moc_employees_catalog_page.cpp"
