/*
 * Lists the device's log files, uploads the ticked ones and exports chosen database tables as a
 * snapshot. The page leaves loading, sending and exporting to its cubit; each state change runs
 * render(), which picks one layer of a stack and rebuilds the rows when files are loaded. The
 * ticks are kept by path in selection_, apart from the rows, so they outlast a rebuild. An upload
 * passes from the floating button through a confirmation to the cubit, an export from the table
 * chooser through its signal.
 */
#include "zt_app_shell/src/logs/local_logs_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace zt_app_shell {

namespace ip = inspector_painting;

namespace {

const QString kLocalLogsTag = QStringLiteral("LocalLogsPage");

// Lets Enter press whichever button has the focus, check boxes included, and returns true when the
// key was used. Callers stop there on true, so one key press does not act twice.
bool pressesButton(QWidget* focus, QKeyEvent* event) {
    // A held key repeats its event; leaving the repeats out gives one click for each press.
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || event->isAutoRepeat()) return false;
    // The cast gives null both for no focus widget and for one that is no button, so the next test
    // covers the two cases.
    auto* button = qobject_cast<QAbstractButton*>(focus);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
}

const QString kButtonStyle = QStringLiteral(
    "QPushButton{padding:6px 14px;border:1px solid #D1D5DB;border-radius:8px;background:white;color:#374151;}"
    "QPushButton:focus{border:2px solid #1D4ED8;}"
    "QPushButton:disabled{color:#9CA3AF;background:#F3F4F6;}");
const QString kPrimaryStyle = QStringLiteral(
    "QPushButton{padding:6px 14px;border:none;border-radius:8px;background:#2563EB;color:white;font-weight:600;}"
    "QPushButton:focus{border:2px solid #1E3A8A;}"
    "QPushButton:disabled{background:#BFDBFE;color:#EFF6FF;}");

// A file's row: a tap anywhere on it ticks its box.
class LogFileRow : public QFrame {
public:
    LogFileRow(const LogFileEntry& file, bool ticked, QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("logFileRow"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(12);
        box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("logFileCheck"));
        // The box has no text of its own, as the name stands in a separate label; without this a
        // screen reader would have no name for it.
        box->setAccessibleName(file.name());
        box->setChecked(ticked);
        row->addWidget(box);
        auto* icon = new QLabel(this);
        const bool database = file.looksLikeDatabase();
        icon->setPixmap(ip::tintedIcon(database ? QStringLiteral("database") : QStringLiteral("list_alt_check2"), 24,
                                       database ? QColor(0xFF, 0xA0, 0x00) : QColor(0x25, 0x63, 0xEB)));
        icon->setObjectName(database ? QStringLiteral("logFileDatabaseIcon") : QStringLiteral("logFileDocumentIcon"));
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(zt_widgets::plainStyledLabel(file.name(), QStringLiteral("font-weight:600;color:#111827;"), this, QStringLiteral("logFileName")));
        texts->addWidget(zt_widgets::plainStyledLabel(file.subtitle(), QStringLiteral("font-size:12px;color:#6B7280;"), this, QStringLiteral("logFileSubtitle")));
        row->addLayout(texts, 1);
    }
    QCheckBox* box = nullptr;

protected:
    // The tap is passed on as a click of the box, so the page hears the same clicked signal as for
    // a tap on the box itself. The box consumes its own mouse events, so such a tap does not
    // arrive here and flip the tick back.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) box->click();
    }
};

}  // namespace

// ---- SnapshotTablesDialog ----

