#pragma once

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace rodi {

// Enables or disables a filled button of the settings pages and dims it
// while disabled: the shared filled button draws both states alike.
inline void setSettingsButtonEnabled(QWidget* button, bool enabled) {
    button->setEnabled(enabled);
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(button->graphicsEffect());
    if (!dim) {
        dim = new QGraphicsOpacityEffect(button);
        button->setGraphicsEffect(dim);
    }
    dim->setOpacity(enabled ? 1.0 : 0.45);
}

}  // namespace rodi
