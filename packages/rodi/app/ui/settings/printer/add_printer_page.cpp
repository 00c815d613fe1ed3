/*
 * Lets the user describe a printer, try it with a test print and store it, as a new one or as a
 * change to an existing one. The choices live in small cubits and a few members; when one changes,
 * the draw method of its slot empties the slot and builds it again from that state. Choosing a
 * connection starts a search whose result passes through onDevices into listed_ and device_.
 * Saving goes from save, which checks the form, to saveNow, which reads the session and sends the
 * request, and onChange follows the cubit until the local write is done and the page closes.
 * create pairs the constructor with open, which fills the slots for the first time.
 */
#include "rodi/app/ui/settings/printer/add_printer_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/settings/printer/printer_form_rules.h"
#include "rodi/domain/settings/printer/printer_settings_cubits.h"
#include "tillprint/transport/zt_printer_factory.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/ipv4_address.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kAddPrinterTag = QStringLiteral("AddPrinterPage");

// One platform for the whole process, made at the first call. Whatever setDevicePlatform stores is
// used by the next search or test print, also on a page that is already open.
tillprint::PrinterPlatform& addPrinterPlatform() {
    static tillprint::PrinterPlatform platform;
    return platform;
}

// Empties a slot of the form for a redraw and gives its layout; the control
// that had the focus there gets it back from restoreAddPrinterFocus.
struct AddPrinterFocus {
    // Empty when the focus was outside the slot or on a control without a name; nothing is
    // restored then.
    QString name;
    // Tells apart controls that share a name, such as the radio buttons of a group; -1 means the
    // name alone decides.
    int index = -1;
};

// Must run before the new controls are made, since it takes out whatever the slot's layout holds.
// It reaches widgets directly in the slot and those in a layout one level down; deeper ones go
// with the widget that owns them.
AddPrinterFocus clearAddPrinterSlot(QWidget* slot) {
    AddPrinterFocus kept;
    QWidget* focused = QApplication::focusWidget();
    if (focused && slot->isAncestorOf(focused)) {
        // Kept as a name and a number, not as a pointer, because the control itself is about to be
        // replaced.
        kept.name = focused->objectName();
        kept.index = focused->property("choiceIndex").isValid() ? focused->property("choiceIndex").toInt() : -1;
        // The focus moves off before the control goes, so it never lands on a neighbour.
        slot->setFocus();
    }
    QLayout* layout = slot->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once and deleted by the event loop later, so a control whose own signal
            // caused the redraw is still alive when that signal returns.
            w->hide();
            w->deleteLater();
        }
        // Null for an item that holds a widget. A nested layout does not own its widgets, so they
        // are cleared one by one before the layout is deleted with its item.
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                if (QWidget* w = child->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete child;
            }
        }
        delete item;
    }
    return kept;
}

