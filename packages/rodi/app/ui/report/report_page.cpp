/*
 * Runs the reports hub: a list of entries, a panel beside it on a large window, and a permission
 * check before a guarded report appears. The constructor builds the list and, for an unguarded
 * opening report, the panel; the check of the opening report follows from the event loop. A tap
 * runs its own check and then either replaces the panel or opens a separate page, depending on the
 * window size at that moment. `selected_`, `openingHeld_` and the window size decide what
 * buildRightPanel() shows, so a change to any of them is followed by refreshEntries() and
 * buildRightPanel(). Coroutines that touch the page after a wait first test a QPointer, as the
 * page may be gone by then.
 */
#include "rodi/app/ui/report/report_page.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/domain/report/report_rules.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kReportHubTag = QStringLiteral("ReportPage");

// The table is made on first use, so a report can register during static initialisation whatever
// the order of the source files.
std::map<QString, ReportRegistration>& reportRegistrations() {
    static std::map<QString, ReportRegistration> table;
    return table;
}

// Object names carry the key without spaces: "Stock Level" gives "reportEntry_StockLevel".
QString reportObjectKey(QString key) { return key.remove(QLatin1Char(' ')); }

QLabel* reportCentredText(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Adding a key again replaces its earlier registration.
void ReportRegistry::add(const QString& key, ReportRegistration registration) {
    reportRegistrations()[key] = std::move(registration);
}

void ReportRegistry::remove(const QString& key) { reportRegistrations().erase(key); }

// The pointer leads into the table itself. Adding other keys leaves it valid, since a std::map
// does not move its nodes, but removing this key ends it.
const ReportRegistration* ReportRegistry::find(const QString& key) {
    const auto it = reportRegistrations().find(key);
    return it == reportRegistrations().end() ? nullptr : &it->second;
}

// `selected_` holds a key from the start, the default one if none was given, which is why it can
// be dereferenced here without a test. Only a refused opening check empties it.
ReportPage::ReportPage(std::optional<QString> selectedKey, ReportPermissionCheck check, QWidget* parent)
    : QWidget(parent), check_(std::move(check)), selected_(selectedKey ? std::move(selectedKey) : defaultReportKey()) {
    setObjectName(QStringLiteral("reportPage"));
    if (!check_) check_ = &PermissionGate::ensure;
    // A guarded report is not built, nor asked for, before its check says yes.
    openingHeld_ = reportGateFor(*selected_).has_value();
    // The holders must exist before buildRightPanel() runs, as it hands them to the report.
    // Reports are looked up once here: one registered after the hub has opened can still be shown,
    // but gets null holders.
    for (const ReportHubEntry& entry : reportHubEntries()) {
        const ReportRegistration* registration = ReportRegistry::find(entry.key);
        if (registration && registration->makeHubHolders) hubHolders_[entry.key] = registration->makeHubHolders(this);
    }

    auto* bar = new zt_widgets::ActionAppBar(zt_widgets::textsOf(this)->reports(), {}, true);
    bar->setObjectName(QStringLiteral("reportAppBar"));

    auto* listPane = new QWidget;
    listPane->setObjectName(QStringLiteral("reportListPane"));
    auto* listColumn = new QVBoxLayout(listPane);
    listColumn->setContentsMargins(12, 12, 12, 12);
    auto* card = new QFrame(listPane);
    card->setObjectName(QStringLiteral("reportList"));
    card->setStyleSheet(QStringLiteral("QFrame#reportList { background: white; border-radius: 12px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 6, 0, 6);
    cardColumn->setSpacing(0);
    QPointer<ReportPage> self(this);
    bool first = true;
    for (const ReportHubEntry& entry : reportHubEntries()) {
        // The line goes before each entry but the first, so three entries have two lines between
        // them.
        if (!first) cardColumn->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD1D5DBu), card));
        first = false;
        auto* button = new QPushButton(labelFor(entry.key), card);
        button->setObjectName(QStringLiteral("reportEntry_") + reportObjectKey(entry.key));
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        button->setMinimumHeight(52);
        // A copy for the click handler, which outlives this loop's `entry` reference.
        const QString key = entry.key;
        connect(button, &QPushButton::clicked, this, [self, key] {
            if (self) zt_logging::runGuarded(self->onReportTap(key), kReportHubTag);
        });
        entries_[entry.key] = button;
        cardColumn->addWidget(button);
    }
    listColumn->addWidget(card);
    listColumn->addStretch(1);

    panelHost_ = new QWidget;
    panelHost_->setObjectName(QStringLiteral("reportRightPanel"));
    panelColumn_ = new QVBoxLayout(panelHost_);
    panelColumn_->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new zt_widgets::CustomAdaptiveScaffold(bar, listPane, panelHost_, 0.3, QColor(0xF5, 0xF7, 0xFA), this);
    scaffold_->setSlotAnimation(1000);
    column->addWidget(scaffold_);

    // Records the size class that the entries and the panel are built for; resizeEvent() rebuilds
    // only when it differs.
    wasLarge_ = zt_core::ContextExt::isLarge(this);
    refreshEntries();
    buildRightPanel();
    // The opening report's check runs once the first frame is out.
    QTimer::singleShot(0, this, [self] {
        if (self) zt_logging::runGuarded(self->checkOpeningReport(), kReportHubTag);
    });
}

