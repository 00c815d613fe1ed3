#pragma once

#include <QString>

class QWidget;

namespace zt_core {

// One progress overlay for the whole app. hideProgress closes exactly the
// overlay showProgress opened, never whatever happens to be on top.
class ProgressHelper {
public:
    static void showProgress(QWidget* context, const QString& text = QStringLiteral("Please wait"));
    static void hideProgress(QWidget* context = nullptr);
    static bool isShowing();
};

}  // namespace zt_core
