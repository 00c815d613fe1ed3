/*
 * Draws the details sheet of a manual sync group: one row per sync step with a state mark, the
 * message of a failed step and optional debug buttons. The sheet listens to the cubit's state
 * changes, and redraw() turns the current run, or the sheet's own steps when the run belongs to
 * another group, into a list of row states. Rows are not updated in place: when that list changes,
 * all of them are thrown away and built again, which is why a mark can keep one fixed state for
 * life. The debug buttons find their step by the row's name, then start a run, open a table viewer
 * or show a captured answer. Actions that close the sheet first copy what they still need out of
 * it.
 */
#include "rodi/app/ui/manual_sync/sync_details_sheet.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "rodi/app/utils/database_viewer.h"
#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/manual_sync_debug_manager.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

// Shared by the JSON parse log and the guarded table viewer task below.
const QString kDetailsSheetTag = QStringLiteral("ManualSyncPage");

// The object name is how a button can be found from outside, since callers differ only in text and
// name. The parent owns the button.
QPushButton* sheetActionButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #2A6AB4; border-radius: 6px; padding: 3px 10px; color: #2A6AB4;"
        " background: white; font-size: 12px; } QPushButton:focus { background: #E8F0FB; }"));
    return button;
}

}  // namespace

// ---- SyncStateMark ----

SyncStateMark::SyncStateMark(SyncItemState state, int size, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("syncStateMark"));
    // The state is also published as an int property, so it can be read through QObject without
    // knowing this class.
    setProperty("markState", static_cast<int>(state));
    setFixedSize(size, size);
    // Just the syncing mark gets an animation. The state never changes after construction, so a
    // row that moves on to completed is given a new mark instead.
    if (state == SyncItemState::syncing) {
        turn_ = new QVariantAnimation(this);
        turn_->setStartValue(0.0);
        turn_->setEndValue(360.0);
        turn_->setDuration(900);
        // A loop count of -1 repeats without end; the animation stops when the mark, its parent,
        // is destroyed.
        turn_->setLoopCount(-1);
        connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toDouble();
            update();
        });
        turn_->start();
    }
}

void SyncStateMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the pen, which is centred on the outline. With a size of 20 the
    // box is 16 wide, and the 2.2 pen reaches 1.1 beyond it, still inside the widget.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    switch (state_) {
        case SyncItemState::pending:
            painter.setPen(QPen(QColor(0xB8, 0xBC, 0xC8), 1.6));
            painter.drawEllipse(box);
            break;
        case SyncItemState::syncing:
            painter.setPen(QPen(QColor(0x2A, 0x6A, 0xB4), 2.2, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise when positive. The
            // minus sign therefore makes the mark turn clockwise: at angle_ 90 the arc starts at
            // -1440 and spans 4320, three quarters of the circle.
            painter.drawArc(box, static_cast<int>(-angle_ * 16), 270 * 16);
            break;
        case SyncItemState::completed:
        case SyncItemState::failed: {
            const bool done = state_ == SyncItemState::completed;
            painter.setPen(Qt::NoPen);
            painter.setBrush(done ? QColor(0x01, 0xB1, 0x9D) : QColor(0xE5, 0x39, 0x35));
            painter.drawEllipse(box);
            painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick and the cross are given as fractions of the width, used for both axes
            // because the widget is square. For a width of 16 the tick's first point is (4.48,
            // 8.32) from the box corner.
            const double w = box.width();
            const QPointF o = box.topLeft();
            if (done) {
                const QPointF tick[] = {o + QPointF(w * 0.28, w * 0.52), o + QPointF(w * 0.44, w * 0.68),
                                        o + QPointF(w * 0.72, w * 0.36)};
                painter.drawPolyline(tick, 3);
            } else {
                painter.drawLine(o + QPointF(w * 0.32, w * 0.32), o + QPointF(w * 0.68, w * 0.68));
                painter.drawLine(o + QPointF(w * 0.68, w * 0.32), o + QPointF(w * 0.32, w * 0.68));
            }
            break;
        }
    }
}

// ---- SyncDetailsSheetContent ----

