#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// One value of a global type list of the back office (card types, wallet types).
struct GlobalTypesPojo {
    QString printName;
    qint64 typeId = -1;

    bool operator==(const GlobalTypesPojo&) const = default;
};

// A wallet type offered for selection.
struct WalletTypes {
    QString name;
    bool operator==(const WalletTypes&) const = default;
};

// A card type offered for selection.
struct CardTypes {
    QString name;
    bool operator==(const CardTypes&) const = default;
};

}  // namespace zt_core
