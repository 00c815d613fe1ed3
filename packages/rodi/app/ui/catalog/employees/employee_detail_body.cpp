/*
 * Shows one employee's basic information and permissions, as two tabs on a large window and as two
 * folding cards on a smaller one. The body owns the search text, the folding flags and the
 * permission lists, while the widgets around them are thrown away and rebuilt when the window
 * changes between the two layouts. Typing or new permissions refilter the full list and redraw the
 * rows. A tab change goes through the caller's selector, whose signal then switches the panes.
 */
#include "rodi/app/ui/catalog/employees/employee_detail_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/domain/catalog/employee_permission_cubit.h"
#include "rodi/domain/catalog/employee_texts.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QColor kValueColour(0x45, 0x45, 0x6C);
// The minus marks an open card and the plus a closed one.
const QString kOpenMark = QStringLiteral("assets/svg/minus_cirlce.svg");
const QString kClosedMark = QStringLiteral("assets/svg/add_circle.svg");

// A scroller that shows what stands behind it: its viewport is see-through
// (the style's own grey would show otherwise) and its content painted in
// `background`, or not at all when none is given.
QScrollArea* plainScroller(QWidget* content, QWidget* parent, const QString& background = QString()) {
    // The scroller takes ownership of the content, so callers may pass a widget that has no parent
    // yet.
    auto* scroller = new QScrollArea(parent);
    scroller->setObjectName(QStringLiteral("employeeDetailScroller"));
    // The content follows the viewport's width, so long texts wrap; with the horizontal bar off,
    // anything wider could not be reached.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setObjectName(QStringLiteral("employeeDetailViewport"));
    scroller->setStyleSheet(QStringLiteral("QScrollArea#employeeDetailScroller, QWidget#employeeDetailViewport"
                                           " { background: transparent; border: none; }"));
    // The style below selects by object name, which keeps the background off the child widgets. A
    // name already given is kept, as with "permissionRows"; the unnamed box of cards gets this
    // one.
    if (content->objectName().isEmpty()) content->setObjectName(QStringLiteral("employeeDetailScrolled"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; }")
                               .arg(content->objectName(), background.isEmpty() ? QStringLiteral("transparent") : background));
    scroller->setWidget(content);
    return scroller;
}

// Both styles share the same measures, 24 of height plus 16 of padding and 2 of border, so a chip
// stays 42 high when the tab changes and only its colours differ.
void styleTabChip(QPushButton* chip, bool current) {
    chip->setStyleSheet(current ? QStringLiteral("QPushButton { background: #F68E1E; color: white; border: 1px solid #F68E1E;"
                                                 " border-radius: 20px; min-height: 24px; padding: 8px 20px; font-size: 14px;"
                                                 " font-weight: 600; }"
                                                 "QPushButton:focus { border: 2px solid #161747; }")
                                : QStringLiteral("QPushButton { background: transparent; color: #9CA3AF; border: 1px solid #E5E7EB;"
                                                 " border-radius: 20px; min-height: 24px; padding: 8px 20px; font-size: 14px;"
                                                 " font-weight: 600; }"
                                                 "QPushButton:focus { border: 2px solid #2A6AB4; }"));
}

// "Enabled" in dark green on light green, "Disabled" in grey on light grey.
QLabel* permissionStatusChip(bool enabled, QWidget* parent) {
    auto* chip = new QLabel(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"), parent);
    // EmployeeDetailBody::statusShown finds the chip by this name and returns its text.
    chip->setObjectName(QStringLiteral("permissionStatus"));
    chip->setTextFormat(Qt::PlainText);
    chip->setStyleSheet(enabled ? QStringLiteral("QLabel { color: #2E7D32; background: #E8F5E9; border-radius: 12px;"
                                                 " padding: 4px 10px; min-height: 18px; font-size: 12px; font-weight: 700; }")
                                : QStringLiteral("QLabel { color: #45456C; background: #EEEEEE; border-radius: 12px;"
                                                 " padding: 4px 10px; min-height: 18px; font-size: 12px; font-weight: 700; }"));
    return chip;
}

}  // namespace

// ---- the folding card ----

