#include "zt_widgets/textfields/completer_popup.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>

#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {

// Places the list each time it shows, after the completer has set its own
// geometry: the field's left edge and width, 4 px under its foot.
// Its height fits the rows it shows (up to the completer's most visible
// items), since the completer measured them before this style made them taller.
class BelowField : public QObject {
public:
    BelowField(QCompleter* completer, QLineEdit* field, QObject* parent)
        : QObject(parent), completer_(completer), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            auto* popup = static_cast<QAbstractItemView*>(watched);
            const int rows = std::min(popup->model() ? popup->model()->rowCount() : 0, completer_->maxVisibleItems());
            const int rowHeight = rows > 0 ? popup->sizeHintForRow(0) : 0;
            const QMargins frame = popup->contentsMargins();
            const int height = rows * rowHeight + frame.top() + frame.bottom() + 2;
            const QPoint at = field_->mapToGlobal(QPoint(0, field_->height() + 4));
            const QRect wanted(at, QSize(field_->width(), std::max(height, rowHeight)));
            if (popup->geometry() != wanted) popup->setGeometry(wanted);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCompleter* completer_;
    QLineEdit* field_;
};

}  // namespace

void useHouseSuggestionList(QCompleter* completer, QLineEdit* field) {
    QAbstractItemView* popup = completer->popup();
    popup->setObjectName(QStringLiteral("suggestionList"));
    popup->setFont(field->font());
    popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    popup->setStyleSheet(QStringLiteral("QAbstractItemView { background: white; color: #1D1D1F; border: 1px solid #D1D5DB;"
                                        " border-radius: 8px; padding: 4px; outline: none; }"
                                        " QAbstractItemView::item { min-height: 32px; padding: 0 8px; border-radius: 6px; }"
                                        " QAbstractItemView::item:hover { background: #EEF3FA; }"
                                        " QAbstractItemView::item:selected { background: %1; color: white; }")
                             .arg(themePrimary().name()));
    popup->installEventFilter(new BelowField(completer, field, popup));
}

}  // namespace zt_widgets
