#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/utils/helpers/permission_gate.h"

class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
}

namespace rodi {

// What a report puts into the hub under its key.
struct ReportRegistration {
    // Holders that live as long as the hub (the sales summary's filters),
    // made once when the hub opens, as its children; empty: none.
    std::function<QObject*(QObject* hub)> makeHubHolders;
    // The report's page for the right panel with new holders of its own, made
    // its children so that they close when it leaves the panel; `hubHolders`
    // is what makeHubHolders made, or null. It is made under `panel`: a page
    // lays itself out for the window it is built in (the back arrow and the
    // one-row date bar), so one built alone takes a narrow window's layout.
    std::function<QWidget*(QObject* hubHolders, QWidget* panel)> buildPanel;
    // Opens the report's own page, below the large width.
    std::function<QCoro::Task<void>(QWidget* context)> navigate;
};

// The report pages the hub can show, by key. A key not registered opens the
// not-built page: its panel says so, and below the large width the report's
// own path opens the router's not-built page.
struct ReportRegistry {
    static void add(const QString& key, ReportRegistration registration);
    static void remove(const QString& key);
    static const ReportRegistration* find(const QString& key);
};

// Asks whether the signed-in user may see a report; PermissionGate::ensure
// unless a test puts its own answer in its place.
using ReportPermissionCheck =
    std::function<QCoro::Task<bool>(QWidget* context, QString message, QString key, PermissionGateOptions options)>;

// The reports hub ("/reports"): the six reports in a card, and from 1200 px
// the chosen one beside them (the list at 30 %). A tap asks the report's gate
// every time, then shows the report afresh in the panel on a large window or
// opens its own page on any other. The report the hub opens with is asked
// first: a guarded one is built only when its check answers yes (until then
// the panel stays empty), and a refusal clears the selection. A key that
// names no report highlights nothing and shows its own text, as plain text.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPage(std::optional<QString> selectedKey = std::nullopt, ReportPermissionCheck check = {},
                        QWidget* parent = nullptr);
    // Pushes the hub under "/reports" (with "?key=" and the key encoded when
    // one is given) over the current page; the stack is kept.
    static QCoro::Task<QVariant> navigate(QWidget* context, std::optional<QString> selectedKey = std::nullopt);

    const std::optional<QString>& selectedKey() const { return selected_; }
    // What the right panel shows now; null while it is empty.
    QWidget* panelContent() const { return panel_; }
    QPushButton* entry(const QString& key) const;
    QObject* hubHolders(const QString& key) const;
    zt_widgets::CustomAdaptiveScaffold* scaffold() const { return scaffold_; }

    // A tap on the entry of `key`.
    QCoro::Task<void> onReportTap(QString key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The focus comes to the selected entry (or the first), so Tab and
    // Escape work at once; Escape goes back to the page under the hub.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether a dialog or a page stands over the hub.
    bool coveredByAnotherRoute() const;
    QCoro::Task<bool> ensureReportPermission(QString key);
    QCoro::Task<void> checkOpeningReport();
    QCoro::Task<void> openReportPage(QString key);
    QString labelFor(const QString& key) const;
    void refreshEntries();
    void buildRightPanel();

    ReportPermissionCheck check_;
    std::optional<QString> selected_;
    // The key opened with waits for its gate before its report is built.
    bool openingHeld_ = false;
    // Counts the selections, so a late answer for the opening key never
    // clears a report chosen since.
    int selections_ = 0;
    bool asking_ = false;
    bool wasLarge_ = false;
    std::map<QString, QObject*> hubHolders_;
    std::map<QString, QPushButton*> entries_;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QWidget* panelHost_ = nullptr;
    QVBoxLayout* panelColumn_ = nullptr;
    QPointer<QWidget> panel_;
};

}  // namespace rodi
