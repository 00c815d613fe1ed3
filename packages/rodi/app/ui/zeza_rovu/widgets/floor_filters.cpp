/*
 * Builds the filter bar and the floor and room picker, which both mirror the screen's state
 * holders. A tap runs a callback or calls a holder, the holder signals stateChanged, and a render
 * method redraws from its state, so highlights follow the state and not the tap. The bar gets its
 * floors once, at construction, and its rooms from the rooms holder. The picker starts one
 * coroutine per floor to read the rooms, and a generation counter drops answers that belong to an
 * earlier render. The holders are raw pointers and must outlive both widgets.
 */
#include "rodi/app/ui/zeza_rovu/widgets/floor_filters.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_filters.h"
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

using zt_core::TableStatus;

const char* const kFloorFiltersTag = "TablesPage";
const QString kOrange = QStringLiteral("#F68E1E");

// The scroll area takes ownership of content, so callers create the strip without a parent. With
// the vertical bar switched off, the chips have to fit in the fixed 44 pixels.
QScrollArea* sidewaysScroller(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(44);
    scroll->setObjectName(QStringLiteral("filterScroller"));
    scroll->setStyleSheet(QStringLiteral("#filterScroller, #filterScroller > QWidget > QWidget { background: transparent; }"));
    return scroll;
}

// A selected chip uses the status colour for border, text and a 12 percent tint; an unselected one
// gets alpha 0, a transparent fill. The fill needs HexArgb because plain name() drops the alpha
// and would give the solid colour.
QString statusChipStyle(const QColor& colour, bool selected) {
    QColor tint = colour;
    tint.setAlphaF(selected ? 0.12 : 0.0);
    return QStringLiteral(
               "QPushButton { border-radius: 16px; padding: 6px 14px; font-size: 13px; border: 1px solid %1;"
               " background: %2; color: %3; }")
        .arg(selected ? colour.name() : QStringLiteral("#E3E6EE"), tint.name(QColor::HexArgb),
             selected ? colour.name() : QStringLiteral("#161747"));
}

}  // namespace

// ---- the filter bar ----

FilterTopBar::FilterTopBar(std::vector<FloorsData> floors, FloorFilterHolders holders, Callbacks callbacks, bool large,
                           QWidget* parent)
    : QWidget(parent), floors_(std::move(floors)), holders_(holders), callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("filterTopBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#filterTopBar { border-bottom: 1px solid #E3E6EE; }"));

    floorBox_ = new QComboBox(this);
    floorBox_->setObjectName(QStringLiteral("floorDropdown"));
    floorBox_->addItem(QStringLiteral("All Tables"));
    // Item i + 1 is floors_[i]. chooseFloorAt() and renderFloor() both count on that offset, so
    // the box must not be sorted or get more items ahead of the floors.
    for (const FloorsData& floor : floors_) floorBox_->addItem(zt_core::toNormalCase(floor.floorName), floor.floorId);
    floorBox_->setMinimumWidth(160);
    floorBox_->setMaximumWidth(220);
    // activated fires on the user's choice, not on setCurrentIndex(), so renderFloor() can move
    // the box without running the callbacks again.
    connect(floorBox_, qOverload<int>(&QComboBox::activated), this, [this](int index) { chooseFloorAt(index); });

    roomStrip_ = new QWidget;
    roomRow_ = new QHBoxLayout(roomStrip_);
    roomRow_->setContentsMargins(0, 0, 0, 0);
    roomRow_->setSpacing(8);
    roomScroll_ = sidewaysScroller(roomStrip_, this);

    auto* statusStrip = new QWidget;
    auto* statusRow = new QHBoxLayout(statusStrip);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(8);
    allOrders_ = new QPushButton(QStringLiteral("All Orders"), statusStrip);
    allOrders_->setObjectName(QStringLiteral("allOrdersChip"));
    connect(allOrders_, &QPushButton::clicked, this, [this] { holders_.statusFilter->remove(); });
    statusRow->addWidget(allOrders_);
    // These chips are made once and kept with their status in statusChips_; later changes only
    // restyle them.
    for (TableStatus status : tableStatusOrder()) {
        auto* chip = new QPushButton(zt_core::tableStatusLabel(status), statusStrip);
        chip->setObjectName(QStringLiteral("statusFilterChip_") + zt_core::enumValueName(status));
        connect(chip, &QPushButton::clicked, this, [this, status] { holders_.statusFilter->select(status); });
        statusRow->addWidget(chip);
        statusChips_.emplace_back(status, chip);
    }
    statusRow->addStretch();
    auto* statusScroll = sidewaysScroller(statusStrip, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    first->addWidget(floorBox_, 0, Qt::AlignLeft);
    first->addWidget(roomScroll_, 1);
    column->addLayout(first);
    // The flag is read here and not stored, so a later resize doesn't move the status strip; the
    // other layout needs a new bar.
    if (large) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedHeight(24);
        divider->setStyleSheet(QStringLiteral("color: #E3E6EE;"));
        first->addWidget(divider);
        first->addWidget(statusScroll, 1);
    } else {
        // Medium windows: the status chips form the second group, below.
        column->addWidget(statusScroll);
    }

    // Rooms and room selection share renderRooms() because either one changes what the chips show.
    // The direct calls at the end draw the state the holders already have, for which no signal is
    // due.
    connect(holders_.floorSelection, &zt_core::StateNotifier::stateChanged, this, [this] { renderFloor(); });
    connect(holders_.rooms, &zt_core::StateNotifier::stateChanged, this, [this] { renderRooms(); });
    connect(holders_.roomSelection, &zt_core::StateNotifier::stateChanged, this, [this] { renderRooms(); });
    connect(holders_.statusFilter, &zt_core::StateNotifier::stateChanged, this, [this] { renderStatus(); });
    renderFloor();
    renderRooms();
    renderStatus();
}