// Call it after the new controls have been added; it has nothing to find before that.
void restoreAddPrinterFocus(QWidget* slot, const AddPrinterFocus& kept) {
    if (kept.name.isEmpty()) return;
    for (QWidget* w : slot->findChildren<QWidget*>(kept.name)) {
        // The old controls can still be children of the slot under the same name until their
        // deletion runs. They were hidden by clearAddPrinterSlot, which is how this test passes
        // them over.
        if (!w->isHidden() && (kept.index < 0 || w->property("choiceIndex").toInt() == kept.index)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// The empty container the draw methods fill. Its layout must exist from the start, as
// clearAddPrinterSlot uses it without a check.
QWidget* addPrinterSlot(QWidget* parent, const QString& name) {
    auto* slot = new QWidget(parent);
    slot->setObjectName(name);
    // Tab and clicks skip the slot, yet setFocus from code still works on it, which
    // clearAddPrinterSlot needs to park the focus.
    slot->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return slot;
}

QLabel* addPrinterHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    heading->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px; color: #161747;"));
    return heading;
}

void addPrinterAlert(QWidget* context, const QString& message, zt_core::AlertType type) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

// The radio group's buttons numbered, so a redraw gives the focus back.
void numberChoices(zt_widgets::RadioButtonGroup* group, const QString& name) {
    // The numbers follow the order of the buttons, so they match from one redraw to the next as
    // long as the choices keep their order.
    int index = 0;
    for (QRadioButton* radio : group->buttons()) {
        radio->setObjectName(name);
        radio->setProperty("choiceIndex", index++);
        // Reachable by Tab as well as by a click, so the choices can be used from the keyboard.
        radio->setFocusPolicy(Qt::StrongFocus);
    }
}

// Pairs of button label and connection value. The value, not the label, is what connection_ holds
// and drawDevices compares: "USB Printer" on the button is "USB" everywhere else.
const std::vector<std::pair<QString, QString>>& connectionChoices() {
    static const std::vector<std::pair<QString, QString>> choices{{QStringLiteral("Bluetooth Printer"), QStringLiteral("Bluetooth")},
                                                                  {QStringLiteral("USB Printer"), QStringLiteral("USB")},
                                                                  {QStringLiteral("Wifi Printer"), QStringLiteral("Wifi")}};
    return choices;
}

// The parameters are taken by value because the coroutine outlives the call: its frame keeps the
// printer and the text until printing ends, while the QPointer lets the page close in between.
QCoro::Task<void> sendAddPrinterTestPrint(QPointer<QWidget> page, std::shared_ptr<tillprint::ZTPrinter> printer,
                                          QString text) {
    // Nothing waits for it; a failure tells its reason while the page is there.
    auto printing = printer->testPrint(text);
    // The await comes first in the condition, so the page is tested after the wait and not before
    // it. Success stays silent.
    if (co_await std::move(printing) || !page) co_return;
    // Wrapped as a response because the helper that words the message takes one.
    GenericPrintResponse failure;
    failure.message = printer->lastFailure();
    addPrinterAlert(page, PrinterErrorHelper::messageOf(page, failure), zt_core::AlertType::error);
}

}  // namespace

void AddPrinterPage::setDevicePlatform(tillprint::PrinterPlatform platform) { addPrinterPlatform() = std::move(platform); }

tillprint::PrinterPlatform AddPrinterPage::devicePlatform() { return addPrinterPlatform(); }

// Without a printer the form starts empty and saves a new one; with a printer it edits that one.
// The task gives what the page was popped with: true after a finished save, no value after Escape.
QCoro::Task<QVariant> AddPrinterPage::navigate(QWidget* context, std::optional<zt_core::PrinterData> printer) {
    auto opening = zt_core::AppNavigator::adaptivePush(context, create(std::move(printer)));
    co_return co_await std::move(opening);
}

// Use this instead of the bare constructor: until open has run, the slots are empty and the
// printer's values are not on the form.
AddPrinterPage* AddPrinterPage::create(std::optional<zt_core::PrinterData> printer) {
    auto* page = new AddPrinterPage(std::move(printer));
    page->open();
    return page;
}

// The cubits are children of the page and go with it. Nothing is searched or loaded here; that
// waits for open.
AddPrinterPage::AddPrinterPage(std::optional<zt_core::PrinterData> printer) : printer_(std::move(printer)) {
    setObjectName(QStringLiteral("addPrinterPage"));
    changes_ = new AddUpdatePrinterCubit(this);
    devices_ = new DeviceLoaderCubit(this);
    configurations_ = new GetPrinterConfigurationCubit(this);
    model_ = new zt_core::SingleSelectionCubit<QString>(std::nullopt, this);
    connection_ = new zt_core::SingleSelectionCubit<QString>(std::nullopt, this);
    // Paper size and type begin with a default, so save has no check for them. Model and
    // connection begin without a choice and are checked there.
    paperSize_ = new zt_core::SingleSelectionCubit<QString>(QStringLiteral("58"), this);
    printerType_ = new zt_core::SingleSelectionCubit<QString>(QStringLiteral("Receipt"), this);
    configuration_ = new zt_core::SingleSelectionCubit<zt_core::PrinterConfigurationData>(std::nullopt, this);
    // Comes before the connections, because the handlers draw into slots that build creates.
    build();
    connect(devices_, &zt_core::StateNotifier::stateChanged, this, [this] { onDevices(); });
    connect(changes_, &zt_core::StateNotifier::stateChanged, this, [this] { onChange(); });
    connect(configurations_, &zt_core::StateNotifier::stateChanged, this, [this] { drawConfiguration(); });
    // The device list belongs to one connection type, so both slots are redrawn together.
    connect(connection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        drawConnections();
        drawDevices();
    });
    connect(paperSize_, &zt_core::StateNotifier::stateChanged, this, [this] { drawPaperAndType(); });
    // The configuration slot depends on the type: it has content for "Kitchen" and "Both" and is
    // empty for "Receipt".
    connect(printerType_, &zt_core::StateNotifier::stateChanged, this, [this] {
        drawPaperAndType();
        drawConfiguration();
    });
    connect(configuration_, &zt_core::StateNotifier::stateChanged, this, [this] { drawConfiguration(); });
}

// An empty string stands for no choice yet; drawDevices shows nothing for it.
QString AddPrinterPage::connectionType() const { return connection_->state().selected.value_or(QString()); }

// Makes the parts that stay for the life of the page. What changes later is drawn into the slots,
// so the name field and the model box are not touched by a redraw.
void AddPrinterPage::build() {
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->add_printer(), {}, true, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addPrinterScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    form->setObjectName(QStringLiteral("addPrinterForm"));
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(20, 16, 20, 16);
    fields->setSpacing(14);

    zt_widgets::InputField::Options nameOptions;
    nameOptions.required = true;
    auto* name = new zt_widgets::InputField(texts->printer_name(), nameOptions, form);
    name_ = name->lineEdit();
    name_->setObjectName(QStringLiteral("printerNameInput"));
    fields->addWidget(name);
    nameError_ = new QLabel(form);
    nameError_->setObjectName(QStringLiteral("printerNameError"));
    nameError_->setStyleSheet(QStringLiteral("color: #D92D20; font-size: 12px;"));
    nameError_->hide();
    fields->addWidget(nameError_);
    // textEdited reports typing but not setText, so the message goes as soon as the user corrects
    // the name.
    connect(name_, &QLineEdit::textEdited, nameError_, &QLabel::hide);

    std::vector<std::pair<QString, QVariant>> models;
    for (const char* model : {"Sunmi", "PAX", "Imin", "Other"}) models.emplace_back(QString::fromLatin1(model), QString::fromLatin1(model));
    // model_ has no listener on this page: the box shows the choice itself, and save reads it from
    // model_.
    modelBox_ = new zt_widgets::DropDown(texts->select_model(), models, QVariant(),
                                         [this](const QVariant& value) { model_->select(value.toString()); }, QString(), form);
    modelBox_->comboBox()->setObjectName(QStringLiteral("printerModelBox"));
    fields->addWidget(modelBox_);

    fields->addWidget(addPrinterHeading(texts->select_connection_type(), form));
    connectionsSlot_ = addPrinterSlot(form, QStringLiteral("printerConnectionSlot"));
    fields->addWidget(connectionsSlot_);
    devicesSlot_ = addPrinterSlot(form, QStringLiteral("printerDeviceSlot"));
    fields->addWidget(devicesSlot_);
    paperSlot_ = addPrinterSlot(form, QStringLiteral("printerPaperSlot"));
    fields->addWidget(paperSlot_);
    configurationSlot_ = addPrinterSlot(form, QStringLiteral("printerConfigurationSlot"));
    fields->addWidget(configurationSlot_);
    fields->addStretch(1);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);

    // Lies outside the scroll area, so the buttons stay in view on a long form.
    bottomSlot_ = addPrinterSlot(this, QStringLiteral("printerBottomBar"));
    bottomSlot_->layout()->setContentsMargins(20, 10, 20, 14);
    column->addWidget(bottomSlot_);
}

