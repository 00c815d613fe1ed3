#include "zt_app_shell/src/network_inspector/json_view.h"

#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "zt_core/json/json_parse.h"
#include "zt_core/widgets/snack_bar.h"

namespace zt_app_shell {

using zt_core::Json;

struct JsonTreeModel::Node {
    const Json* value = nullptr;  // null for a closing-bracket line
    QString key;                  // a map entry's; a list item's is made from its row when shown
    bool hasKey = false;
    bool listItem = false;
    Node* parent = nullptr;
    int row = 0;
    bool closesMap = false;
    bool built = false;
    std::vector<std::unique_ptr<Node>> children;

    bool collection() const { return value && (value->is_object() || value->is_array()); }
    void build() {
        if (built) return;
        built = true;
        if (!collection()) return;
        children.reserve(value->size() + 1);
        // A list of thousands opens in one go: its items' keys are made only
        // for the lines painted.
        const auto add = [this](const Json* v, QString k, bool item) {
            auto child = std::make_unique<Node>();
            child->value = v;
            child->key = std::move(k);
            child->hasKey = true;
            child->listItem = item;
            child->parent = this;
            child->row = static_cast<int>(children.size());
            children.push_back(std::move(child));
        };
        if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it) add(&it.value(), QString::fromStdString(it.key()), false);
        } else {
            for (const Json& item : *value) add(&item, QString(), true);
        }
        auto closing = std::make_unique<Node>();
        closing->parent = this;
        closing->row = static_cast<int>(children.size());
        closing->closesMap = value->is_object();
        children.push_back(std::move(closing));
    }
};

JsonTreeModel::JsonTreeModel(Json document, QObject* parent)
    : QAbstractItemModel(parent), document_(std::move(document)), root_(std::make_unique<Node>()) {
    // The invisible root holds the one value line.
    root_->built = true;
    auto top = std::make_unique<Node>();
    top->value = &document_;
    top->parent = root_.get();
    root_->children.push_back(std::move(top));
}

JsonTreeModel::~JsonTreeModel() = default;

JsonTreeModel::Node* JsonTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex JsonTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    Node* p = nodeOf(parent);
    p->build();
    if (row >= static_cast<int>(p->children.size())) return {};
    return createIndex(row, 0, p->children[static_cast<std::size_t>(row)].get());
}

QModelIndex JsonTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    Node* p = nodeOf(child)->parent;
    if (!p || p == root_.get()) return {};
    return createIndex(p->row, 0, p);
}

int JsonTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    Node* p = nodeOf(parent);
    if (p != root_.get() && !p->collection()) return 0;
    p->build();
    return static_cast<int>(p->children.size());
}

int JsonTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool JsonTreeModel::hasChildren(const QModelIndex& parent) const {
    const Node* p = nodeOf(parent);
    return p == root_.get() || p->collection();
}

namespace {
// A line of the tree is one line: a text's breaks are written as JSON writes
// them, or the row paints its lines over one another, cut.
QString oneLine(QString text) {
    for (const auto& [from, to] : {std::pair{u'\n', u"\\n"}, std::pair{u'\r', u"\\r"}, std::pair{u'\t', u"\\t"},
                                   std::pair{u'\u2028', u"\\u2028"}, std::pair{u'\u2029', u"\\u2029"}}) {
        text.replace(QChar(from), QString::fromUtf16(to));
    }
    return text;
}
}  // namespace

QString JsonTreeModel::keyPrefix(const QModelIndex& index) const {
    const Node* n = nodeOf(index);
    if (!n->hasKey) return {};
    if (n->listItem) return QStringLiteral("[%1]: ").arg(n->row);
    return oneLine(n->key) + QStringLiteral(": ");
}

bool JsonTreeModel::isCollection(const QModelIndex& index) const { return index.isValid() && nodeOf(index)->collection(); }

namespace {
QString scalarText(const Json& v) {
    if (v.is_null()) return QStringLiteral("null");
    if (v.is_string()) return QLatin1Char('"') + oneLine(QString::fromStdString(v.get<std::string>())) + QLatin1Char('"');
    return QString::fromStdString(v.dump());
}
}  // namespace

QString JsonTreeModel::lineText(const QModelIndex& index, bool expanded) const {
    const Node* n = nodeOf(index);
    if (!n->value) return n->closesMap ? QStringLiteral("}") : QStringLiteral("]");
    const QString prefix = keyPrefix(index);
    if (!n->collection()) return prefix + scalarText(*n->value);
    const bool map = n->value->is_object();
    const QString open = map ? QStringLiteral("{") : QStringLiteral("[");
    if (expanded) return prefix + open;
    return prefix + open + QStringLiteral(" %1 ").arg(n->value->size()) + (map ? QLatin1Char('}') : QLatin1Char(']'));
}