SyncDetailsSheetContent::SyncDetailsSheetContent(QString groupName, zt_sync::SyncSteps steps, ManualSyncCubit* cubit,
                                                 QWidget* host, QWidget* parent)
    : QWidget(parent), groupName_(std::move(groupName)), steps_(std::move(steps)), cubit_(cubit), host_(host) {
    setObjectName(QStringLiteral("syncDetailsSheet"));
    // Without this attribute a plain QWidget subclass does not paint the background set by its
    // style sheet; the handle and the divider need it for the same reason.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#syncDetailsSheet { background: white; border-top-left-radius: 16px;"
                                 " border-top-right-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 20);
    column->setSpacing(10);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("syncDetailsHandle"));
    handle->setFixedSize(40, 4);
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setStyleSheet(QStringLiteral("background: #D0D3DC; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    title_ = new QLabel(titleText(), this);
    title_->setObjectName(QStringLiteral("syncDetailsTitle"));
    title_->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: #161747;"));
    header->addWidget(title_, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("syncDetailsClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; font-size: 16px; color: #161747; }"
                                        " QPushButton:focus { background: #EEF5FF; border-radius: 16px; }"));
    // Closing goes through the navigator, so the sheet's route is removed along with the widget.
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: #E6E8EE;"));
    column->addWidget(divider);
    body_ = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(body_);
    rowsLayout_->setContentsMargins(0, 4, 0, 0);
    rowsLayout_->setSpacing(16);
    column->addWidget(body_);
    column->addStretch();
    // With no cubit the sheet stays a fixed list of pending steps. Using this as the receiver
    // drops the connection when the sheet is destroyed.
    if (cubit_) connect(cubit_, &ManualSyncCubit::stateChanged, this, &SyncDetailsSheetContent::redraw);
    // The first drawing must come last, as it fills rowsLayout_ and parents the rows to body_.
    redraw();
}

// Builds the sheet and pushes it as a bottom sheet on the navigator found from host; a tap on the
// barrier dismisses it. The returned pointer is for looking at the open sheet, so don't keep it
// past the sheet's closing.
SyncDetailsSheetContent* SyncDetailsSheetContent::open(QWidget* host, ManualSyncCubit* cubit, const QString& groupName,
                                                       const zt_sync::SyncSteps& steps) {
    auto* sheet = new SyncDetailsSheetContent(groupName, steps, cubit, host);
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.barrierDismissible = true;
    zt_core::Navigator::of(host)->pushOverlay(sheet, options);
    return sheet;
}

QString SyncDetailsSheetContent::titleText() const {
    return groupName_.isEmpty() ? QStringLiteral("Sync Details") : groupName_ + QStringLiteral(" Details");
}

// Indents the captured text by two spaces per level when it parses as JSON, so {"a":1} takes three
// lines. Text that does not parse is returned unchanged, so the user still sees what was captured.
QString SyncDetailsSheetContent::responseText(const QString& captured) {
    const zt_core::Json value =
        zt_core::parseJsonTextOrLog(captured.toStdString(), QStringLiteral("A captured answer"), kDetailsSheetTag);
    if (value.is_discarded()) return captured;
    return QString::fromStdString(value.dump(2));
}

void SyncDetailsSheetContent::redraw() {
    const ManualSyncRunData* run = cubit_ ? &runDataOf(cubit_->state()) : nullptr;
    SyncItemList rows;
    // A run is matched to the sheet by group name alone. While "Customers" runs, a sheet for
    // "Items" lists its own steps as pending; it does the same for a matching run that has no
    // items yet.
    if (run && run->groupName == groupName_ && !run->items.empty()) {
        rows = run->items;
    } else {
        for (const auto& step : steps_) rows.push_back({step->displayName(), SyncItemState::pending, std::nullopt});
    }
    // A paged step reports many records that change no row.
    if (drawn_ && rows == rows_) return;
    // The flag is needed for the very first call: an empty list would equal the still empty rows_,
    // and the "No items to display" label would never be built.
    drawn_ = true;
    rows_ = std::move(rows);
    // takeAt() hands over the layout item but not its widget, so both are disposed of here.
    // Widgets are hidden at once so they don't linger over the new rows, and deleted later because
    // a redraw can be set off from a click handler of a button in one of them.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (rows_.empty()) {
        auto* empty = new QLabel(QStringLiteral("No items to display"), body_);
        empty->setObjectName(QStringLiteral("syncDetailsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color: #8A8D9F; font-size: 14px; padding: 24px;"));
        rowsLayout_->addWidget(empty);
        return;
    }
    // The switches are read at every drawing: the developer page may have
    // changed them while the page was open.
    const ManualSyncDebugSwitches switches = ManualSyncDebugSwitches::read();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) rowsLayout_->addWidget(rowWidget(rows_[i], i, switches));
}