// Reads the chips from the layout, so the result matches the last renderRooms() and goes stale at
// the next. The trailing stretch has no widget, fails the cast and is skipped.
std::vector<CategoryFilterChip*> FilterTopBar::roomChips() const {
    std::vector<CategoryFilterChip*> out;
    for (int i = 0; i < roomRow_->count(); ++i) {
        if (auto* chip = qobject_cast<CategoryFilterChip*>(roomRow_->itemAt(i)->widget())) out.push_back(chip);
    }
    return out;
}

QPushButton* FilterTopBar::statusChip(TableStatus status) const {
    for (const auto& [s, chip] : statusChips_) {
        if (s == status) return chip;
    }
    return nullptr;
}

// The callback runs before the holders change, so if it reads the selection it still finds the
// earlier one. A negative index, Qt's value for no item, counts as All Tables. With two floors,
// index 2 picks floors_[1] and index 3 is ignored.
void FilterTopBar::chooseFloorAt(int index) {
    if (index <= 0) {
        if (callbacks_.onAllTables) callbacks_.onAllTables();
        holders_.floorSelection->remove();
        holders_.roomSelection->remove();
        return;
    }
    if (index > static_cast<int>(floors_.size())) return;
    const qint64 floorId = floors_[index - 1].floorId;
    if (callbacks_.onFloor) callbacks_.onFloor(floorId);
    holders_.floorSelection->select(floorId);
}

// select() can lead to renderRooms(), which removes the very chip whose tap led here; roomId is a
// copy and stays valid.
void FilterTopBar::chooseRoom(qint64 roomId) {
    if (callbacks_.onRoom) callbacks_.onRoom(roomId);
    holders_.roomSelection->select(roomId);
}

// Falls back to index 0, All Tables, when nothing is selected or the chosen id isn't in floors_. A
// match at floors_[2] gives index 3.
void FilterTopBar::renderFloor() {
    const auto& chosen = holders_.floorSelection->state().selected;
    int index = 0;
    if (chosen) {
        for (std::size_t i = 0; i < floors_.size(); ++i) {
            if (floors_[i].floorId == *chosen) index = static_cast<int>(i) + 1;
        }
    }
    floorBox_->setCurrentIndex(index);
}

