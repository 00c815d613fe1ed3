/*
 * Shows one discount in a sheet: a fixed header with its name, and below it a body that is
 * replaced as the read goes on. The constructor renders once and starts load(), which stores its
 * answer and renders again, giving either the failure text or the pills and sections. Which body
 * appears depends on loading_ first and then on detail_. The sections carry their title as a
 * property, through which their texts can be read back.
 */
#include "rodi/app/ui/catalog/discount_details_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/domain/apply_discount/discounts_cubit.h"
#include "rodi/domain/catalog/catalog_display.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

constexpr QRgb kDiscountSheetIconGrey = 0xFF606C80u;
// Set on each section box with its title, so sectionTitles() and sectionTexts() can tell the boxes
// apart, as they all have the same object name.
const char* const kDiscountSectionProperty = "sectionTitle";

using catalog_display::Row;

// A pill of the header: light grey with a border (the tags) or light blue
// (the value), an optional icon before its text.
QWidget* discountPill(const QString& text, const QString& icon, bool value, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(value ? QStringLiteral("discountValuePill") : QStringLiteral("discountTag"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box itself, so the border and background do not spread to the icon
    // and label inside it.
    box->setStyleSheet(value ? QStringLiteral("QWidget#discountValuePill { background: #E2F4FF; border-radius: 10px; }")
                             : QStringLiteral("QWidget#discountTag { background: #F2F9FA; border: 1px solid #E8E8ED;"
                                              " border-radius: 10px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(value ? 10 : 8, value ? 6 : 3, value ? 12 : 8, value ? 6 : 3);
    row->setSpacing(4);
    if (!icon.isEmpty()) {
        const int size = value ? 18 : 12;
        row->addWidget(zt_widgets::widgetIcon(icon, size, size, QColor(value ? catalog_ui::kDark : catalog_ui::kGrey), box));
    }
    QLabel* label = value ? catalog_ui::text(text, 16, 700, QColor(catalog_ui::kDark), box)
                          : catalog_ui::text(text, 11, 600, QColor(catalog_ui::kGrey), box);
    label->setObjectName(value ? QStringLiteral("discountValueText") : QStringLiteral("discountTagText"));
    row->addWidget(label);
    return box;
}

// A section: a white box with its title and its rows (icon, label 110
// wide, value), the rows aligned at their tops.
QWidget* discountSection(const QString& title, const std::vector<std::pair<QString, Row>>& rows, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("discountSection"));
    box->setProperty(kDiscountSectionProperty, title);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#discountSection { background: white; border: 1px solid #E8E8ED;"
                                      " border-radius: 12px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    auto* heading = catalog_ui::text(title, 13, 700, QColor(catalog_ui::kDark), box);
    heading->setObjectName(QStringLiteral("discountSectionTitle"));
    column->addWidget(heading);
    column->addSpacing(8);
    for (const auto& [icon, entry] : rows) {
        auto* line = new QWidget(box);
        line->setObjectName(QStringLiteral("discountRow"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(8);
        row->addWidget(zt_widgets::widgetIcon(icon, 18, 18, QColor(kDiscountSheetIconGrey), line), 0, Qt::AlignTop);
        auto* label = catalog_ui::text(entry.label, 12, 400, QColor(catalog_ui::kGrey), line);
        label->setObjectName(QStringLiteral("discountRowLabel"));
        // One fixed width for the labels makes the values of all rows start at the same place; a
        // long value wraps in the room that is left.
        label->setFixedWidth(110);
        row->addWidget(label, 0, Qt::AlignTop);
        auto* value = catalog_ui::text(entry.value, 13, 600, QColor(catalog_ui::kDark), line);
        value->setObjectName(QStringLiteral("discountRowValue"));
        value->setWordWrap(true);
        row->addWidget(value, 1, Qt::AlignTop);
        column->addWidget(line);
    }
    return box;
}

// Pairs rows with icons by position, and rows beyond the icons repeat the last one. With three
// icons and five rows, the fourth and fifth rows get the third icon; with one icon every row gets
// it. An empty icon list gives empty names.
std::vector<std::pair<QString, Row>> discountRowsWithIcons(const std::vector<Row>& rows, const QStringList& icons) {
    std::vector<std::pair<QString, Row>> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.emplace_back(icons.value(static_cast<qsizetype>(i), icons.isEmpty() ? QString() : icons.last()), rows[i]);
    return out;
}

// The icons of the Overview rows by label: the maximum off is left out
// when it is 0, so they are not by position.
QString discountOverviewIcon(const QString& label) {
    // These strings have to match the labels that overviewRows() produces, letter for letter; a
    // label that matches none of them gets the wallet icon.
    if (label == QLatin1String("Discount type")) return QStringLiteral("sell");
    if (label == QLatin1String("Value")) return QStringLiteral("money_off");
    if (label == QLatin1String("Maximum off")) return QStringLiteral("arrow_upward");
    return QStringLiteral("wallet_icon");
}

}  // namespace

DiscountDetailsSheet::DiscountDetailsSheet(DiscountsCubit* cubit, qint64 discountId, QString discountName, QWidget* parent)
    : QWidget(parent), cubit_(cubit), discountId_(discountId), discountName_(std::move(discountName)) {
    setObjectName(QStringLiteral("discountDetailsSheet"));
    // A QWidget subclass does not paint the background of its style sheet without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#discountDetailsSheet { background: #F2F9FA; }"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("discountSheetHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#discountSheetHeader { background: white; }"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 12, 12);
    headerColumn->setSpacing(0);
    auto* top = new QHBoxLayout;
    auto* caption = catalog_ui::text(QStringLiteral("Discount details"), 12, 500, QColor(catalog_ui::kGrey), header);
    caption->setObjectName(QStringLiteral("discountSheetCaption"));
    top->addWidget(caption, 1);
    // The click handler keeps a guarded pointer, so it does nothing once the sheet has been
    // destroyed.
    QPointer<DiscountDetailsSheet> self(this);
    auto* close = zt_widgets::crossButton(
        [self] {
            if (self) zt_core::AppNavigator::pop(self);
        },
        header);
    close->setObjectName(QStringLiteral("discountSheetClose"));
    close->setToolTip(QStringLiteral("Close"));
    closeButton_ = close;
    top->addWidget(close);
    headerColumn->addLayout(top);
    auto* name = catalog_ui::text(discountName_, 18, 700, QColor(catalog_ui::kDark), header);
    name->setObjectName(QStringLiteral("discountSheetName"));
    name->setWordWrap(true);
    headerColumn->addWidget(name);
    headerColumn->addSpacing(12);
    badges_ = new QWidget(header);
    badges_->setObjectName(QStringLiteral("discountSheetBadges"));
    // The layout installs itself on badges_ and stays empty until the detail has arrived; render()
    // fetches it back through badges_->layout().
    new QHBoxLayout(badges_);
    badges_->layout()->setContentsMargins(0, 0, 0, 0);
    // Hidden while there are no pills, and so also after a failed read; only the loaded branch of
    // render() shows it.
    badges_->hide();
    headerColumn->addWidget(badges_);
    column_->addWidget(header);

    // render() uses column_ and badges_, so both have to be built before this call. load() runs at
    // once up to its first wait, and without a cubit it never waits, so its own render() then
    // happens before the constructor returns.
    render();
    zt_logging::runGuarded(load(), QStringLiteral("DiscountDetailsSheet"));
}

// The sheet is made without a parent and handed to the navigator; the task ends with the result of
// that push.
QCoro::Task<QVariant> DiscountDetailsSheet::show(QWidget* context, DiscountsCubit* cubit, qint64 discountId,
                                                 QString discountName) {
    auto* sheet = new DiscountDetailsSheet(cubit, discountId, std::move(discountName));
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 460;
    auto opening = zt_core::AppNavigator::adaptivePush(context, sheet, options);
    co_return co_await std::move(opening);
}

QCoro::Task<void> DiscountDetailsSheet::load() {
    QPointer<DiscountDetailsSheet> self(this);
    std::optional<zt_core::DiscountDetail> detail;
    // The sheet does not own the cubit. Without one the read is skipped and detail stays empty,
    // which ends in the same failure text as a read that brings nothing.
    if (QPointer<DiscountsCubit> cubit = cubit_) {
        auto reading = cubit->getDiscountDetail(discountId_);
        detail = co_await std::move(reading);
    }
    // Closed meanwhile: the answer has nothing left to show.
    if (!self) co_return;
    // Both members have to be set before render(), which picks the body from them.
    self->detail_ = std::move(detail);
    self->loading_ = false;
    self->render();
}

// Swaps the body for the one that fits the current state. The old body is still in column_ until
// its deferred delete runs, so it is hidden first and takes up no room beside the new one.
void DiscountDetailsSheet::render() {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    QWidget* body = nullptr;
    // Tested before detail_, which is empty during the read as well; the other way round the
    // failure text would show while the answer is still on its way.
    if (loading_) {
        body = zt_widgets::CommonStates::loading(this);
        body->setObjectName(QStringLiteral("discountSheetLoading"));
    } else if (!detail_) {
        auto* failed = catalog_ui::text(QStringLiteral("Discount details couldn't be loaded."), 14, 500, QColor(catalog_ui::kGrey), this);
        failed->setObjectName(QStringLiteral("discountSheetFailed"));
        failed->setAlignment(Qt::AlignCenter);
        failed->setWordWrap(true);
        body = failed;
    } else {
        const zt_core::DiscountDetail& d = *detail_;
        const QString currency = zt_auth::SessionManager::instance().currencyCode();
        // The cast relies on the constructor having given badges_ a QHBoxLayout. Pills are added
        // here without clearing earlier ones, which works because load() is started once and this
        // branch needs its answer.
        auto* badgeRow = static_cast<QHBoxLayout*>(badges_->layout());
        badgeRow->setSpacing(6);
        QWidget* pill = discountPill(catalog_display::valueDisplay(d.discountType, d.discountValue, currency),
                                     QStringLiteral("sell"), true, badges_);
        // A fixed size policy keeps the value pill at its own size, so the tag box beside it gets
        // the spare width.
        pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        badgeRow->addWidget(pill, 0, Qt::AlignTop);
        // The tags take the rest of the row, against its end, and wrap
        // under one another where a wide price leaves too little of it.
        auto* tagBox = new QWidget(badges_);
        tagBox->setObjectName(QStringLiteral("discountSheetTags"));
        auto* tagFlow = new zt_widgets::FlowLayout(tagBox, 6);
        tagFlow->setEndAligned(true);
        const QStringList tags = catalog_display::tagsOf(d);
        for (qsizetype i = 0; i < tags.size(); ++i) {
            // The third tag alone gets the clock icon, so this depends on the order in which
            // tagsOf() lists them. With two tags or fewer no icon is drawn.
            const bool slotted = i == 2;
            tagFlow->addWidget(discountPill(tags[i], slotted ? QStringLiteral("ic_fd_clock") : QString(), false, tagBox));
        }
        badgeRow->addWidget(tagBox, 1, Qt::AlignVCenter);
        badges_->show();

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("discountSheetSections"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The content follows the width of the view, so long values wrap and the sideways scroll
        // bar can stay off.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Made without a parent because setWidget() below hands it to the scroll area.
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("discountSheetContent"));
        content->setAttribute(Qt::WA_StyledBackground);
        content->setStyleSheet(QStringLiteral("QWidget#discountSheetContent { background: #F2F9FA; }"));
        auto* sections = new QVBoxLayout(content);
        sections->setContentsMargins(12, 12, 12, 12);
        sections->setSpacing(12);
        std::vector<std::pair<QString, Row>> overview;
        for (const Row& row : catalog_display::overviewRows(d, currency)) overview.emplace_back(discountOverviewIcon(row.label), row);
        sections->addWidget(discountSection(QStringLiteral("Overview"), overview, content));
        // The icons go by position here, so they have to follow the order of validityRows().
        sections->addWidget(discountSection(QStringLiteral("Validity"),
                                    discountRowsWithIcons(catalog_display::validityRows(d),
                                              {QStringLiteral("calendar"), QStringLiteral("event_repeat"),
                                               QStringLiteral("universal_currency")}),
                                    content));
        sections->addWidget(discountSection(QStringLiteral("Applied products"),
                                    discountRowsWithIcons({catalog_display::appliedProductsRow(d)}, {QStringLiteral("inventory")}),
                                    content));
        if (catalog_display::showsTargetProducts(d)) {
            sections->addWidget(discountSection(QStringLiteral("Target products"),
                                        discountRowsWithIcons({catalog_display::targetProductsRow(d)}, {QStringLiteral("layers")}),
                                        content));
        }
        const std::vector<Row> slotRows = catalog_display::slotRows(d);
        // Without slot rows the whole section is left out, title included.
        if (!slotRows.empty())
            sections->addWidget(discountSection(QStringLiteral("Discount slots"), discountRowsWithIcons(slotRows, {QStringLiteral("ic_fd_clock")}), content));
        sections->addSpacing(12);
        // The stretch takes the spare height, so a few short sections stay at the top and are not
        // pulled apart.
        sections->addStretch(1);
        scroll->setWidget(content);
        body = scroll;
    }
    column_->addWidget(body, 1);
    // A child added to a parent that is already visible stays hidden until it is shown, which is
    // the case when an answer arrives with the sheet open.
    body->show();
    body_ = body;
}

// Reads the titles back from the current body. The loading and failure bodies hold no sections, so
// they give an empty list.
QStringList DiscountDetailsSheet::sectionTitles() const {
    QStringList titles;
    if (!body_) return titles;
    for (QWidget* box : body_->findChildren<QWidget*>(QStringLiteral("discountSection")))
        titles << box->property(kDiscountSectionProperty).toString();
    return titles;
}

// Gives label and value in turn for each row of the section, so two rows make four strings. A
// title that no section has gives an empty list.
QStringList DiscountDetailsSheet::sectionTexts(const QString& title) const {
    QStringList texts;
    if (!body_) return texts;
    for (QWidget* box : body_->findChildren<QWidget*>(QStringLiteral("discountSection"))) {
        if (box->property(kDiscountSectionProperty).toString() != title) continue;
        for (QWidget* row : box->findChildren<QWidget*>(QStringLiteral("discountRow"))) {
            // Neither lookup is checked for null: discountSection() gives every row both labels
            // under these names, and renaming one there would break this.
            texts << row->findChild<QLabel*>(QStringLiteral("discountRowLabel"))->text()
                  << row->findChild<QLabel*>(QStringLiteral("discountRowValue"))->text();
        }
    }
    return texts;
}

void DiscountDetailsSheet::showEvent(QShowEvent* event) {
    // The close button takes the focus only when nothing inside the sheet has it, so showing the
    // sheet again does not move it from where it was.
    QWidget::showEvent(event);
    // Escape and Enter reach the sheet, not the list under it.
    if (!focusWidget() || !isAncestorOf(focusWidget())) closeButton_->setFocus(Qt::OtherFocusReason);
}

// Keys other than Escape go on to QWidget, which ignores them so that they can reach the parent.
void DiscountDetailsSheet::keyPressEvent(QKeyEvent* event) {
    if (!catalog_ui::closeOnEscape(this, event)) QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_discount_details_sheet.cpp"
