#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_data_source/repository/weighing_scale_repositories.h"

class QPushButton;
class QVBoxLayout;

namespace rodi {

class WeighingScaleSettingsCubit;

// "Weighing Scale Settings": the saved scales (rename, default, remove) and
// what Discover finds on Bluetooth and USB, each found scale saved under a
// name after a pairing test for Bluetooth. Outcomes show as one snack bar
// each.
class WeighingScaleSettingPage : public QWidget {
    Q_OBJECT
public:
    // The page with a new holder, as a side sheet on wider windows.
    static QCoro::Task<QVariant> navigate(QWidget* context);

    // The holder is made here unless given (tests hand their own).
    explicit WeighingScaleSettingPage(WeighingScaleSettingsCubit* cubit = nullptr, QWidget* parent = nullptr);
    ~WeighingScaleSettingPage() override;

    WeighingScaleSettingsCubit& cubit() const { return *cubit_; }
    QPushButton* discoverButton() const { return discover_; }

    // The title a card shows for a scale: its ids for a USB scale, else its
    // display name; a Bluetooth scale without one shows its ids when it has
    // any, else its system name (or address).
    static QString cardTitle(const zt_core::WeighingScale& scale);
    // "USB • <address>" or "BLUETOOTH • <address>".
    static QString cardSubtitle(const zt_core::WeighingScale& scale);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onState();
    void redraw();
    QWidget* savedCard(const zt_core::WeighingScale& scale, QWidget* parent);
    QWidget* discoveredCard(const zt_data_source::ScaleDiscoveryResult& found, QWidget* parent);
    QWidget* emptyCard(const QString& title, const QString& line, const QString& name, QWidget* parent);
    QCoro::Task<void> saveDiscovered(zt_data_source::ScaleDiscoveryResult found);
    QCoro::Task<void> rename(zt_core::WeighingScale scale);
    void placeDiscoverButton();

    WeighingScaleSettingsCubit* cubit_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QPushButton* discover_ = nullptr;
    QString focusName_;   // the card control to give the focus back to
    QString focusScale_;  // and the scale it belongs to
};

}  // namespace rodi