SnapshotTablesDialog::SnapshotTablesDialog(QStringList tables, QWidget* parent)
    : QWidget(parent), tables_(std::move(tables)), chosen_(tables_.begin(), tables_.end()) {
    // tables_ is declared before chosen_ and so is already filled when chosen_ copies its names.
    // The dialog therefore opens with every table ticked.
    setObjectName(QStringLiteral("snapshotTablesDialog"));
    // A subclass of QWidget does not paint a style sheet's background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#snapshotTablesDialog{background:white;border-radius:12px;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Export Tables"), QStringLiteral("font-size:18px;font-weight:600;color:#111827;"), this, QStringLiteral("snapshotTablesTitle")));
    head->addStretch(1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("snapshotTablesClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setIcon(QIcon(ip::tintedIcon(QStringLiteral("close_small"), 18, ip::kGreyText)));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    head->addWidget(close);
    column->addLayout(head);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("snapshotTablesSearch"));
    search_->setPlaceholderText(QStringLiteral("Search tables..."));
    search_->setClearButtonEnabled(true);
    // refresh() also uses all_ and export_, which are created further down, so the search text
    // must not change before the constructor has made them.
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    column->addWidget(search_);
    all_ = new QCheckBox(this);
    all_->setObjectName(QStringLiteral("snapshotTablesSelectAll"));
    // Listens to clicked, not toggled: refresh() calls setChecked(), which emits toggled but not
    // clicked, so updating the box does not run this again. The tick acts on the whole list, also
    // on tables the search hides at that moment.
    connect(all_, &QCheckBox::clicked, this, [this](bool on) {
        chosen_.clear();
        if (on) chosen_.insert(tables_.begin(), tables_.end());
        refresh();
    });
    column->addWidget(all_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("snapshotTablesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    rows_ = new QVBoxLayout(inner);
    rows_->setContentsMargins(4, 0, 4, 0);
    rows_->setSpacing(2);
    for (const QString& table : tables_) {
        auto* box = new QCheckBox(table, inner);
        box->setObjectName(QStringLiteral("snapshotTable_") + table);
        connect(box, &QCheckBox::clicked, this, [this, table](bool on) {
            // The casts give both branches the type void, as insert and erase return different
            // types and the conditional operator needs a common one.
            on ? (void)chosen_.insert(table) : (void)chosen_.erase(table);
            refresh();
        });
        rows_->addWidget(box);
        // Same order as tables_: refresh() pairs box i with table i, so a row added to one must be
        // added to the other.
        boxes_.push_back(box);
    }
    // Takes the height left over, so that a few rows stay together at the top instead of spreading
    // out.
    rows_->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("snapshotTablesCancel"));
    cancel->setStyleSheet(kButtonStyle);
    connect(cancel, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    buttons->addWidget(cancel);
    export_ = new QPushButton(QStringLiteral("Export Data"), this);
    export_->setObjectName(QStringLiteral("snapshotTablesExport"));
    export_->setStyleSheet(kPrimaryStyle);
    connect(export_, &QPushButton::clicked, this, [this] {
        // The names are read before the dialog is popped, and the signal goes out after the pop,
        // so the chooser is told to close before the export begins.
        const QStringList names = selected();
        if (names.isEmpty()) return;
        zt_core::AppNavigator::pop(this);
        emit exportRequested(names);
    });
    buttons->addWidget(export_);
    column->addLayout(buttons);
    // Sets the first ticks, the count and the state of the export button. It has to follow the
    // creation of every widget it touches.
    refresh();
    search_->setFocus();
}

// Walks tables_ and not the set, so the names keep the order the dialog was given, where the set
// would sort them. With "orders" and "items" given in that order and both ticked, the result is
// "orders", "items". Ticked tables hidden by the search are included.
QStringList SnapshotTablesDialog::selected() const {
    QStringList names;
    for (const QString& table : tables_) {
        if (chosen_.count(table)) names << table;
    }
    return names;
}

// A changed text emits textChanged, which runs refresh(), so the rows follow as they do for
// typing.
void SnapshotTablesDialog::setSearch(const QString& text) { search_->setText(text); }

// Brings every control in line with the search text and chosen_, and changes neither. The search
// only hides rows: with 5 tables ticked and a search that leaves 2 visible, the count still says 5
// and all 5 are exported.
void SnapshotTablesDialog::refresh() {
    const QString needle = search_->text();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const QString& table = tables_[static_cast<qsizetype>(i)];
        boxes_[i]->setVisible(needle.isEmpty() || table.contains(needle, Qt::CaseInsensitive));
        boxes_[i]->setChecked(chosen_.count(table) > 0);
    }
    all_->setText(QStringLiteral("Select All (%1 selected)").arg(chosen_.size()));
    // Ticked only when every table is chosen: 4 of 5 leaves it off. The test for an empty list is
    // needed because 0 of 0 would otherwise count as all.
    all_->setChecked(!tables_.isEmpty() && chosen_.size() == static_cast<std::size_t>(tables_.size()));
    export_->setEnabled(!chosen_.empty());
}

// The order matters: Escape closes, then a focused button takes Enter for itself, and only then
// does Enter mean export. Without the middle step, Enter on "Cancel" would export.
void SnapshotTablesDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        zt_core::AppNavigator::pop(this);
        return;
    }
    if (pressesButton(focusWidget(), event)) return;
    // Enter in the search field exports, as the dialog's main action.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && export_->isEnabled() && !event->isAutoRepeat()) {
        export_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- LocalLogsPage ----

void LocalLogsPage::navigate(QWidget* context) {
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    options.withCloseControl = true;
    options.routeName = QStringLiteral("/local-logs");
    zt_core::AppNavigator::openAdaptivePush(context, new LocalLogsPage, options);
}

LocalLogsPage::LocalLogsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("localLogsPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#localLogsPage{background:#F3F4F6;}"));
    // Created before the connections and the first render() below, which read it. As a child of
    // the page it is deleted together with it.
    cubit_ = new LogManagementCubit(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("localLogsBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#localLogsBar{background:white;border-bottom:1px solid #E5E7EB;}"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 0, 8, 0);
    barRow->setSpacing(6);
    auto* title = zt_widgets::plainStyledLabel(QStringLiteral("Local Logs & Diagnostics"), QStringLiteral("font-size:18px;font-weight:600;color:#111827;"), bar, QStringLiteral("localLogsTitle"));
    barRow->addWidget(title);
    barRow->addStretch(1);
    auto* exportButton = new QPushButton(QStringLiteral("Export DB Snapshot"), bar);
    exportButton->setObjectName(QStringLiteral("localLogsExportSnapshot"));
    exportButton->setIcon(QIcon(ip::tintedIcon(QStringLiteral("database"), 16, QColor(0x25, 0x63, 0xEB))));
    exportButton->setStyleSheet(QStringLiteral("QPushButton{border:none;color:#2563EB;font-weight:600;padding:6px 8px;}"
                                               "QPushButton:focus{background:#EFF6FF;border-radius:6px;}"));
    connect(exportButton, &QPushButton::clicked, this, [this] { showTableSelectionDialog(); });
    barRow->addWidget(exportButton);
    auto* refresh = new QToolButton(bar);
    refresh->setObjectName(QStringLiteral("localLogsRefresh"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setIcon(QIcon(ip::tintedIcon(QStringLiteral("refresh"), 20, ip::kGreyText)));
    refresh->setAutoRaise(true);
    refresh->setFocusPolicy(Qt::StrongFocus);
    // Becomes null when the page is destroyed, so the handler does not reach into a page that is
    // gone.
    QPointer<LocalLogsPage> self(this);
    connect(refresh, &QToolButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->cubit_->loadLogs(), kLocalLogsTag);
    });
    barRow->addWidget(refresh);
    outer->addWidget(bar);

    // render() picks these layers by number, so their order here is fixed: a layer inserted in
    // between would shift the numbers used there.
    stack_ = new QStackedWidget(this);
    auto* loading = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* spinner = new QProgressBar(loading);
    spinner->setObjectName(QStringLiteral("localLogsLoading"));
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->addWidget(loading);  // 0

    auto* uploading = new QWidget(stack_);
    auto* upColumn = new QVBoxLayout(uploading);
    upColumn->addStretch(1);
    auto* upSpinner = new QProgressBar(uploading);
    upSpinner->setObjectName(QStringLiteral("localLogsUploadProgress"));
    upSpinner->setRange(0, 0);
    upSpinner->setTextVisible(false);
    upSpinner->setMaximumWidth(160);
    upColumn->addWidget(upSpinner, 0, Qt::AlignHCenter);
    progressCount_ = zt_widgets::plainStyledLabel(QString(), QStringLiteral("font-size:15px;font-weight:600;color:#111827;"), uploading, QStringLiteral("localLogsUploadCount"));
    progressName_ = zt_widgets::plainStyledLabel(QString(), QStringLiteral("font-size:13px;color:#6B7280;"), uploading, QStringLiteral("localLogsUploadName"));
    upColumn->addWidget(progressCount_, 0, Qt::AlignHCenter);
    upColumn->addWidget(progressName_, 0, Qt::AlignHCenter);
    upColumn->addStretch(2);
    stack_->addWidget(uploading);  // 1

    auto* scroll = new QScrollArea(stack_);
    scroll->setObjectName(QStringLiteral("localLogsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listColumn_ = new QWidget(scroll);
    listColumn_->setObjectName(QStringLiteral("localLogsList"));
    listLayout_ = new QVBoxLayout(listColumn_);
    // The wide bottom margin leaves room for the floating upload button, so the last row can be
    // scrolled clear of it.
    listLayout_->setContentsMargins(8, 8, 8, 72);
    listLayout_->setSpacing(0);
    scroll->setWidget(listColumn_);
    stack_->addWidget(scroll);  // 2

    auto* none = new QWidget(stack_);
    auto* noneColumn = new QVBoxLayout(none);
    noFiles_ = zt_widgets::plainStyledLabel(QStringLiteral("No log files found on device."), QStringLiteral("font-size:14px;color:#6B7280;"), none, QStringLiteral("localLogsNoFiles"));
    noneColumn->addWidget(noFiles_, 0, Qt::AlignCenter);
    stack_->addWidget(none);  // 3
    stack_->addWidget(new QWidget(stack_));  // 4: nothing
    outer->addWidget(stack_, 1);

    // Belongs to no layout, as it floats over the stack; placeUploadButton() sets its size and
    // position by hand.
    upload_ = new QPushButton(this);
    upload_->setObjectName(QStringLiteral("localLogsUpload"));
    upload_->setIcon(QIcon(ip::tintedIcon(QStringLiteral("arrow_upward"), 18, Qt::white)));
    upload_->setStyleSheet(QStringLiteral("QPushButton{padding:10px 18px;border:none;border-radius:22px;background:#2563EB;"
                                          "color:white;font-weight:600;}QPushButton:focus{border:2px solid #1E3A8A;}"));
    connect(upload_, &QPushButton::clicked, this, [this] { confirmUpload(); });
    upload_->hide();

    // Connected before the load starts, so its state changes reach render(). The direct call shows
    // the state the cubit begins with, for which no signal has come.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { render(); });
    render();
    zt_logging::runGuarded(cubit_->loadLogs(), kLocalLogsTag);
}

// Flips one path: erase returns 0 when the path was not ticked, and only then is it inserted. A
// first call ticks it, a second unticks it. The path is not checked against the listed files.
void LocalLogsPage::toggle(const QString& path) {
    if (!selection_.erase(path)) selection_.insert(path);
    // After a tap the box already shows the new tick; this brings it in line when toggle() is
    // called directly. setChecked() does not emit clicked, so it does not lead back here.
    for (QCheckBox* box : boxes_) {
        if (box->property("path").toString() == path) box->setChecked(selection_.count(path) > 0);
    }
    placeUploadButton();
}

void LocalLogsPage::render() {
    const LogManagementState& state = cubit_->state();
    if (std::holds_alternative<LogManagementLoading>(state)) {
        stack_->setCurrentIndex(0);
    } else if (const auto* up = std::get_if<LogManagementUploading>(&state)) {
        // With current 2 and total 5 this reads "2/5 files sent...".
        progressCount_->setText(QStringLiteral("%1/%2 files sent...").arg(up->current).arg(up->total));
        progressName_->setText(QStringLiteral("Uploading ") + up->file.name() + QStringLiteral("..."));
        stack_->setCurrentIndex(1);
    } else if (const auto* loaded = std::get_if<LogManagementLoaded>(&state)) {
        // The rows are rebuilt before the layer is chosen, so the list does not come up with the
        // old files.
        showFiles(loaded->files);
        stack_->setCurrentIndex(loaded->files.empty() ? 3 : 2);
    } else if (const auto* success = std::get_if<LogManagementUploadSuccess>(&state)) {
        // The ticks are dropped only on success. The error branch leaves them, so the same files
        // can be sent again without ticking them anew.
        selection_.clear();
        stack_->setCurrentIndex(4);
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(this, success->message, options);
    } else if (const auto* error = std::get_if<LogManagementUploadError>(&state)) {
        stack_->setCurrentIndex(4);
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::error;
        zt_core::showSnackBar(this, error->message, options);
    } else {
        stack_->setCurrentIndex(4);
    }
    // While files go up, a reload or an export waits for the upload's own
    // reload; say so by the buttons instead of a tap that does nothing.
    const bool sending = std::holds_alternative<LogManagementUploading>(state);
    // The buttons are found by the object names given in the constructor; after a rename on one
    // side only, the button would no longer be switched off during an upload.
    for (const char* name : {"localLogsRefresh", "localLogsExportSnapshot"}) {
        if (auto* button = findChild<QAbstractButton*>(QLatin1String(name))) button->setEnabled(!sending);
    }
    // Comes last because the success branch may have emptied the selection, which hides the
    // button.
    placeUploadButton();
}

void LocalLogsPage::showFiles(const std::vector<LogFileEntry>& files) {
    // takeAt() hands over the layout item but not its widget, which stays a child of listColumn_,
    // so each is freed on its own. The closing stretch is an item without a widget. deleteLater()
    // lets an old row live until control is back in the event loop.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // The old boxes are about to be deleted; toggle() would otherwise walk over dangling pointers.
    boxes_.clear();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Dividers stand only between rows: 3 files get 2.
        if (i > 0) {
            auto* divider = new QFrame(listColumn_);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color:#E5E7EB;"));
            listLayout_->addWidget(divider);
        }
        auto* row = new LogFileRow(files[i], selection_.count(files[i].path) > 0, listColumn_);
        // toggle() finds the box again by this property.
        row->box->setProperty("path", files[i].path);
        // The handler keeps its own copy of the path, as the file list passed in need not live as
        // long as the row.
        const QString path = files[i].path;
        connect(row->box, &QCheckBox::clicked, this, [this, path] { toggle(path); });
        listLayout_->addWidget(row);
        boxes_.push_back(row->box);
    }
    listLayout_->addStretch(1);
}

void LocalLogsPage::placeUploadButton() {
    // Sizing comes before moving, because the label's width changes with the count and the
    // position is measured from the bottom right corner. On a page 500 wide, a button 120 wide
    // goes to x = 500 - 120 - 20 = 360. raise() keeps it above the stack.
    upload_->setText(QStringLiteral("Upload (%1)").arg(selection_.size()));
    upload_->setVisible(!selection_.empty());
    upload_->adjustSize();
    upload_->move(width() - upload_->width() - 20, height() - upload_->height() - 20);
    upload_->raise();
}

void LocalLogsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button's position depends on the page's size and no layout moves it, so it is placed
    // again after each resize.
    placeUploadButton();
}

