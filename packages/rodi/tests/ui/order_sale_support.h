/*
 * Supplies the fixed inputs with which a test saves an order: a session, tenders, and order
 * services whose payload builder reads its session from memory. saleServices starts from the
 * locator's services and swaps the session reader and the payload builder, so the locator must be
 * filled before the call. The store, chain, device and user values stand both in orderSessionMeta
 * and in saleServices, and have to be changed together.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_core/order_creation/order_catalogue_source.h"
#include "zt_core/order_creation/order_session.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_core/order_creation/rodi_order_creation_helper.h"
#include "zt_core/preference/app_preference.h"

// What a sale saved through CreateOrderCubit needs in a test: the demo
// store's session, its tenders, and the order services over a catalogue.
namespace rodi_test {

// Returned by value, so a caller can add to its own copy, as printingRoadMeta does with the
// company name.
inline zt_core::SessionMeta orderSessionMeta() {
    zt_core::SessionMeta meta;
    meta.chain.chainId = 3;
    meta.chain.currencyCode = QStringLiteral("INR");
    meta.store.storeId = 11;
    meta.store.storeName = QStringLiteral("Demo Retail");
    meta.store.timezone = QStringLiteral("Asia/Kolkata");
    meta.store.addressLine1 = QStringLiteral("1 MG Road");
    meta.store.city = QStringLiteral("Bengaluru");
    meta.store.state = QStringLiteral("Karnataka");
    meta.store.pincode = QStringLiteral("560001");
    meta.store.gstNumber = QStringLiteral("29AAAAA0000A1Z5");
    meta.device.deviceId = QStringLiteral("7");
    meta.user = zt_core::UserInfo{2, QStringLiteral("Anna")};
    return meta;
}

// The one type string fills the type, account and name fields alike, and the account id is 2
// whatever the type. tender("PAYMENT_CASH", 150) is a cash payment of 150.
inline zt_core::OrderPayment tender(const char* type, double amount) {
    zt_core::OrderPayment p;
    p.paymentType = QString::fromLatin1(type);
    p.accountType = p.paymentType;
    p.accountName = p.paymentType;
    p.paymentName = p.paymentType;
    p.accountId = 2;
    p.amount = amount;
    return p;
}

// The locator's services with the given session and catalogue: store 11 of
// chain 3, device 7, user Anna, POS date 2026-12-16.
inline rodi::CreateOrderServices saleServices(
    std::shared_ptr<zt_core::AppPreference> prefs, std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue,
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta) {
    rodi::CreateOrderServices s = rodi::CreateOrderServices::fromLocator();
    s.sessionMeta = std::move(sessionMeta);
    // The payload builder and the order creation helper below share this one object, so both work
    // from the same session.
    auto session = std::make_shared<zt_core::InMemoryOrderSession>();
    zt_core::OrderSessionMeta m;
    m.chainId = 3;
    m.currencyCode = QStringLiteral("INR");
    m.storeId = 11;
    m.storeTimezone = QStringLiteral("Asia/Kolkata");
    m.deviceId = QStringLiteral("7");
    m.user = zt_core::UserInfo{2, QStringLiteral("Anna")};
    session->sessionMeta = m;
    session->storedUserName = QStringLiteral("Anna");
    session->storedPosDate = QStringLiteral("2026-12-16");
    // The ids come from the locator's services, while invoice numbers go through the caller's
    // preferences, so a test can seed those first.
    s.payloads = std::make_shared<zt_core::CreateOrderPayloadBuilder>(
        session, s.ids, std::make_shared<zt_core::InvoiceGenerator>(prefs),
        std::make_shared<zt_core::RodiOrderCreationHelper>(catalogue, session), QStringLiteral("3.1.0"));
    return s;
}

}  // namespace rodi_test
