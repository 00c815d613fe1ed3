/*
 * Lays out a two-part button and turns mouse and key input into option indexes, which go to the
 * virtual pressedIndex(). The derived template maps an index to its value, stores the encoded
 * choice, updates the face through setCurrentIndex() and then runs the caller's action. The two
 * store functions wrap the preference store so that its failures never reach the button. The face
 * starts without a choice or a main text; both arrive when the derived constructor calls
 * setCurrentIndex().
 */
#include "zt_widgets/common/split_action_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {

std::shared_ptr<zt_core::AppPreference> splitActionStore() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

}  // namespace

// A missing store, a missing key and an exception all come back as nullopt, which the caller
// treats as no choice made yet. An empty stored text is still returned as text and is left to the
// decoder.
std::optional<QString> splitActionStoredText(const QString& key) {
    try {
        const auto store = splitActionStore();
        if (!store || !store->containKey(key)) return std::nullopt;
        return store->getString(key);
    } catch (...) {
        return std::nullopt;  // an unreadable store leaves the first option
    }
}

void storeSplitActionText(const QString& key, const QString& text) {
    try {
        if (const auto store = splitActionStore()) store->putString(key, text);
    } catch (...) {
        // The choice is a convenience: the action runs all the same.
    }
}

SplitActionButtonFace::SplitActionButtonFace(QStringList labels, bool enabled, Look look, QWidget* parent)
    : QFrame(parent), labels_(std::move(labels)), enabled_(enabled) {
    setObjectName(QStringLiteral("splitActionButton"));
    // A disabled button takes white for its content whatever the look says. The divider and arrow
    // below reuse this colour, so they follow it too.
    const QColor text = enabled ? look.contentColor : QColor(Qt::white);
    const QColor fill = enabled ? look.fillColor : look.disabledFillColor;
    setFixedHeight(int(look.height));
    // The selector names this object, so the background and radius do not spread to the child
    // widgets.
    setStyleSheet(QStringLiteral("#splitActionButton { background: %1; border-radius: %2px; }")
                      .arg(cssColor(fill))
                      .arg(look.radius));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    main_ = new QLabel(this);
    main_->setObjectName(QStringLiteral("splitMain"));
    main_->setTextFormat(Qt::PlainText);
    main_->setAlignment(Qt::AlignCenter);
    main_->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 700; font-size: 14px; background: transparent; }")
                             .arg(cssColor(text)));
    // Neither part is a button of its own: this filter is what makes their mouse releases count as
    // presses.
    main_->installEventFilter(this);
    row->addWidget(main_, 1);
    auto* divider = new QWidget(this);
    divider->setFixedSize(1, int(look.height));
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(withOpacity(text, 0.18))));
    row->addWidget(divider);
    arrow_ = new QWidget(this);
    arrow_->setObjectName(QStringLiteral("splitArrow"));
    arrow_->setFixedSize(42, int(look.height));
    auto* arrowBox = new QHBoxLayout(arrow_);
    arrowBox->setContentsMargins(0, 0, 0, 0);
    arrowBox->addWidget(widgetIcon(QStringLiteral("drop_down_arrow"), 14, 14, text, arrow_), 0, Qt::AlignCenter);
    arrow_->installEventFilter(this);
    row->addWidget(arrow_);
    // The face takes the focus as one button: Enter or Space presses the
    // current choice, the arrow keys open the menu of every choice.
    if (enabled_) {
        // The lambda reads current_ when the key is pressed, not now, when it is still -1. Up and
        // Down are handled in eventFilter() instead.
        KeyActivation::enable(main_, [this] { pressedIndex(current_); },
                              {.arrows = false, .frameRadius = int(look.radius), .frameColor = text});
    }

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("splitMenu"));
    menu_->setStyleSheet(QStringLiteral("QMenu { background: white; border-radius: 8px; padding: 4px 0; } "
                                        "QMenu::item { min-width: %1px; min-height: 42px; color: %2; "
                                        "font-weight: 600; padding: 0 12px; } "
                                        "QMenu::item:disabled { color: %3; }")
                             .arg(look.menuItemWidth)
                             .arg(cssColor(look.menuItemColor), cssColor(look.menuItemDisabledColor)));
    // Actions are added in label order, so the captured i is both the menu position and the option
    // index. Reordering or skipping an entry here would make pressedIndex() pick another value.
    for (int i = 0; i < labels_.size(); ++i) {
        QAction* action = menu_->addAction(labels_[i]);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, i] {
            if (enabled_) pressedIndex(i);
        });
    }
}

void SplitActionButtonFace::setCurrentIndex(int index) {
    // Since current_ starts at -1, the first call with index 0 gets past this check and sets the
    // text. Later calls with the same index change nothing.
    if (index == current_) return;
    current_ = index;
    // value() gives an empty text for an index outside the list, where operator[] would not be
    // allowed.
    main_->setText(labels_.value(index));
}

bool SplitActionButtonFace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_ && event->type() == QEvent::KeyPress && enabled_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const QPoint below = mapToGlobal(QPoint(width(), height() + 4));
            // Shifting left by the menu's width lines up the right edges: with a face 200 wide and
            // a menu 160 wide, the menu starts at x = 40.
            menu_->popup(below - QPoint(menu_->sizeHint().width(), 0));
            // The menu opens with the current choice highlighted, so the arrow keys move on from
            // there. This must follow the popup of a filled menu.
            if (!menu_->actions().isEmpty()) menu_->setActiveAction(menu_->actions().value(current_));
            return true;
        }
    }
    // The action runs on release, and returning true ends the event here, so the part does not
    // handle it as well.
    if (event->type() == QEvent::MouseButtonRelease && enabled_) {
        if (watched == main_) {
            pressedIndex(current_);
            return true;
        }
        if (watched == arrow_) {
            // The arrow works as a toggle: a release while the menu is open closes it.
            if (menu_->isVisible()) {
                menu_->close();
            } else {
                // Under the button's end, 4 below it.
                const QPoint below = mapToGlobal(QPoint(width(), height() + 4));
                menu_->popup(below - QPoint(menu_->sizeHint().width(), 0));
            }
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

SplitActionButton<bool>* SavePrintSplitButton::build(std::function<void(bool)> onSelected, QColor fillColor,
                                                     QColor disabledFillColor, QColor contentColor, double height,
                                                     double radius, const QString& printLabel,
                                                     const QString& saveLabel, const QString& preferenceKey,
                                                     QWidget* parent) {
    SplitActionButton<bool>::Inputs in;
    // Print stands first, so it is the choice when nothing usable is stored. The menu shows the
    // same order.
    in.options = {{printLabel, true}, {saveLabel, false}};
    // An empty function here disables the whole button, because the template derives its enabled
    // flag from it.
    in.onPressed = std::move(onSelected);
    // The values fill Look by position, so they must stay in the order of its fields.
    in.look = {fillColor, disabledFillColor, contentColor, height, radius, QColor(0xFF2A6AB4u), QColor(0xFF6B7280u),
               160};
    in.preferenceKey = preferenceKey;
    in.encode = [](const bool& print) { return print ? QStringLiteral("print") : QStringLiteral("save"); };
    in.decode = [](const QString& text) -> std::optional<bool> {
        if (text == QLatin1String("print")) return true;
        if (text == QLatin1String("save")) return false;
        // A text that is neither word counts as no stored choice, and the button falls back to
        // print. Both words must match what encode writes, or a saved choice is lost at the next
        // start.
        return std::nullopt;
    };
    return new SplitActionButton<bool>(std::move(in), parent);
}

}  // namespace zt_widgets

#include "moc_split_action_button.cpp"
