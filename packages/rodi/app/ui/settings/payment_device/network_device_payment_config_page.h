#pragma once

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/payment_device/network_device_payment_config_cubit.h"

class QGridLayout;
class QLineEdit;

namespace zt_widgets {
class PrimaryFilledButton;
class PaymentTypeTile;
}  // namespace zt_widgets

namespace rodi {

// "Payment Device Configuration": the MID, the TID and the modes of the
// payment device on the store's network; Save maps it to this terminal.
class NetworkDevicePaymentConfigPage : public QWidget {
    Q_OBJECT
public:
    // A new holder for the page, opened as a side sheet on wider windows.
    static QCoro::Task<QVariant> withBlocProvider(QWidget* context);
    explicit NetworkDevicePaymentConfigPage(NetworkDevicePaymentConfigCubit* cubit, QWidget* parent = nullptr);

    NetworkDevicePaymentConfigCubit& cubit() const { return *cubit_; }
    QLineEdit* midField() const { return mid_; }
    QLineEdit* tidField() const { return tid_; }
    // The chosen modes in the order they were added (a stored mode without a tile included).
    const QStringList& selectedModes() const { return selected_; }
    std::vector<zt_widgets::PaymentTypeTile*> modeTiles() const;
    zt_widgets::PrimaryFilledButton* saveButton() const { return save_; }
    // The icon a mode's tile draws: the configured one, else by its kind.
    static QString modeIcon(const QString& key);

private:
    void onState();
    void buildTiles();
    void toggle(const QString& mode);
    void save();

    NetworkDevicePaymentConfigCubit* cubit_ = nullptr;
    QLineEdit* mid_ = nullptr;
    QLineEdit* tid_ = nullptr;
    QWidget* tiles_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QStringList selected_;
    zt_widgets::PrimaryFilledButton* save_ = nullptr;
};

}  // namespace rodi