QCoro::Task<QVariant> ReportPage::navigate(QWidget* context, std::optional<QString> selectedKey) {
    // The location has to be worked out first, because the next line moves the key into the new
    // page.
    const QString location = reportHubLocation(selectedKey);
    auto opening = rodiNavigate(context, location, new ReportPage(std::move(selectedKey)));
    co_return co_await std::move(opening);
}

QPushButton* ReportPage::entry(const QString& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
}

QObject* ReportPage::hubHolders(const QString& key) const {
    const auto it = hubHolders_.find(key);
    return it == hubHolders_.end() ? nullptr : it->second;
}

// Keys are fixed English names used for lookups, labels are the translated texts. An unknown key
// is returned as it is.
QString ReportPage::labelFor(const QString& key) const {
    const auto t = zt_widgets::textsOf(this);
    if (key == QLatin1String("Summary")) return t->summary();
    if (key == QLatin1String("Product Wise Sales")) return t->product_wise_sales();
    if (key == QLatin1String("Entity Wise Sales")) return t->entity_wise_sales();
    if (key == QLatin1String("Employee Wise Sales")) return t->employee_wise_sales();
    if (key == QLatin1String("Stock Level")) return t->stock_level();
    if (key == QLatin1String("Stock Movement")) return t->stock_movement();
    return key;
}

// A report without a gate is granted at once. The key is taken by value so that the coroutine has
// its own copy while it waits.
QCoro::Task<bool> ReportPage::ensureReportPermission(QString key) {
    const std::optional<ReportGate> gate = reportGateFor(key);
    if (!gate) co_return true;
    PermissionGateOptions options;
    options.inverted = gate->inverted;
    options.enforceWhenMissing = true;
    QPointer<ReportPage> self(this);
    // Lets the check find out whether the hub still exists while it is under way.
    options.mountedCheck = [self] { return !self.isNull(); };
    auto asking = check_(this, reportGateMessage(*gate), gate->permissionKey, std::move(options));
    co_return co_await std::move(asking);
}

// Settles the report the hub opened with. A refusal clears the selection and empties the panel,
// and a yes for a held report builds it. If the user picks another report in the panel meanwhile,
// `selections_` goes from 0 to 1, no longer matches the count saved here, and the late answer is
// dropped.
QCoro::Task<void> ReportPage::checkOpeningReport() {
    if (!selected_) co_return;
    QPointer<ReportPage> self(this);
    const int selectionsBefore = selections_;
    const bool wasHeld = openingHeld_;
    auto asking = ensureReportPermission(*selected_);
    const bool granted = co_await std::move(asking);
    if (!self || self->selections_ != selectionsBefore) co_return;
    openingHeld_ = false;
    if (!granted) {
        selected_.reset();
    } else if (!wasHeld) {
        // Building again here would throw away a panel the user may already be working in.
        co_return;  // shown at once, unguarded: nothing changes
    }
    refreshEntries();
    buildRightPanel();
}

// Without a navigator there is nothing that could cover the hub, so the answer is no.
bool ReportPage::coveredByAnotherRoute() const {
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    return navigator && navigator->topRoute() != navigator->routeOf(this);
}

QCoro::Task<void> ReportPage::onReportTap(QString key) {
    // One check at a time: a second tap while the first is asked is the same
    // tap. The keyboard can still reach the list under a dialog (the opening
    // check's): a key there opens nothing more.
    if (asking_ || coveredByAnotherRoute()) co_return;
    // Set before the wait and cleared straight after it, on a refusal too, so the list takes taps
    // again. Opening the separate page happens after that and does not hold the flag.
    asking_ = true;
    QPointer<ReportPage> self(this);
    auto asking = ensureReportPermission(key);
    const bool granted = co_await std::move(asking);
    if (!self) co_return;
    asking_ = false;
    if (!granted) co_return;
    // The size is read after the wait, so a window resized while the question was open gets the
    // form that fits it now.
    if (zt_core::ContextExt::isLarge(this)) {
        selected_ = key;
        // The tapped report has passed its own check, so the panel must not stay empty for an
        // opening check that may still be pending.
        openingHeld_ = false;
        // Counted only when the panel's report changes; a tap that opens a separate page leaves
        // the opening check in force.
        ++selections_;
        refreshEntries();
        buildRightPanel();
        co_return;
    }
    auto opening = openReportPage(key);
    co_await std::move(opening);
}