// Puts a stored printer on the form, draws all slots and asks for the printer configurations.
// Empty stored values are skipped, so the defaults of paper size and type survive them.
void AddPrinterPage::open() {
    if (printer_) {
        const zt_core::PrinterData& p = *printer_;
        if (!p.printSize.isEmpty()) paperSize_->select(p.printSize);
        if (!p.printerType.isEmpty()) printerType_->select(p.printerType);
        if (!p.printerModel.isEmpty()) {
            model_->select(p.printerModel);
            // A model the box does not offer is not found and gives -1, which leaves the box
            // without a choice.
            modelBox_->comboBox()->setCurrentIndex(modelBox_->comboBox()->findData(p.printerModel));
        }
        // A description that is not a device leaves the page without one.
        device_ = storedPrinterDevice(p.printerDeviceMeta);
        name_->setText(p.printerName);
        // Comes after device_ is set, because onDevices matches the found devices against it. It
        // goes straight to startDiscovery, since selectConnectionType would drop the stored
        // device.
        if (!p.connectionType.isEmpty()) {
            connection_->select(p.connectionType);
            startDiscovery(p.connectionType);
        }
    }
    // The selections above may have drawn some slots already; a second drawing is harmless because
    // each one starts by clearing its slot.
    drawConnections();
    drawDevices();
    drawPaperAndType();
    drawConfiguration();
    drawBottomBar();
    // Asked for whatever the type, so the list can be there when the user changes from "Receipt"
    // to "Kitchen".
    zt_logging::runGuarded(configurations_->getPrinterConfiguration(), kAddPrinterTag);
}

// Ignored while a search runs, so two searches do not overlap. Choosing the current type again
// drops the device and searches afresh.
void AddPrinterPage::selectConnectionType(const QString& type) {
    if (devices_->isLoading()) return;
    // Dropped before the new type is selected, whose signal redraws the device slot; a Bluetooth
    // device would otherwise still be drawn under "Wifi".
    device_.reset();
    manualIp_ = false;
    connection_->select(type);
    startDiscovery(type);
}

// Starts the search without waiting for it; loading, result and failure come back through
// onDevices.
void AddPrinterPage::startDiscovery(const QString& type) {
    QPointer<AddPrinterPage> page(this);
    PrinterDeviceLoader loader = [page](QString connectionType) -> QCoro::Task<std::vector<zt_core::PrinterDevice>> {
        // Read when the loader is called, not when it is made. If the page has gone by then, the
        // size is an empty string.
        const QString paper = page ? page->paperSize_->state().selected.value_or(QString()) : QString();
        return discoverPrinterDevices(std::move(connectionType), paper, addPrinterPlatform());
    };
    zt_logging::runGuarded(devices_->load(type, std::move(loader)), kAddPrinterTag);
}

// Runs on each state of the search, and the connection row is redrawn too because its buttons are
// locked while loading.
void AddPrinterPage::onDevices() {
    if (const auto* loaded = std::get_if<DeviceLoaderLoaded>(&devices_->state())) {
        listed_ = distinctPrinterDevices(loaded->devices);
        // Needs the new listed_, so the list is set first. manualIp_ goes along so that the
        // rematch can tell a typed address from a found device.
        device_ = rematchPrinterDevice(device_, manualIp_, listed_);
    } else {
        // The list is dropped, but device_ is kept: a printer being edited does not lose its
        // device because a search is running or has failed.
        listed_.clear();
    }
    drawConnections();
    drawDevices();
}