// Builds one row: the name and mark, then the error of a failed step, then the debug buttons if
// switched on. The index only serves the object name; the item's name is what ties the row to its
// step.
QWidget* SyncDetailsSheetContent::rowWidget(const SyncItemStatus& item, int index,
                                            const ManualSyncDebugSwitches& switches) {
    auto* row = new QWidget(body_);
    row->setObjectName(QStringLiteral("syncDetailsRow_%1").arg(index));
    row->setProperty("itemName", item.name);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* line = new QHBoxLayout;
    auto* name = new QLabel(item.name, row);
    // Plain text keeps a name holding "<" or "&" from being read as markup; the error label below
    // does the same.
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("syncDetailsName"));
    const bool waiting = item.state == SyncItemState::pending;
    name->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: %1;")
                            .arg(waiting ? QStringLiteral("#8A8D9F") : QStringLiteral("#161747")));
    line->addWidget(name, 1);
    line->addWidget(new SyncStateMark(item.state, 20, row));
    column->addLayout(line);
    if (item.state == SyncItemState::failed && item.errorMessage) {
        auto* error = new QLabel(*item.errorMessage, row);
        error->setTextFormat(Qt::PlainText);
        error->setObjectName(QStringLiteral("syncDetailsError"));
        error->setWordWrap(true);
        error->setStyleSheet(QStringLiteral("color: #E53935; font-size: 12px;"));
        column->addWidget(error);
    }
    // This switch rules over the other three: when it is off, no button appears whatever they say.
    if (!switches.actions) return row;
    auto* actions = new QWidget(row);
    actions->setObjectName(QStringLiteral("syncDetailsActions"));
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    // Null only when the sheet has no steps; the strip is then added without buttons.
    const std::shared_ptr<zt_sync::SyncUseCase> step = stepFor(item.name);
    if (step && switches.individualSync) {
        auto* sync = sheetActionButton(QStringLiteral("Sync"), QStringLiteral("syncDebugSync"), actions);
        // The lambda holds its own shared pointer, so the step lives as long as the button can be
        // clicked.
        connect(sync, &QPushButton::clicked, this, [this, step] { syncOne(step); });
        buttons->addWidget(sync);
    }
    if (step && switches.viewTable) {
        auto* table = sheetActionButton(QStringLiteral("View Table"), QStringLiteral("syncDebugViewTable"), actions);
        connect(table, &QPushButton::clicked, this, [this, step] { viewTable(step); });
        buttons->addWidget(table);
    }
    if (step && switches.viewApiResponse) {
        auto* response =
            sheetActionButton(QStringLiteral("View API Response"), QStringLiteral("syncDebugViewResponse"), actions);
        connect(response, &QPushButton::clicked, this, [this, step] { viewApiResponse(step); });
        buttons->addWidget(response);
    }
    buttons->addStretch();
    column->addWidget(actions);
    return row;
}

// The first step with this display name wins if several share it. A name that no step has gives
// the first step of the sheet.
std::shared_ptr<zt_sync::SyncUseCase> SyncDetailsSheetContent::stepFor(const QString& name) const {
    for (const auto& step : steps_) {
        if (step->displayName() == name) return step;
    }
    return steps_.empty() ? nullptr : steps_.front();
}

// Closes the sheet, then starts a run of this one step. The cubit is copied to a guarded local
// before the pop, since the sheet and its members may be gone afterwards; the step is taken by
// value for the same reason. The run carries the step's display name, not the group's, so a sheet
// of that group won't show it unless the names are equal.
void SyncDetailsSheetContent::syncOne(std::shared_ptr<zt_sync::SyncUseCase> step) {
    QPointer<ManualSyncCubit> cubit = cubit_;
    zt_core::AppNavigator::pop(this);
    if (cubit) cubit->startSync({step}, step->displayName());
}

void SyncDetailsSheetContent::viewTable(std::shared_ptr<zt_sync::SyncUseCase> step) {
    // The viewer opens from the host, as the sheet is being closed; the guarded pointer skips it
    // if the host has gone too.
    QPointer<QWidget> host = host_;
    zt_core::AppNavigator::pop(this);
    if (host) zt_logging::runGuarded(openSyncStepTableViewer(host, step->debugTableNames()), kDetailsSheetTag);
}

// Unlike the other two actions this leaves the sheet open, with the dialog or the message shown
// over it. Endpoints are tried in the step's order and the first with a captured answer is shown:
// if just the second of two has one, the dialog is for the second.
void SyncDetailsSheetContent::viewApiResponse(std::shared_ptr<zt_sync::SyncUseCase> step) {
    const QStringList endpoints = step->debugApiEndpoints();
    if (endpoints.isEmpty()) {
        zt_core::showSnackBar(this, QStringLiteral("No API endpoints defined for ") + step->displayName());
        return;
    }
    const auto& store = zt_core::ManualSyncDebugManager::instance();
    for (const QString& endpoint : endpoints) {
        const std::optional<QString> captured = store.getResponse(endpoint);
        if (!captured) continue;
        // Created without a parent because openDialog() below takes it in.
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("syncApiResponseDialog"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#syncApiResponseDialog { background: white; border-radius: 12px; }"));
        box->setMinimumSize(520, 420);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(20, 18, 20, 16);
        auto* title = new QLabel(QStringLiteral("API Response: ") + endpoint, box);
        title->setObjectName(QStringLiteral("syncApiResponseTitle"));
        title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #161747;"));
        column->addWidget(title);
        auto* text = new QPlainTextEdit(responseText(*captured), box);
        text->setObjectName(QStringLiteral("syncApiResponseText"));
        text->setReadOnly(true);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        column->addWidget(text, 1);
        auto* close = sheetActionButton(QStringLiteral("Close"), QStringLiteral("syncApiResponseClose"), box);
        // Pops from the box, so the dialog closes and not the sheet beneath it.
        connect(close, &QPushButton::clicked, box, [box] { zt_core::AppNavigator::pop(box); });
        column->addWidget(close, 0, Qt::AlignRight);
        zt_core::AppNavigator::openDialog(this, box, true, 640);
        // Focus goes to the button rather than the read-only text, so the keyboard can close the
        // dialog right away.
        close->setFocus();
        return;
    }
    // Reached only when none of the endpoints has a captured answer; the message names them all.
    zt_core::showSnackBar(this, QStringLiteral("No captured response for endpoints: ") +
                                    endpoints.join(QStringLiteral(", ")));
}

}  // namespace rodi

#include "moc_sync_details_sheet.cpp"