EmployeeFoldingCard::EmployeeFoldingCard(const QString& title, const QString& objectName, QWidget* body,
                                         zt_widgets::ObservableFlag* expanded, QWidget* parent)
    : QWidget(parent), body_(body), expanded_(expanded) {
    // The name also serves as the style selector and as the stem of the header's and title's
    // names, so it has to be a valid style sheet identifier.
    setObjectName(objectName);
    // A QWidget subclass does not paint a style sheet background by itself; without this the white
    // card would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 8px; }").arg(objectName));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new QPushButton(this);
    header_->setObjectName(objectName + QStringLiteral("Header"));
    header_->setFocusPolicy(Qt::StrongFocus);
    header_->setCursor(Qt::PointingHandCursor);
    // A push button sizes itself by its own text and icon, not by a layout placed inside it. The
    // minimum makes the room: the 24 mark with margins of 8 above and below needs 40, which fits
    // in 52.
    header_->setMinimumHeight(52);
    header_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid transparent;"
                                          " border-radius: 8px; text-align: left; }"
                                          "QPushButton:focus { border: 2px solid #2A6AB4; }"));
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(16, 8, 16, 8);
    auto* label = catalog_ui::text(title, 16, 600, zt_widgets::themePrimary(), header_);
    label->setObjectName(objectName + QStringLiteral("Title"));
    // The title and marks lie on top of the button; letting the mouse through makes the whole
    // header one click target.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    row->addStretch();
    // Both marks are made once and follow() shows one of them, so folding never has to load an
    // icon again.
    openMark_ = zt_widgets::widgetIconAt(kOpenMark, 24, std::nullopt, header_);
    closedMark_ = zt_widgets::widgetIconAt(kClosedMark, 24, std::nullopt, header_);
    for (QWidget* mark : {openMark_, closedMark_}) {
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(mark);
    }
    column->addWidget(header_);
    // The body may arrive without a parent; from here on the card owns it. Its visibility is
    // settled by follow() at the end.
    body_->setParent(this);
    column->addWidget(body_);
    // A click or Space on the focused header (a push button's own keys).
    connect(header_, &QPushButton::clicked, this, [this] { expanded_->setValue(!expanded_->value()); });
    connect(expanded_, &zt_widgets::ObservableFlag::changed, this, &EmployeeFoldingCard::follow);
    // The flag may already hold either value and sends no signal for it, so the first look is set
    // by hand.
    follow();
}

// Read from the flag, as follow() does, so it names the mark that belongs to the current state.
QString EmployeeFoldingCard::markPath() const { return expanded_->value() ? kOpenMark : kClosedMark; }

// Brings the body and both marks in line with the flag. A hidden body takes no room in the layout,
// so a closed card shrinks to its header.
void EmployeeFoldingCard::follow() {
    const bool open = expanded_->value();
    body_->setVisible(open);
    openMark_->setVisible(open);
    closedMark_->setVisible(!open);
}

// ---- the body ----

EmployeeDetailBody::EmployeeDetailBody(zt_core::UserDetail employee, std::vector<zt_core::Permission> permissions,
                                       std::set<qint64> activePermissionIds, EmployeeTabSelector* tab, QWidget* parent)
    : QWidget(parent),
      employee_(std::move(employee)),
      permissions_(std::move(permissions)),
      activeIds_(std::move(activePermissionIds)),
      filteredPermissions_(permissions_),
      tab_(tab) {
    setObjectName(QStringLiteral("employeeDetailBody"));
    // The text and the two flags are children of the body and not of the content, which is why a
    // search and the open cards survive a change of layout. At first the basic information is open
    // and the permissions are closed.
    searchController_ = new zt_widgets::ObservableText(QString(), this);
    basicExpanded_ = new zt_widgets::ObservableFlag(true, this);
    permissionsExpanded_ = new zt_widgets::ObservableFlag(false, this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("employeeDetailHead"));
    head->setAttribute(Qt::WA_StyledBackground);
    head->setStyleSheet(QStringLiteral("QWidget#employeeDetailHead { background: white; }"));
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(16, 16, 16, 16);
    headColumn->setSpacing(8);
    heading_ = catalog_ui::text(employee_.userName, 20, 600, QColor(catalog_ui::kDark), head);
    heading_->setObjectName(QStringLiteral("employeeDetailHeading"));
    headColumn->addWidget(heading_);
    auto* divider = new QWidget(head);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: #F2F9FA;"));
    headColumn->addWidget(divider);
    column_->addWidget(head);
    connect(searchController_, &zt_widgets::ObservableText::changed, this, &EmployeeDetailBody::applyFilter);
    // The link is kept for the destructor. Without a selector the basic information is shown.
    if (tab_) tabLink_ = connect(tab_, &EmployeeTabSelector::changed, this, &EmployeeDetailBody::showTab);
    // Comes last, since building uses the column, the search text and the flags made above. The
    // size may not be final yet; resizeEvent corrects the choice of layout later.
    buildContent();
}

