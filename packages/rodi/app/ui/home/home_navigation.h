#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/home/home_menu.h"

class QWidget;

namespace rodi {

// Opens the page of a menu destination from `context`. With `onSamePage`,
// a destination that is a tab of the page already shown opens nothing and
// answers that tab's title; otherwise the answer is empty. The stock and
// expense entries pass their permission gate first: refused, nothing opens.
// A destination whose screen comes later opens its not-built page.
// `replace` is the create entries' replace flag (none: replace); the narrow
// window's held orders and payment history always replace the page shown.
// The home itself is never replaced.
QCoro::Task<std::optional<QString>> navigateHomeDestination(QWidget* context, HomePageNavigation destination,
                                                            std::optional<bool> replace = std::nullopt,
                                                            bool onSamePage = false);

// The route a destination opens on a window of this width; empty when it
// opens nothing (the aggregator's items without the integration).
QString homeDestinationPath(HomePageNavigation destination, int windowWidth);

// The route a destination opens from `context`, with the tab it selects on
// a large window's transactions, catalogue or reports page ("?key=<title>").
QString homeDestinationLocation(const QWidget* context, HomePageNavigation destination, int windowWidth);

// The large-window breakpoint of the home screen and its drawer.
constexpr int kHomeLargeWidth = 1200;
// A button draws "&" as a mnemonic; names from the catalogue or outside
// are shown as they are.
QString homeButtonText(QString text);
// An object name part of a title key: without blanks, "&" and dots.
QString homeObjectKey(QString key);

// A menu entry's or section's text in the screen's language; a key the
// catalogue does not hold shows its English text.
QString homeMenuText(const QWidget* context, const QString& key, const QString& english);

}  // namespace rodi
