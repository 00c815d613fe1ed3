#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/hardware/hardware_setting_rules.h"
#include "zt_widgets/buttons/buttons.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// One entry of the hub: its title, an optional subtitle and the chevron.
class HardwareSettingEntry : public zt_widgets::LaidOutButton {
    Q_OBJECT
public:
    HardwareSettingEntry(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    QString title() const { return title_; }
    void setSubtitle(const QString& subtitle);
    QString subtitle() const;

protected:
    // Taller with its subtitle line than without.
    int floorHeight() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString title_;
    QLabel* subtitle_ = nullptr;
};

// "Settings": every settings page from one place, the customer display and
// scan-mode switches of this terminal, and the store's flags as stored.
class HardwareSettingPage : public QWidget {
    Q_OBJECT
public:
    // Under "/settings/hardware": a side sheet on medium and wider windows.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit HardwareSettingPage(QWidget* parent = nullptr);

    HardwareSettingEntry* entry(const QString& title) const;
    QStringList entryTitles() const;
    QCheckBox* displaySwitch() const { return display_; }
    // None when scan mode is not available.
    QCheckBox* scanModeSwitch() const { return scanMode_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    const HardwareSettingValues& values() const { return values_; }
    // The keys listed now, with the value shown ("key=Enabled"); empty while hidden.
    QStringList shownRows() const;
    // "No settings found" while it shows.
    bool showsNoResults() const;
    bool isExpanded() const { return expanded_; }
    QPushButton* appSettingsHeader() const { return header_; }
    // Reads the values again (the refresh icon, and after each switch).
    void readValues();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void renderSwitches();
    void renderList();
    void refreshLanguage();
    bool scanModeAvailable() const;
    QCoro::Task<void> onDisplayToggled(bool on);
    void onScanModeToggled(bool on);
    void refreshPreferences();

    HardwareSettingValues values_;
    HardwareSettingReads reads_;
    QString query_;
    bool expanded_ = true;
    bool lastScanAvailable_ = false;
    QVBoxLayout* entries_ = nullptr;
    HardwareSettingEntry* language_ = nullptr;
    QCheckBox* display_ = nullptr;
    QCheckBox* scanMode_ = nullptr;
    QWidget* scanModeRow_ = nullptr;
    QVBoxLayout* switches_ = nullptr;
    QPushButton* header_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};

}  // namespace rodi