EmployeeDetailBody::~EmployeeDetailBody() {
    // The selector is the caller's and may outlive this body.
    disconnect(tabLink_);
}

void EmployeeDetailBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window crossed 1200: the other layout, with the same text and flags.
    if (zt_core::ContextExt::isLarge(this) != tabs_) buildContent();
}

// Builds the content for the current window size, replacing the other layout's content if there is
// one. Calling it again at the same layout does nothing.
void EmployeeDetailBody::buildContent() {
    const bool tabs = zt_core::ContextExt::isLarge(this);
    // Before the first build tabs_ describes no content yet, so built_ lets that call through
    // whatever the window's size.
    if (built_ && tabs == tabs_) return;
    built_ = true;
    tabs_ = tabs;
    // The old content is hidden at once so that the two never show together, and deleted only when
    // control is back in the event loop, as this can run inside a resize event.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    // These point into the content being dropped, and the new layout sets only its own half of
    // them. The null chip is also what showTab tests.
    basicChip_ = permissionsChip_ = nullptr;
    basicCard_ = permissionsCard_ = nullptr;
    basicPane_ = permissionsPane_ = nullptr;
    const auto t = zt_widgets::textsOf(this);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("employeeDetailContent"));
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(16, 12, 16, 12);
    inner->setSpacing(12);
    if (tabs_) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(12);
        basicChip_ = new QPushButton(t->basicInfo(), content);
        basicChip_->setObjectName(QStringLiteral("basicInfoChip"));
        permissionsChip_ = new QPushButton(t->permissions(), content);
        permissionsChip_->setObjectName(QStringLiteral("permissionsChip"));
        for (QPushButton* chip : {basicChip_, permissionsChip_}) {
            chip->setCursor(Qt::PointingHandCursor);
            chip->setFocusPolicy(Qt::StrongFocus);
            chips->addWidget(chip);
        }
        chips->addStretch();
        inner->addLayout(chips);
        // The selector belongs to the caller, so the handlers hold a guarded pointer: a click
        // after it is gone does nothing.
        QPointer<EmployeeTabSelector> tab = tab_;
        // A chip sets only the selector's value, 0 or 1. The panes and chip colours follow when
        // the selector's signal reaches showTab, so a tab chosen from outside takes the same path.
        connect(basicChip_, &QPushButton::clicked, this, [tab] {
            if (tab) tab->setValue(0);
        });
        connect(permissionsChip_, &QPushButton::clicked, this, [tab] {
            if (tab) tab->setValue(1);
        });
        basicPane_ = plainScroller(buildBasicInfo(nullptr), content, QStringLiteral("white"));
        // In tabs the permission rows scroll on their own, which keeps the search field in place
        // above them.
        permissionsPane_ = buildPermissionDetail(content, true);
        inner->addWidget(basicPane_, 1);
        inner->addWidget(permissionsPane_, 1);
        // Applies the selector's present value to the new panes, since no signal will come for it;
        // chips and panes must all exist by now.
        showTab();
    } else {
        // Here one scroller holds both cards, so the permission detail is built without a scroller
        // of its own.
        auto* cards = new QWidget;
        auto* cardColumn = new QVBoxLayout(cards);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->setSpacing(8);
        basicCard_ = new EmployeeFoldingCard(t->basicInfo(), QStringLiteral("basicInfoFold"), buildBasicInfo(nullptr),
                                             basicExpanded_, cards);
        permissionsCard_ = new EmployeeFoldingCard(t->permissions(), QStringLiteral("permissionsFold"),
                                                   buildPermissionDetail(nullptr, false), permissionsExpanded_, cards);
        cardColumn->addWidget(basicCard_);
        cardColumn->addWidget(permissionsCard_);
        // Takes up the spare height, so short or closed cards stay at the top instead of spreading
        // out.
        cardColumn->addStretch(1);
        inner->addWidget(plainScroller(cards, content), 1);
    }
    column_->addWidget(content, 1);
    content_ = content;
}

void EmployeeDetailBody::showTab() {
    // In the card layout there is nothing to switch. The value stays in the selector: if it
    // becomes 1 meanwhile, the permissions pane is in front once the tabs are built.
    if (!tabs_ || !basicChip_) return;
    const int value = tab_ ? tab_->value() : 0;
    const bool permissions = value == 1;  // a negative tab (or any other) shows the basic information
    styleTabChip(basicChip_, !permissions);
    styleTabChip(permissionsChip_, permissions);
    basicPane_->setVisible(!permissions);
    permissionsPane_->setVisible(permissions);
}

