#pragma once

#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

class QDBusConnection;

namespace zt_core {

struct PairedBluetoothDevice {
    QString name;
    QString address;
    bool paired = true;
};

// The Bluetooth classic devices the system has paired with, for the printer
// and scale links (Qt Bluetooth lists none of them). On Linux they come from
// BlueZ's object tree over the system bus: every org.bluez.Device1 whose
// "Paired" is true, named by its alias, else its name, in the bus's order.
// The call is asynchronous with a 3 s limit, so a stalled bus never blocks the
// event loop. No BlueZ, no answer or another system: an empty list.
QCoro::Task<std::vector<PairedBluetoothDevice>> pairedBluetoothDevices();

// The same read over a given connection (tests hand in a peer connection
// that plays BlueZ's object manager).
QCoro::Task<std::vector<PairedBluetoothDevice>> pairedBluetoothDevices(QDBusConnection connection);

}  // namespace zt_core