void LocalLogsPage::confirmUpload() {
    const auto* loaded = std::get_if<LogManagementLoaded>(&cubit_->state());
    // Only the loaded state has a list to match the ticks against, so a tap during loading or
    // sending ends here without a dialog.
    if (!loaded) return;
    std::vector<LogFileEntry> files;
    for (const LogFileEntry& file : loaded->files) {
        if (selection_.count(file.path)) files.push_back(file);
    }
    // A ticked snapshot that a refresh no longer lists sends nothing.
    if (files.empty()) return;
    // The answer comes later, so the handler holds the page weakly and the files by value: what is
    // sent is what was confirmed, even if the list has been reloaded since.
    QPointer<LocalLogsPage> self(this);
    zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Send Logs to Server"),
        QStringLiteral("Are you sure you want to upload %1 file(s) to the Sellory backend server?").arg(files.size()),
        [self, files] {
            if (self) zt_logging::runGuarded(self->cubit_->uploadLogFiles(files), kLocalLogsTag);
        },
        {QStringLiteral("Cancel"), QStringLiteral("Upload")});
}

void LocalLogsPage::showTableSelectionDialog() {
    auto* progress = new QWidget;
    progress->setObjectName(QStringLiteral("snapshotTablesProgress"));
    auto* progressColumn = new QVBoxLayout(progress);
    auto* bar = new QProgressBar(progress);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    progressColumn->addWidget(bar);
    zt_core::AppNavigator::openDialog(this, progress, false, 200);
    // The tables are returned directly, without a task to wait for, so the progress dialog is
    // opened before this call and closed right after it, also when the list is empty.
    const QStringList tables = cubit_->getDatabaseTables();
    zt_core::AppNavigator::pop(progress);
    if (tables.isEmpty()) {
        zt_core::showSnackBar(this, QStringLiteral("No tables found."));
        return;
    }
    auto* dialog = new SnapshotTablesDialog(tables);
    // At most four fifths of the window's height, 800 in a window of 1000; a longer list of tables
    // scrolls inside the dialog.
    dialog->setMaximumHeight(static_cast<int>(window()->height() * 0.8));
    QPointer<LocalLogsPage> self(this);
    // Connected before the dialog opens. Cancel, Close and Escape pop the dialog without this
    // signal, so no export starts from them.
    connect(dialog, &SnapshotTablesDialog::exportRequested, this, [self](const QStringList& names) {
        if (self) zt_logging::runGuarded(self->cubit_->exportDatabaseSnapshot(names), kLocalLogsTag);
    });
    zt_core::AppNavigator::openDialog(this, dialog, true, 450);
}

void LocalLogsPage::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button or tick box of the page acts like a click; other keys go on to the
    // base class.
    if (pressesButton(focusWidget(), event)) return;
    QWidget::keyPressEvent(event);
}

}  // namespace zt_app_shell