QWidget* EmployeeDetailBody::buildBasicInfo(QWidget* parent) {
    const auto t = zt_widgets::textsOf(this);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("basicInfoBox"));
    auto* flow = new zt_widgets::FlowLayout(box, 0);
    flow->setContentsMargins(10, 10, 10, 10);
    const bool mobile = zt_core::ContextExt::isMobile(this);
    const std::pair<QString, QString> items[] = {
        {t->name(), employee_texts::fullName(employee_)},
        {t->phone(), employee_texts::valueOrDash(employee_.phone)},
        {t->gender(), employee_texts::valueOrDash(employee_.gender)},
        {t->email(), employee_texts::valueOrDash(employee_.email)},
        {t->dob(), employee_texts::valueOrDash(employee_.dob)},
    };
    // On mobile an item takes the screen's width less 64, but at least 200: a width of 400 gives
    // 336, and 240 would give 176, so 200 is used. Elsewhere items are 300 wide and the flow
    // layout places as many in a line as fit.
    const int itemWidth = mobile ? std::max(200, zt_core::ContextExt::screenWidth(this) - 64) : 300;
    for (const auto& [label, value] : items) {
        auto* item = new QWidget(box);
        item->setObjectName(QStringLiteral("basicInfoItem"));
        item->setFixedWidth(itemWidth);
        auto* itemColumn = new QVBoxLayout(item);
        itemColumn->setContentsMargins(0, 6, 12, 6);
        itemColumn->setSpacing(2);
        auto* name = catalog_ui::text(label, 14, 600, QColor(catalog_ui::kDark), item);
        name->setObjectName(QStringLiteral("basicInfoLabel"));
        itemColumn->addWidget(name);
        auto* shown = catalog_ui::text(value, 14, 400, kValueColour, item);
        // basicValue looks the label up by this name, which contains the translated label and so
        // changes with the language.
        shown->setObjectName(QStringLiteral("basicInfoValue_") + label);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        shown->setWordWrap(true);
        itemColumn->addWidget(shown);
        flow->addWidget(item);
    }
    return box;
}

// Builds the search field and an empty rows box, then fills it. The search_, rows_ and rowsColumn_
// pointers move to the newest build, so later redraws go to the content on show.
QWidget* EmployeeDetailBody::buildPermissionDetail(QWidget* parent, bool scrolls) {
    auto* detail = new QWidget(parent);
    detail->setObjectName(QStringLiteral("permissionDetail"));
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    zt_widgets::SearchFieldOptions options;
    // The field works on the body's text, so a field made for the other layout takes over what was
    // typed before.
    options.controller = searchController_;
    search_ = new zt_widgets::SearchField(std::move(options), detail);
    search_->setObjectName(QStringLiteral("permissionSearch"));
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 18, 12, 0);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);
    // Made without a parent because its owner depends on the layout: the scroller takes it in one
    // case, the detail widget in the other.
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("permissionRows"));
    rowsColumn_ = new QVBoxLayout(rows_);
    rowsColumn_->setContentsMargins(12, 12, 12, 12);
    rowsColumn_->setSpacing(0);
    if (scrolls) {
        column->addWidget(plainScroller(rows_, detail, QStringLiteral("white")), 1);
    } else {
        rows_->setParent(detail);
        column->addWidget(rows_);
    }
    // Uses the list as already filtered; a rebuild changes no text, so no signal would fill the
    // new rows.
    renderPermissions();
    return detail;
}

std::vector<zt_core::Permission> EmployeeDetailBody::filtered(const std::vector<zt_core::Permission>& permissions,
                                                               const QString& text) {
    // Spaces around the text and its case are dropped, so "  Edit " is searched as "edit". A text
    // of spaces alone counts as no search and gives back the whole list.
    const QString wanted = text.trimmed().toLower();
    if (wanted.isEmpty()) return permissions;
    return EmployeePermissionCubit::matching(permissions, wanted);
}

void EmployeeDetailBody::applyFilter() {
    // Starts from the full list each time, never from the last result, so deleting a letter brings
    // rows back. A missing text counts as empty.
    filteredPermissions_ = filtered(permissions_, searchController_->value().value_or(QString()));
    renderPermissions();
}

