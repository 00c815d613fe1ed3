#pragma once

#include <QLayout>
#include <QWidget>

namespace rodi {

// Empties a layout that a page rebuilds from its state: its widgets are
// deleted, nested layouts emptied the same way.
inline void clearPageLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->layout()) clearPageLayout(item->layout());
        delete item->widget();
        delete item;
    }
}

}  // namespace rodi