// Prefers the report's own way of opening, then the not-built page under the path of its hub
// entry. A key known to neither opens nothing.
QCoro::Task<void> ReportPage::openReportPage(QString key) {
    if (const ReportRegistration* registration = ReportRegistry::find(key); registration && registration->navigate) {
        auto opening = registration->navigate(this);
        co_await std::move(opening);
        co_return;
    }
    const ReportHubEntry* entry = reportHubEntry(key);
    if (!entry) co_return;
    auto opening = rodiNavigate(this, entry->pagePath, rodiNotBuiltPage(labelFor(key) + QStringLiteral(" report")));
    co_await std::move(opening);
}

void ReportPage::refreshEntries() {
    const bool large = zt_core::ContextExt::isLarge(this);
    for (const auto& [key, button] : entries_) {
        // An empty selection equals no key, so after a refusal no entry is lit. On a smaller
        // window none is lit either, as no panel stands beside the list.
        const bool lit = large && selected_ == key;
        button->setProperty("highlighted", lit);
        button->setStyleSheet(
            (lit ? QStringLiteral("QPushButton { color: #1E3A8A; background: #E2F4FF; font-weight: 700;")
                 : QStringLiteral("QPushButton { color: black; background: white; font-weight: 400;")) +
            QStringLiteral(" font-size: 16px; text-align: left; padding: 12px 16px; border: none; }"
                           "QPushButton:focus { outline: none; border: 2px solid #2A6AB4; border-radius: 6px; }"));
    }
}

// Replaces the panel even when the key is unchanged, so a second tap on the same entry shows the
// report afresh.
void ReportPage::buildRightPanel() {
    if (panel_) {
        // Deletion waits for the event loop, so the old content is hidden now; otherwise it would
        // stand beside the new one until then.
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    // The panel shows only beside the list; a narrow window makes no report.
    if (!zt_core::ContextExt::isLarge(this) || !selected_ || openingHeld_) return;
    const QString& key = *selected_;
    QWidget* content = nullptr;
    if (const ReportRegistration* registration = ReportRegistry::find(key); registration && registration->buildPanel) {
        // buildPanel has to return a widget, since the result is used below without a null test.
        content = registration->buildPanel(hubHolders(key), panelHost_);
    } else if (reportHubEntry(key)) {
        content = reportCentredText(QStringLiteral("The %1 report is not available in this build yet.").arg(labelFor(key)),
                              QStringLiteral("reportNotBuilt"), panelHost_);
    } else {
        content = reportCentredText(key, QStringLiteral("reportUnknownKey"), panelHost_);
    }
    // Makes the host the owner even if the report was built under another parent. Changing the
    // parent hides a widget, hence the show() below.
    content->setParent(panelHost_);
    panelColumn_->addWidget(content);
    content->show();
    panel_ = content;
}

void ReportPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus already inside the hub is kept, so coming back from another page does not throw the
    // user to the selected entry.
    if (focusWidget() && isAncestorOf(focusWidget())) return;
    QPushButton* start = selected_ ? entry(*selected_) : nullptr;
    (start ? start : entry(reportHubEntries().front().key))->setFocus(Qt::OtherFocusReason);
}

void ReportPage::keyPressEvent(QKeyEvent* event) {
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    // Under a dialog the hub stays: popping it would leave the dialog over the page below.
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) && navigator && navigator->canPop() &&
        !coveredByAnotherRoute()) {
        // Reached only when there is a page to go back to; otherwise the key goes on to the base
        // class.
        zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Acts only when the window crosses the large width. With the limit at 1200, going from 1250 to
// 1150 removes the panel, and going on to 1100 changes nothing. Growing back builds the selected
// report anew with the same hub holders.
void ReportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool large = zt_core::ContextExt::isLarge(this);
    if (large == wasLarge_) return;
    wasLarge_ = large;
    refreshEntries();
    buildRightPanel();
}

}  // namespace rodi

#include "moc_report_page.cpp"