// Replaces both the permissions and the active ids while keeping the typed search. Both have to be
// stored before applyFilter, because the redraw reads the ids for the status chips.
void EmployeeDetailBody::setPermissions(std::vector<zt_core::Permission> permissions, std::set<qint64> activePermissionIds) {
    permissions_ = std::move(permissions);
    activeIds_ = std::move(activePermissionIds);
    applyFilter();
}

// Clears the rows and makes them again from filteredPermissions_ and activeIds_. A change to
// either shows only after this has run.
void EmployeeDetailBody::renderPermissions() {
    if (!rowsColumn_) return;
    // takeAt hands over the layout item but not its widget, so each is deleted separately;
    // stretches have no widget. The loop ends when the layout is empty and takeAt returns null.
    while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Covers both an employee list with no permissions at all and a search that matches none.
    if (filteredPermissions_.empty()) {
        auto* none = catalog_ui::text(QStringLiteral("No permissions found"), 14, 500, QColor(catalog_ui::kDark), rows_);
        none->setObjectName(QStringLiteral("noPermissionsFound"));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(80);
        rowsColumn_->addWidget(none);
        rowsColumn_->addStretch(1);
        return;
    }
    for (std::size_t i = 0; i < filteredPermissions_.size(); ++i) {
        const zt_core::Permission& permission = filteredPermissions_[i];
        // The line goes before each row but the first, so 3 rows have 2 lines between them and
        // none at the ends.
        if (i > 0) rowsColumn_->addWidget(new zt_widgets::HorizontalDottedLine(-1, 6, 6, QColor(0x9E, 0x9E, 0x9E), rows_));
        auto* row = new QWidget(rows_);
        // The id makes the row findable: permission 42 becomes "permissionRow_42", the name
        // statusShown asks for.
        row->setObjectName(QStringLiteral("permissionRow_%1").arg(permission.permissionID));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 10, 4, 10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = catalog_ui::text(permission.displayName.value_or(QString()), 14, 700, QColor(catalog_ui::kDark), row);
        title->setObjectName(QStringLiteral("permissionRowTitle"));
        title->setWordWrap(true);
        texts->addWidget(title);
        const QString about = permission.permissionDescription.value_or(QString());
        // A missing or empty description gets no label, so it leaves no blank line under the
        // title.
        if (!about.isEmpty()) {
            auto* description = catalog_ui::text(about, 13, 400, QColor(catalog_ui::kDark), row);
            description->setObjectName(QStringLiteral("permissionRowDescription"));
            description->setWordWrap(true);
            texts->addWidget(description);
        }
        line->addLayout(texts, 1);
        // The texts take all the spare width, which keeps the chip at its own size on the right,
        // centred against a title or description of several lines.
        line->addWidget(permissionStatusChip(EmployeePermissionCubit::isEnabled(permission, activeIds_), row), 0,
                        Qt::AlignVCenter);
        rowsColumn_->addWidget(row);
    }
    rowsColumn_->addStretch(1);
}

// The flags answer in both layouts, but only the cards obey them; in tabs they just keep their
// values for the next card layout.
bool EmployeeDetailBody::basicInfoExpanded() const { return basicExpanded_->value(); }
bool EmployeeDetailBody::permissionsExpanded() const { return permissionsExpanded_->value(); }

// Reads the filtered list and not the labels, in the order of the rows; a permission without a
// display name gives an empty string.
QStringList EmployeeDetailBody::shownPermissionNames() const {
    QStringList names;
    for (const zt_core::Permission& permission : filteredPermissions_) names << permission.displayName.value_or(QString());
    return names;
}

QString EmployeeDetailBody::statusShown(qint64 permissionId) const {
    if (!rows_) return QString();
    QWidget* row = rows_->findChild<QWidget*>(QStringLiteral("permissionRow_%1").arg(permissionId));
    // isHidden asks about the row itself and not its ancestors, so a row in a closed card or on
    // the tab behind can still answer.
    if (!row || row->isHidden()) return QString();
    auto* chip = row->findChild<QLabel*>(QStringLiteral("permissionStatus"));
    return chip ? chip->text() : QString();
}

QString EmployeeDetailBody::basicValue(const QString& label) const {
    if (!content_) return QString();
    // Searches only the current content, so an old layout still waiting to be deleted cannot
    // answer. The label must be the translated text as shown; an unknown one gives an empty
    // string.
    auto* value = content_->findChild<QLabel*>(QStringLiteral("basicInfoValue_") + label);
    return value ? value->text() : QString();
}

}  // namespace rodi

#include "moc_employee_detail_body.cpp"