// Builds the row anew from connection_ and the search state; a button holds no choice of its own.
void AddPrinterPage::drawConnections() {
    const AddPrinterFocus kept = clearAddPrinterSlot(connectionsSlot_);
    auto* row = new QWidget(connectionsSlot_);
    row->setObjectName(QStringLiteral("printerConnectionRow"));
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    // The same test with which selectConnectionType turns a choice away, so the locked look and
    // the behaviour agree.
    const bool locked = devices_->isLoading();
    int index = 0;
    for (const auto& [label, value] : connectionChoices()) {
        auto* button = new QPushButton(QStringLiteral("✔ ") + label, row);
        button->setObjectName(QStringLiteral("printerConnectionButton"));
        button->setProperty("choiceIndex", index++);
        button->setProperty("connectionType", value);
        button->setCheckable(true);
        const bool selected = connectionType() == value;
        button->setChecked(selected);
        button->setEnabled(!locked);
        button->setMinimumHeight(40);
        button->setStyleSheet(selected ? QStringLiteral("QPushButton { background: #2A6AB4; color: white; border-radius: 8px;"
                                                        " padding: 6px 12px; border: 2px solid #2A6AB4; }"
                                                        " QPushButton:focus { border-color: #161747; }")
                                       : QStringLiteral("QPushButton { background: white; color: #2A6AB4; border-radius: 8px;"
                                                        " padding: 6px 12px; border: 1px solid #2A6AB4; }"
                                                        " QPushButton:focus { border: 2px solid #161747; }"));
        const QString type = value;
        // The click has already flipped the checkable button, so its old mark is put back first.
        // selectConnectionType may redraw the row while this handler still runs; the button
        // survives that because clearing only schedules its deletion.
        connect(button, &QPushButton::clicked, this, [this, button, selected, type] {
            button->setChecked(selected);  // the redraw moves the selection
            selectConnectionType(type);
        });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    if (locked) {
        auto* faded = new QGraphicsOpacityEffect(row);
        faded->setOpacity(0.5);
        row->setGraphicsEffect(faded);
    }
    connectionsSlot_->layout()->addWidget(row);
    restoreAddPrinterFocus(connectionsSlot_, kept);
}

// What appears depends on the connection type first and the search state second. With no type, or
// one that is neither "QZ Printer" nor a searchable one, the slot stays empty.
void AddPrinterPage::drawDevices() {
    const AddPrinterFocus kept = clearAddPrinterSlot(devicesSlot_);
    auto* layout = static_cast<QVBoxLayout*>(devicesSlot_->layout());
    const auto texts = zt_widgets::textsOf(this);
    const QString type = connectionType();
    // None of the connection buttons offers this type; it can come from the stored connection type
    // of a printer being edited.
    if (type == QLatin1String("QZ Printer")) {
        auto* address = new QLineEdit(qzAddress_, devicesSlot_);
        address->setObjectName(QStringLiteral("qzAddressInput"));
        address->setPlaceholderText(texts->enter_address());
        // The text is mirrored into a member because the field is replaced at each redraw and
        // starts again from that member.
        connect(address, &QLineEdit::textChanged, this, [this](const QString& text) { qzAddress_ = text; });
        layout->addWidget(address);
        // This build has no QZ link to search with.
        auto* find = new zt_widgets::PrimaryOutlineButton(texts->find_qz_printers(), {}, {}, devicesSlot_);
        find->setObjectName(QStringLiteral("findQzPrintersButton"));
        find->setEnabled(false);
        layout->addWidget(find);
        restoreAddPrinterFocus(devicesSlot_, kept);
        return;
    }
    // The search state counts for these three types only; for another type the cubit's state has
    // no place on the form.
    const bool known = type == QLatin1String("Bluetooth") || type == QLatin1String("USB") || type == QLatin1String("Wifi");
    const DeviceLoaderState& state = devices_->state();
    if (known && std::holds_alternative<DeviceLoaderLoading>(state)) {
        auto* busy = new QProgressBar(devicesSlot_);
        busy->setObjectName(QStringLiteral("printerDiscoveryProgress"));
        // A range from 0 to 0 makes Qt show a moving busy bar instead of a percentage.
        busy->setRange(0, 0);
        busy->setMaximumHeight(6);
        layout->addWidget(busy);
    } else if (const auto* failed = known ? std::get_if<DeviceLoaderError>(&state) : nullptr) {
        auto* error = new QLabel(failed->message, devicesSlot_);
        error->setObjectName(QStringLiteral("printerDiscoveryError"));
        // Keeps markup in the message from being read as rich text.
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        error->setStyleSheet(QStringLiteral("color: #D92D20;"));
        layout->addWidget(error);
    } else if (known && std::holds_alternative<DeviceLoaderLoaded>(state)) {
        std::vector<std::pair<QString, QVariant>> items;
        // Position of the current device in listed_, or -1 when the search did not find it; the
        // box then opens without a choice.
        int shown = -1;
        for (int i = 0; i < static_cast<int>(listed_.size()); ++i) {
            // The value of an entry is its position in listed_, so the second device carries 1 and
            // the callback can look it up again.
            items.emplace_back(listed_[i].name, i);
            // Name and address must both match, since two devices can share a name.
            if (device_ && device_->name == listed_[i].name && device_->address == listed_[i].address) shown = i;
        }
        const QString label = type == QLatin1String("Bluetooth") ? texts->choose_a_bluetooth_printer()
                              : type == QLatin1String("USB")     ? texts->choose_a_usb_printer()
                                                                 : texts->choose_a_wifi_printer();
        // Stays empty for "Wifi", where the box for typing an address follows anyway.
        QString empty;
        if (listed_.empty() && type == QLatin1String("Bluetooth")) empty = texts->no_bluetooth_printer_found();
        if (listed_.empty() && type == QLatin1String("USB")) empty = texts->no_usb_printer_found();
        auto* box = new zt_widgets::DropDown(
            label, items, shown >= 0 ? QVariant(shown) : QVariant(),
            [this](const QVariant& value) {
                // The position refers to the list as it is now. It is checked because a later
                // search may have left a shorter list than the one the box was drawn from.
                const int at = value.toInt();
                if (at < 0 || at >= static_cast<int>(listed_.size())) return;
                device_ = listed_[at];
                // Picking from the list replaces a typed address, so the "Using printer at" line
                // goes with the next redraw.
                manualIp_ = false;
                // Not from inside the box's own signal: the redraw replaces it.
                QTimer::singleShot(0, this, [this] { drawDevices(); });
            },
            empty, devicesSlot_);
        box->setObjectName(QStringLiteral("printerDeviceField"));
        box->comboBox()->setObjectName(QStringLiteral("printerDeviceBox"));
        layout->addWidget(box);
        if (device_ && shown < 0 && !manualIp_) {
            // The printer's stored device, kept while discovery does not see
            // it: the cashier sees what a save keeps, not an empty choice.
            QString text = QStringLiteral("Printer in use: ") + device_->name;
            if (device_->address && !device_->address->isEmpty()) text += QStringLiteral(" (") + *device_->address + ')';
            auto* inUse = new QLabel(text, devicesSlot_);
            inUse->setObjectName(QStringLiteral("printerKeptDevice"));
            inUse->setTextFormat(Qt::PlainText);
            inUse->setWordWrap(true);
            inUse->setStyleSheet(QStringLiteral("color: #12B76A;"));
            layout->addWidget(inUse);
        }
    }

    // Drawn below whatever the search shows, so an address can be typed while it runs, after it
    // failed, or when it found other printers.
    if (type == QLatin1String("Wifi")) {
        auto* box = new QFrame(devicesSlot_);
        box->setObjectName(QStringLiteral("printerIpBox"));
        box->setStyleSheet(QStringLiteral("QFrame#printerIpBox { background: #F5F8FC; border: 1px solid #D6E4F5;"
                                          " border-radius: 10px; }"));
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(14, 12, 14, 12);
        auto* titleRow = new QHBoxLayout;
        zt_core::SvgIconOptions look;
        look.width = 20;
        look.height = 20;
        titleRow->addWidget(new zt_core::SvgIcon(QStringLiteral("lan"), look, box));
        auto* title = new QLabel(QStringLiteral("Add printer by IP"), box);
        title->setStyleSheet(QStringLiteral("font-weight: 600;"));
        titleRow->addWidget(title, 1);
        lines->addLayout(titleRow);
        auto* note = new QLabel(QStringLiteral("Can't see your printer in the list? Enter its IP address to add it directly."), box);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: #737491;"));
        lines->addWidget(note);
        lines->addWidget(new QLabel(QStringLiteral("Printer IP address"), box));
        auto* ip = new QLineEdit(ipText_, box);
        ip->setObjectName(QStringLiteral("printerIpInput"));
        ip->setPlaceholderText(QStringLiteral("e.g. 192.168.0.239"));
        connect(ip, &QLineEdit::textChanged, this, [this](const QString& text) { ipText_ = text; });
        ip->installEventFilter(this);  // its Enter adds the IP instead of saving
        lines->addWidget(ip);
        // The message remains through redraws until addPrinterByIp accepts an address.
        if (!ipError_.isEmpty()) {
            auto* error = new QLabel(ipError_, box);
            error->setObjectName(QStringLiteral("printerIpError"));
            error->setStyleSheet(QStringLiteral("color: #D92D20; font-size: 12px;"));
            lines->addWidget(error);
        }
        auto* add = new zt_widgets::PrimaryFilledButton(QStringLiteral("Add Printer"), [this] { addPrinterByIp(); }, {}, box);
        add->setObjectName(QStringLiteral("addPrinterByIpButton"));
        lines->addWidget(add);
        // Shown for a typed address only; a device picked from the list is already visible as the
        // choice of the box above.
        if (manualIp_ && device_ && device_->address && !device_->address->isEmpty()) {
            auto* usingRow = new QHBoxLayout;
            zt_core::SvgIconOptions tick;
            tick.width = 16;
            tick.height = 16;
            // Written as alpha, red, green, blue; the last three are the #12B76A of the text
            // beside the icon.
            tick.tint = QColor(0xFF12B76Au);
            usingRow->addWidget(new zt_core::SvgIcon(QStringLiteral("check_circle"), tick, box));
            auto* text = new QLabel(QStringLiteral("Using printer at ") + *device_->address, box);
            text->setObjectName(QStringLiteral("printerIpInUse"));
            text->setTextFormat(Qt::PlainText);
            text->setStyleSheet(QStringLiteral("color: #12B76A;"));
            usingRow->addWidget(text, 1);
            lines->addLayout(usingRow);
        }
        layout->addWidget(box);
    }
    restoreAddPrinterFocus(devicesSlot_, kept);
}

// Makes a device from the typed text without trying to reach it. A wrong address leaves the
// present device and manualIp_ as they were and just shows the message.
void AddPrinterPage::addPrinterByIp() {
    // Kept as the address is meant: "192.168.001.010" is 192.168.1.10, where
    // the network stack would read "010" as octal 8.
    const std::optional<QString> ip = zt_core::normalizedIpv4Address(ipText_);
    if (!ip) {
        ipError_ = QStringLiteral("Enter a valid IPv4 address");
        drawDevices();
        return;
    }
    ipError_.clear();
    // Set together with device_: the flag hides the "Printer in use" line of a stored device and
    // brings up the "Using printer at" line.
    manualIp_ = true;
    zt_core::PrinterDevice device;
    // The address is all that is known of the printer, so it serves as the device's name too.
    device.name = *ip;
    device.address = *ip;
    device_ = device;
    // Fills the printer's name for convenience, but a name the user has typed is kept.
    if (name_->text().trimmed().isEmpty()) name_->setText(*ip);
    drawDevices();
}

// Draws both radio groups from their cubits, so either change rebuilds the two of them.
void AddPrinterPage::drawPaperAndType() {
    const AddPrinterFocus kept = clearAddPrinterSlot(paperSlot_);
    const auto texts = zt_widgets::textsOf(this);
    auto* layout = paperSlot_->layout();
    layout->addWidget(addPrinterHeading(texts->printer_size(), paperSlot_));
    auto* sizes = new zt_widgets::RadioButtonGroup(
        {{QStringLiteral("58mm"), QStringLiteral("58")}, {QStringLiteral("80mm"), QStringLiteral("80")}},
        paperSize_->state().selected.value_or(QString()),
        [this](const QVariant& value) {
            const QString size = value.toString();
            // Selecting redraws this slot and replaces the group, so it waits until the group's
            // own signal has returned. The value is copied for that, and with the page as context
            // the call is dropped if the page goes first.
            QTimer::singleShot(0, this, [this, size] { paperSize_->select(size); });
        },
        paperSlot_);
    numberChoices(sizes, QStringLiteral("printerSizeChoice"));
    layout->addWidget(sizes);
    layout->addWidget(addPrinterHeading(texts->printer_type(), paperSlot_));
    auto* types = new zt_widgets::RadioButtonGroup(
        {{QStringLiteral("Receipt"), QStringLiteral("Receipt")},
         {QStringLiteral("Kitchen"), QStringLiteral("Kitchen")},
         {QStringLiteral("Both"), QStringLiteral("Both")}},
        printerType_->state().selected.value_or(QString()),
        [this](const QVariant& value) {
            const QString type = value.toString();
            // Deferred for the same reason as the size; this selection also redraws the
            // configuration slot.
            QTimer::singleShot(0, this, [this, type] { printerType_->select(type); });
        },
        paperSlot_);
    // Has to come before the focus is restored, which finds the radio buttons by this name and
    // number.
    numberChoices(types, QStringLiteral("printerTypeChoice"));
    layout->addWidget(types);
    restoreAddPrinterFocus(paperSlot_, kept);
}

// Runs when the list of rules, the printer type or the chosen rule changes, and works out from all
// three what the slot shows.
void AddPrinterPage::drawConfiguration() {
    const AddPrinterFocus kept = clearAddPrinterSlot(configurationSlot_);
    const QString type = printerType_->state().selected.value_or(QString());
    const GetPrinterConfigurationState& state = configurations_->state();
    // An edited printer's rule is found once the rules are there, and stays
    // the selection until another is chosen.
    if (const auto* loaded = std::get_if<GetPrinterConfigurationResult>(&state); loaded && !configurationMatched_) {
        // Set before the selection below, whose signal leads back into this method; the inner call
        // then skips the search and draws. It also keeps a later reload from overriding what the
        // user has chosen since.
        configurationMatched_ = true;
        if (printer_) {
            for (const auto& rule : loaded->configurations) {
                if (rule.id == printer_->printerConfigID) {
                    configuration_->select(rule);  // redraws through its signal
                    // The inner call has filled the slot by now; going on would add a second box.
                    return;
                }
            }
        }
    }
    // For other types the slot stays empty, but configuration_ keeps its rule, so a change to
    // "Receipt" and back shows it again.
    if (type != QLatin1String("Kitchen") && type != QLatin1String("Both")) return;
    const auto texts = zt_widgets::textsOf(this);
    auto* layout = configurationSlot_->layout();
    if (std::holds_alternative<GetPrinterConfigurationLoading>(state)) {
        auto* busy = new QProgressBar(configurationSlot_);
        busy->setObjectName(QStringLiteral("printerConfigurationProgress"));
        busy->setRange(0, 0);
        busy->setMaximumHeight(6);
        layout->addWidget(busy);
    } else if (const auto* failed = std::get_if<GetPrinterConfigurationError>(&state)) {
        auto* error = new QLabel(texts->error_message(failed->message), configurationSlot_);
        error->setObjectName(QStringLiteral("printerConfigurationError"));
        error->setTextFormat(Qt::PlainText);
        error->setStyleSheet(QStringLiteral("color: #D92D20;"));
        layout->addWidget(error);
    } else if (const auto* loaded = std::get_if<GetPrinterConfigurationResult>(&state)) {
        std::vector<std::pair<QString, QVariant>> items;
        for (const auto& rule : loaded->configurations) items.emplace_back(rule.configurationName, rule.id);
        const auto& chosen = configuration_->state().selected;
        // The callback gets its own copy of the rules, so a choice still resolves if the cubit's
        // state is replaced while the box is open.
        auto rules = loaded->configurations;
        auto* box = new zt_widgets::DropDown(
            texts->select_printer_configuration(), items, chosen ? QVariant(chosen->id) : QVariant(),
            [this, rules](const QVariant& value) {
                for (const auto& rule : rules) {
                    // The box carries the id alone; the whole rule is looked up again because
                    // configuration_ holds rules, not ids.
                    if (rule.id == value.toLongLong()) {
                        // Deferred, as the redraw that follows replaces the box whose signal is
                        // running.
                        QTimer::singleShot(0, this, [this, rule] { configuration_->select(rule); });
                    }
                }
            },
            QString(), configurationSlot_);
        box->comboBox()->setObjectName(QStringLiteral("printerConfigurationBox"));
        layout->addWidget(box);
    }
    restoreAddPrinterFocus(configurationSlot_, kept);
}

// Shows one of three things: a busy bar while the cubit is loading, Retry after the back office
// has taken the change, or the test and save buttons.
void AddPrinterPage::drawBottomBar() {
    const AddPrinterFocus kept = clearAddPrinterSlot(bottomSlot_);
    const auto texts = zt_widgets::textsOf(this);
    auto* bar = new QWidget(bottomSlot_);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    if (std::holds_alternative<AddPrinterLoading>(changes_->state())) {
        auto* busy = new QProgressBar(bar);
        busy->setObjectName(QStringLiteral("printerSaveProgress"));
        busy->setRange(0, 0);
        busy->setMaximumHeight(8);
        row->addWidget(busy);
    } else if (retryInsert_ || retryUpdate_) {
        // Calls the same save as the normal button; save sees the kept write and repeats that
        // instead of checking the form again.
        auto* retry = new zt_widgets::PrimaryFilledButton(QStringLiteral("Retry"), [this] { this->save(); }, {}, bar);
        retry->setObjectName(QStringLiteral("retryPrinterWriteButton"));
        row->addWidget(retry, 1);
    } else {
        auto* test = new zt_widgets::SecondaryButton(texts->test_print(), [this] { testPrint(); }, {}, bar);
        test->setObjectName(QStringLiteral("testPrintButton"));
        row->addWidget(test, 1);
        auto* save = new zt_widgets::PrimaryFilledButton(texts->save_printer(), [this] { this->save(); }, {}, bar);
        save->setObjectName(QStringLiteral("savePrinterButton"));
        row->addWidget(save, 1);
    }
    bottomSlot_->layout()->addWidget(bar);
    restoreAddPrinterFocus(bottomSlot_, kept);
}

// saving_ covers the reading of the session, changing_ the request and the local write after it.
// saveNow passes from one to the other without a wait in between, so a running save has no gap.
bool AddPrinterPage::isSaving() const { return saving_ || changing_; }

// Reads the flags and keeps nothing itself, so it has to be called again after they change. It
// shuts the back button, which is found by its object name.
void AddPrinterPage::lockWhileSaving() {
    const bool busy = isSaving();
    setProperty("barrierLocked", busy);
    for (auto* back : findChildren<QWidget*>(QStringLiteral("appBarBack"))) back->setEnabled(!busy);
}

// Gets the keys the focused control leaves unhandled, so Enter in the name field can save the
// form. The IP field is the exception, see eventFilter.
void AddPrinterPage::keyPressEvent(QKeyEvent* event) {
    // A full page has no barrier to dismiss: Escape closes it without a
    // result, except while a save runs.
    if (event->key() == Qt::Key_Escape) {
        // Accepted during a save as well, so that Escape does not travel on to a parent that might
        // act on it.
        event->accept();
        if (!isSaving()) zt_core::AppNavigator::pop(this);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        save();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Installed on the IP field each time it is drawn; the object name picks that field out.
bool AddPrinterPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("printerIpInput")) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Not from inside the field's own event: adding redraws the box.
            QTimer::singleShot(0, this, [this] { addPrinterByIp(); });
            // Swallows the key, so the same Enter does not reach keyPressEvent and save the form.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Prints with the values on the form, saved or not; neither a name nor a model is needed.
void AddPrinterPage::testPrint() {
    const auto texts = zt_widgets::textsOf(this);
    // Empty when connection type and paper size give no print setting; the user then gets the same
    // message as for a missing device.
    const auto setting = printSettingFor(connectionType(), paperSize_->state().selected.value_or(QString()));
    if (!device_ || !setting) {
        addPrinterAlert(this, texts->select_a_printer_device(), zt_core::AlertType::info);
        return;
    }
    const tillprint::ZTPrinterSetting target{*device_, *setting, std::nullopt, name_->text().trimmed()};
    auto printer = tillprint::ZTPrinterFactory::getPrinter(target, zt_core::ReceiptSetting{}, std::nullopt, false,
                                                           addPrinterPlatform());
    // Runs on its own after this method returns and may outlast the page.
    zt_logging::runGuarded(sendAddPrinterTestPrint(this, std::move(printer), texts->this_is_test_print()),
                           kAddPrinterTag);
}

// Entry for the Save button, the Retry button and Enter. It checks the form from top to bottom and
// stops at the first thing missing, so one message is shown at a time.
void AddPrinterPage::save() {
    // Stops a second Enter or click from sending the same printer twice.
    if (isSaving() || std::holds_alternative<AddPrinterLoading>(changes_->state())) return;
    if (retryInsert_ || retryUpdate_) {
        // The back office holds the change already: only the local write is repeated.
        changing_ = true;
        lockWhileSaving();
        if (retryInsert_) {
            zt_logging::runGuarded(changes_->insetPrinterInDb(*retryInsert_), kAddPrinterTag);
        } else {
            zt_logging::runGuarded(changes_->updatePrinterInDb(*retryUpdate_), kAddPrinterTag);
        }
        return;
    }
    const auto texts = zt_widgets::textsOf(this);
    if (const auto message = zt_core::FormValidator::validateName(name_->text())) {
        nameError_->setText(*message);
        nameError_->show();
        // Brings the user to the field to correct, and scrolls no other message in the way: the
        // name's error stands below the field, the others come as snack bars.
        name_->setFocus();
        return;
    }
    nameError_->hide();
    if (!model_->state().selected) {
        addPrinterAlert(this, texts->please_select_printer_model(), zt_core::AlertType::error);
        return;
    }
    if (!connection_->state().selected) {
        addPrinterAlert(this, texts->please_select_connection_type(), zt_core::AlertType::error);
        return;
    }
    if (!device_) {
        addPrinterAlert(this, texts->please_select_a_printer_device(), zt_core::AlertType::error);
        return;
    }
    // Set before the task starts, so the time spent reading the session already counts as saving.
    saving_ = true;
    lockWhileSaving();
    zt_logging::runGuarded(saveNow(), kAddPrinterTag);
}

// Reads the session, then sends the form as a create or an update. The request is not awaited; its
// states arrive in onChange.
QCoro::Task<void> AddPrinterPage::saveNow() {
    QPointer<AddPrinterPage> page(this);
    auto& session = zt_auth::SessionManager::instance();
    auto reading = session.meta();
    const std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    // The page may have been destroyed during the wait, so this comes before any member is
    // touched.
    if (!page) co_return;
    saving_ = false;
    // A page that is no longer shown sends nothing. The lock is lifted so it does not stay stuck
    // in the saving state.
    if (!page->isVisible()) {
        lockWhileSaving();
        co_return;
    }
    // Set before the request starts: if the cubit reports an end straight away, onChange clears
    // the flag, and setting it afterwards would leave the page locked.
    changing_ = true;
    PrinterFormValues form;
    form.name = name_->text();
    form.model = model_->state().selected.value_or(QString());
    form.connectionType = connectionType();
    form.paperSize = paperSize_->state().selected.value_or(QString());
    form.printerType = printerType_->state().selected.value_or(QString());
    // Optional: without a chosen rule the form goes out with no configuration id set here.
    if (const auto& rule = configuration_->state().selected) form.configurationId = rule->id;
    form.device = *device_;
    PrinterRequestSession who;
    // A missing user or device id is sent as an empty string and does not stop the save.
    who.userId = session.userId().value_or(QString());
    who.deviceId = session.deviceId().value_or(QString());
    who.storeId = session.storeID();
    if (meta) who.timezone = meta->store.timezone;
    who.now = QDateTime::currentDateTime();
    // The printer the page was opened with decides: its id makes this an update, no printer makes
    // it a create.
    if (printer_) {
        zt_logging::runGuarded(changes_->updatePrinter(printerRequestOf(form, who, printer_->printerID)),
                               kAddPrinterTag);
    } else {
        zt_logging::runGuarded(changes_->createPrinter(printerRequestOf(form, who)), kAddPrinterTag);
    }
}

// A new printer normally passes Loading, AddPrinterResult with a true status, then
// InsertPrinterResult, which closes the page. A change takes the same way through the update
// states.
void AddPrinterPage::onChange() {
    const auto texts = zt_widgets::textsOf(this);
    const AddUpdatePrinterState& state = changes_->state();
    // The holder's change runs its local write itself after a true status;
    // only what ends the save is handled here.
    if (std::holds_alternative<AddPrinterLoading>(state)) {
        drawBottomBar();
        return;
    }
    // Taken as the end of the save first; the branches for a true status set it again, because the
    // local write is still to come.
    changing_ = false;
    if (const auto* created = std::get_if<AddPrinterResult>(&state)) {
        if (created->response.status) {
            changing_ = true;
            // Kept so that a failed local write can be repeated without creating the printer a
            // second time. It joins the request with the back office's response.
            retryInsert_ = zt_core::PrinterData::afterCreate(created->request, created->response);
        } else {
            // Refused by the back office: nothing is kept for a retry, so the Save button returns
            // and the whole request can be sent again.
            addPrinterAlert(this, created->response.message, zt_core::AlertType::error);
        }
    } else if (const auto* updated = std::get_if<UpdatePrinterResult>(&state)) {
        if (updated->response.status) {
            changing_ = true;
            // For a change the request itself is what the local write needs.
            retryUpdate_ = updated->request;
        } else {
            addPrinterAlert(this, updated->response.message, zt_core::AlertType::error);
        }
    } else if (std::holds_alternative<InsertPrinterResult>(state) || std::holds_alternative<UpdatePrinterInDbResult>(state)) {
        // Both writes are done. Forgetting them and lifting the lock comes before the pop, so the
        // page does not close while marked as busy.
        retryInsert_.reset();
        retryUpdate_.reset();
        lockWhileSaving();
        const QString done = std::holds_alternative<InsertPrinterResult>(state) ? texts->printer_added_successfully()
                                                                               : texts->printer_updated_successfully();
        // Looked up before the pop, since the page may lose its place in the window with it. A
        // page without a parent closes without a message.
        QWidget* under = parentWidget() ? window() : nullptr;
        // The true is the result navigate hands to its caller, as a sign that a printer was
        // stored.
        zt_core::AppNavigator::pop(this, true);
        if (under) addPrinterAlert(under, done, zt_core::AlertType::success);
        return;
    } else if (const auto* e1 = std::get_if<AddPrinterError>(&state)) {
        addPrinterAlert(this, e1->message, zt_core::AlertType::error);
    } else if (const auto* e2 = std::get_if<UpdatePrinterError>(&state)) {
        addPrinterAlert(this, e2->message, zt_core::AlertType::error);
    } else if (const auto* e3 = std::get_if<InsertPrinterError>(&state)) {
        // The local write failed after the back office agreed: retryInsert_ is still set, so the
        // bar below offers Retry. The two errors above come without a kept write and bring back
        // Save.
        addPrinterAlert(this, e3->message, zt_core::AlertType::error);
    } else if (const auto* e4 = std::get_if<UpdatePrinterInDbError>(&state)) {
        addPrinterAlert(this, e4->message, zt_core::AlertType::error);
    }
    // Reached by all states except Loading and the finished local write. After a true status the
    // bar may already show Retry, but save ignores it as long as changing_ is set.
    lockWhileSaving();
    drawBottomBar();
}

}  // namespace rodi

#include "moc_add_printer_page.cpp"