void FilterTopBar::renderRooms() {
    // takeAt() hands over the layout item, and deleting that item leaves its widget alive, so the
    // two are disposed of separately. An empty layout returns null and ends the loop.
    while (QLayoutItem* item = roomRow_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // A chip's own tap may be what re-renders: it goes later.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    const auto* rooms = std::get_if<RoomsSuccess>(&holders_.rooms->state());
    // Any state other than RoomsSuccess, like an empty room list, hides the whole scroller and not
    // just its chips.
    if (!rooms || rooms->rooms.empty()) {
        roomScroll_->setVisible(false);
        return;
    }
    roomScroll_->setVisible(true);
    const auto& chosen = holders_.roomSelection->state().selected;
    for (const RoomsData& room : rooms->rooms) {
        const qint64 id = room.roomId;
        auto* chip = new CategoryFilterChip(room.roomName, chosen && *chosen == id, [this, id] { chooseRoom(id); });
        chip->setObjectName(QStringLiteral("roomChip_%1").arg(id));
        roomRow_->addWidget(chip);
    }
    roomRow_->addStretch();
}

// With no status selected, All Orders is filled and the status chips are plain, because an empty
// optional equals no status.
void FilterTopBar::renderStatus() {
    const auto& chosen = holders_.statusFilter->state().selected;
    allOrders_->setStyleSheet(
        chosen ? QStringLiteral("QPushButton { border-radius: 16px; padding: 6px 14px; font-size: 13px;"
                                " border: 1px solid #E3E6EE; background: transparent; color: #161747; }")
               : QStringLiteral("QPushButton { border-radius: 16px; padding: 6px 14px; font-size: 13px;"
                                " border: 1px solid #161747; background: #161747; color: white; }"));
    for (const auto& [status, chip] : statusChips_) {
        chip->setIcon(QIcon());
        chip->setStyleSheet(statusChipStyle(tableStatusColor(status), chosen == status));
    }
}

// ---- the floor and room picker ----

QCoro::Task<void> SelectFloorRoomBottomSheet::show(QWidget* context, FloorFilterHolders holders) {
    auto* sheet = new SelectFloorRoomBottomSheet(holders);
    QWidget* window = context ? context->window() : nullptr;
    const int windowWidth = window ? window->width() : 400;
    const int windowHeight = window ? window->height() : 800;
    // Seven tenths of the window in whole pixels: the fallback height of 800 gives 560. The height
    // is fixed, so a long list scrolls inside the sheet.
    sheet->setFixedHeight(windowHeight * 7 / 10);
    const int width = zt_core::ContextExt::isMobileWidth(windowWidth) ? windowWidth : 480;
    co_await zt_core::AppNavigator::showDialog(context, sheet, true, width);
}

SelectFloorRoomBottomSheet::SelectFloorRoomBottomSheet(FloorFilterHolders holders, QWidget* parent)
    : QWidget(parent), holders_(holders) {
    setObjectName(QStringLiteral("selectFloorRoomSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#selectFloorRoomSheet { background: white; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Select Floor & Room"), this);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: #161747;"));
    header->addWidget(title, 1);
    auto* closeButton = new QPushButton(QStringLiteral("✕"), this);
    closeButton->setObjectName(QStringLiteral("selectFloorRoomClose"));
    closeButton->setFlat(true);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    header->addWidget(closeButton);
    column->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    list_ = new QVBoxLayout(body);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(10);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The holders differ in type, so the list names their common base to let the pointers convert.
    // The rooms holder isn't watched: rooms arrive as the result of the call in fillRooms(), not
    // through that holder's state.
    for (zt_core::StateNotifier* holder : std::initializer_list<zt_core::StateNotifier*>{
             holders_.floors, holders_.floorSelection, holders_.roomSelection}) {
        connect(holder, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    }
    render();
}

// Each remove() can run render() in the middle of this click and replace allTables_, so don't keep
// that pointer across these calls.
void SelectFloorRoomBottomSheet::chooseAllTables() {
    holders_.floorSelection->remove();
    holders_.roomSelection->remove();
    holders_.rooms->reset();
    holders_.tables->startListeningTableChanges();
    close();
}

// The sheet lists the rooms of several floors at once, so the tile passes its floor along and both
// selections are set together.
void SelectFloorRoomBottomSheet::chooseRoom(qint64 floorId, qint64 roomId) {
    holders_.floorSelection->select(floorId);
    holders_.roomSelection->select(roomId);
    holders_.tables->getTablesByRoomId(roomId);
    close();
}

// Hides QWidget::close() and instead pops the dialog through the navigator that show() opened it
// with, giving an empty result.
void SelectFloorRoomBottomSheet::close() {
    zt_core::AppNavigator::pop(this, QVariant());
}

// Tiles are held as QPointers, so a deleted one reads as null and is passed over. After a render
// this returns null until fillRooms() has added the tile again.
QPushButton* SelectFloorRoomBottomSheet::roomTile(qint64 roomId) const {
    for (const auto& [id, tile] : roomTiles_) {
        if (id == roomId && tile) return tile;
    }
    return nullptr;
}

// Raising generation_ makes fillRooms() calls still waiting from an earlier render stop. The
// tiles, count and button are cleared with it so that the accessors don't report the old list.
void SelectFloorRoomBottomSheet::render() {
    ++generation_;
    roomTiles_.clear();
    sections_ = 0;
    allTables_ = nullptr;
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Off the sheet at once (a tap on it may still be running).
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    const auto* floors = std::get_if<FloorsSuccess>(&holders_.floors->state());
    // Every state but FloorsSuccess shows the loading text, and the early return leaves allTables_
    // null and sectionCount() at 0.
    if (!floors) {
        auto* spinner = new QLabel(QStringLiteral("Loading…"));
        spinner->setObjectName(QStringLiteral("selectFloorRoomProgress"));
        spinner->setAlignment(Qt::AlignCenter);
        list_->addWidget(spinner);
        return;
    }
    const bool noFloor = !holders_.floorSelection->state().selected;
    allTables_ = new QPushButton(QStringLiteral("All Tables"));
    allTables_->setObjectName(QStringLiteral("selectFloorRoomAllTables"));
    allTables_->setStyleSheet(
        noFloor ? QStringLiteral("QPushButton { border: 1px solid %1; color: %1; font-weight: 700; border-radius: 10px;"
                                 " padding: 10px; background: #FFF6EC; }")
                      .arg(kOrange)
                : QStringLiteral("QPushButton { border: 1px solid #E3E6EE; color: #161747; border-radius: 10px;"
                                 " padding: 10px; background: white; }"));
    connect(allTables_, &QPushButton::clicked, this, [this] { chooseAllTables(); });
    list_->addWidget(allTables_);
    for (const FloorsData& floor : floors->floors) {
        auto* heading = new QLabel(floor.floorName);
        // QLabel guesses the format by default and could render markup found in a floor's name.
        heading->setTextFormat(Qt::PlainText);
        heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #161747;"));
        list_->addWidget(heading);
        // The rooms' slot keeps a 40-pixel gap while they load.
        auto* slot = new QWidget;
        slot->setObjectName(QStringLiteral("floorRooms_%1").arg(floor.floorId));
        slot->setMinimumHeight(40);
        // fillRooms() casts the slot's layout to QGridLayout unchecked, so the grid has to be
        // installed here.
        new QGridLayout(slot);
        list_->addWidget(slot);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E3E6EE;"));
        list_->addWidget(divider);
        ++sections_;
        // The read isn't awaited, so the headings don't wait for the rooms. A QCoro task starts
        // running at the call, so the slot has to be complete by this point.
        zt_logging::runGuarded(fillRooms(this, floor.floorId, slot, generation_), kFloorFiltersTag);
    }
    list_->addStretch();
}

// Static, with QPointers taken by value, because the coroutine may outlive the sheet and the slot;
// a member version would resume on a dangling this.
QCoro::Task<void> SelectFloorRoomBottomSheet::fillRooms(QPointer<SelectFloorRoomBottomSheet> sheet, qint64 floorId,
                                                        QPointer<QWidget> slot, quint64 generation) {
    if (!sheet) co_return;
    RoomsCubit* rooms = sheet->holders_.rooms;
    const std::vector<RoomsData> list = co_await rooms->getRoomsByFloorIdInternal(floorId);
    // A replaced slot may still be waiting for its deletion and so read as non-null. The number
    // settles it: a task begun in generation 3 stops once generation_ is 4.
    if (!sheet || !slot || sheet->generation_ != generation) co_return;
    auto* grid = static_cast<QGridLayout*>(slot->layout());
    // A floor without rooms gives up the gap that was held for it.
    slot->setMinimumHeight(list.empty() ? 0 : 40);
    const auto& chosen = sheet->holders_.roomSelection->state().selected;
    int i = 0;
    for (const RoomsData& room : list) {
        auto* tile = new QPushButton(room.roomName, slot);
        tile->setObjectName(QStringLiteral("roomTile_%1").arg(room.roomId));
        const bool on = chosen && *chosen == room.roomId;
        tile->setStyleSheet(on ? QStringLiteral("QPushButton { border: 1px solid %1; color: %1; font-weight: 600;"
                                                " border-radius: 10px; padding: 8px; background: #FFF6EC; }")
                                     .arg(kOrange)
                               : QStringLiteral("QPushButton { border: 1px solid #E3E6EE; color: #161747;"
                                                " border-radius: 10px; padding: 8px; background: white; }"));
        const qint64 roomId = room.roomId;
        QPointer<SelectFloorRoomBottomSheet> target = sheet;
        connect(tile, &QPushButton::clicked, sheet.data(), [target, floorId, roomId] {
            if (target) target->chooseRoom(floorId, roomId);
        });
        // Three tiles to a row: the fifth room has i = 4 and lands in row 1, column 1.
        grid->addWidget(tile, i / 3, i % 3);
        sheet->roomTiles_.emplace_back(roomId, tile);
        ++i;
    }
}

}  // namespace rodi

#include "moc_floor_filters.cpp"