QColor JsonTreeModel::valueColor(const QModelIndex& index) const {
    const Node* n = nodeOf(index);
    if (!n->value || n->collection()) return {};
    if (n->value->is_string()) return QColor(0x15, 0x80, 0x3D);
    if (n->value->is_number()) return QColor(0xDC, 0x26, 0x26);
    if (n->value->is_boolean()) return QColor(0xA1, 0x62, 0x07);
    return QColor(0x6B, 0x72, 0x80);
}

QString JsonTreeModel::nodeJson(const QModelIndex& index) const {
    const Node* n = nodeOf(index);
    if (!index.isValid() || !n->value) return {};
    return QString::fromStdString(n->value->dump(2));
}

QVariant JsonTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return lineText(index, false);
    return {};
}

namespace {

// Paints a line with its key in the text colour and a scalar in its value
// colour; a collection's header follows the view's fold state.
class JsonLineDelegate : public QStyledItemDelegate {
public:
    JsonLineDelegate(JsonView* view, JsonTreeModel* model) : QStyledItemDelegate(view), view_(view), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setFont(option.font);
        const QFontMetrics fm(option.font);
        const QColor value = model_->valueColor(index);
        if (!value.isValid()) {
            painter->setPen(text);
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                              fm.elidedText(view_->lineText(index), Qt::ElideRight, area.width()));
        } else {
            const QString prefix = model_->keyPrefix(index);
            const QString whole = view_->lineText(index);
            const QString shown = whole.mid(prefix.size());
            painter->setPen(text);
            const QString keyShown = fm.elidedText(prefix, Qt::ElideRight, area.width());
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, keyShown);
            QRect rest = area;
            rest.setLeft(area.left() + fm.horizontalAdvance(keyShown));
            painter->setPen(selected ? text : value);
            painter->drawText(rest, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(shown, Qt::ElideRight, rest.width()));
        }
        painter->restore();
    }

private:
    JsonView* view_;
    JsonTreeModel* model_;
};

class JsonTreeView : public QTreeView {
public:
    explicit JsonTreeView(JsonView* owner) : QTreeView(owner), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QModelIndex current = currentIndex();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current.isValid()) {
            if (owner_->model()->isCollection(current)) setExpanded(current, !isExpanded(current));
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Copy) && current.isValid()) {
            owner_->copyNode(current);
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
    }

private:
    JsonView* owner_;
};

}  // namespace

JsonView::JsonView(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("jsonView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The depth-limited reader: a body from the back office is outside text.
    Json document = zt_core::parseJsonText(text.toStdString());
    if (document.is_discarded()) {
        raw_ = new QPlainTextEdit(this);
        raw_->setObjectName(QStringLiteral("jsonRawBlock"));
        raw_->setReadOnly(true);
        raw_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        raw_->setFont(mono);
        raw_->setPlainText(text);
        layout->addWidget(raw_);
        return;
    }
    model_ = new JsonTreeModel(std::move(document), this);
    tree_ = new JsonTreeView(this);
    tree_->setObjectName(QStringLiteral("jsonTree"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->setFont(mono);
    tree_->setIndentation(16);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setItemDelegate(new JsonLineDelegate(this, model_));
    tree_->setModel(model_);
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Copy node"), tree_);
    copy->setObjectName(QStringLiteral("jsonCopyNode"));
    connect(copy, &QAction::triggered, this, [this] { copyNode(tree_->currentIndex()); });
    tree_->addAction(copy);
    // The root and its entries open, deeper collections closed.
    tree_->expandToDepth(1);
    tree_->setCurrentIndex(model_->index(0, 0));
    layout->addWidget(tree_);
}

QString JsonView::lineText(const QModelIndex& index) const {
    if (!model_) return {};
    return model_->lineText(index, tree_->isExpanded(index));
}

void JsonView::copyNode(const QModelIndex& index) {
    if (!model_ || !index.isValid()) return;
    const QString json = model_->nodeJson(index);
    if (json.isEmpty()) return;
    QApplication::clipboard()->setText(json);
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    options.durationMs = 1000;
    zt_core::showSnackBar(this, QStringLiteral("Copied node"), options);
}

}  // namespace zt_app_shell

#include "moc_json_view.cpp"
