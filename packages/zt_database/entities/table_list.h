/*
 * Keeps the database's table registry as one X-macro: a caller passes a macro, and the list calls
 * it once per table with that table's six values. The table classes and their constructors are
 * both expanded from it, so an entry added here yields both. The index is more than a label,
 * because the generated constructor uses it as a position in allTableSpecs(). An entry put in the
 * middle therefore shifts the ones after it, and the declarations have to shift with it. The SQL
 * name is spelled out because it can't be derived from the accessor: hsnCodeListEntity maps to
 * hsn_code_list.
 */
#pragma once

// The 70 tables of the local database in their fixed order: the order of
// creation, of allSchemaEntities and of allTables.
// X(index, accessor, TableClass, "sql_name", "RowClass", declared column count)
#define ZT_DATABASE_TABLES(X) \
    X(0, chainEntity, ChainEntityTable, "chain_entity", "Chains", 38) \
    X(1, storeEntity, StoreEntityTable, "store_entity", "Stores", 37) \
    X(2, deviceEntity, DeviceEntityTable, "device_entity", "Devices", 23) \
    X(3, employeeEntity, EmployeeEntityTable, "employee_entity", "Employees", 24) \
    X(4, departmentEntity, DepartmentEntityTable, "department_entity", "Departments", 10) \
    X(5, counterEntity, CounterEntityTable, "counter_entity", "Counters", 9) \
    X(6, printers, PrintersTable, "printers", "Printer", 17) \
    X(7, categoryEntity, CategoryEntityTable, "category_entity", "Categories", 7) \
    X(8, subCategoryEntity, SubCategoryEntityTable, "sub_category_entity", "SubCategories", 5) \
    X(9, brandEntity, BrandEntityTable, "brand_entity", "Brands", 6) \
    X(10, taxEntity, TaxEntityTable, "tax_entity", "Taxes", 10) \
    X(11, productEntity, ProductEntityTable, "product_entity", "Products", 93) \
    X(12, batchProductVariantEntity, BatchProductVariantEntityTable, "batch_product_variant_entity", "BatchProductVariants", 49) \
    X(13, accountInformationEntity, AccountInformationEntityTable, "account_information_entity", "AccountInformation", 4) \
    X(14, globalTypePaymentAccountIDMappingEntity, GlobalTypePaymentAccountIDMappingEntityTable, "global_type_payment_account_i_d_mapping_entity", "GlobalTypePaymentAccountIDMapping", 7) \
    X(15, globalTypeValuesEntity, GlobalTypeValuesEntityTable, "global_type_values_entity", "GlobalTypeValues", 6) \
    X(16, globalTypeEntity, GlobalTypeEntityTable, "global_type_entity", "GlobalTypes", 3) \
    X(17, orderInformationEntity, OrderInformationEntityTable, "order_information_entity", "OrderInformation", 37) \
    X(18, updatedOrderInformationEntity, UpdatedOrderInformationEntityTable, "updated_order_information_entity", "UpdatedOrderInformation", 37) \
    X(19, usersPermissionsMappingEntity, UsersPermissionsMappingEntityTable, "users_permissions_mapping_entity", "UsersPermissionsMapping", 3) \
    X(20, permissionEntity, PermissionEntityTable, "permission_entity", "Permissions", 7) \
    X(21, roleEntity, RoleEntityTable, "role_entity", "Roles", 6) \
    X(22, rolePermissionsMappingEntity, RolePermissionsMappingEntityTable, "role_permissions_mapping_entity", "RolePermissionsMapping", 7) \
    X(23, productImageEntity, ProductImageEntityTable, "product_image_entity", "ProductsImage", 2) \
    X(24, chargeEntity, ChargeEntityTable, "charge_entity", "Charges", 17) \
    X(25, dedoDodiSocketSyncQueueEntity, DedoDodiSocketSyncQueueEntityTable, "zeza_rovu_socket_sync_queue_entity", "DedoDodiSocketSyncQueueRecord", 9) \
    X(26, measurementUnitEntity, MeasurementUnitEntityTable, "measurement_unit_entity", "MeasurementUnits", 12) \
    X(27, daysInfoEntity, DaysInfoEntityTable, "days_info_entity", "DaysInfo", 13) \
    X(28, holdOrderEntity, HoldOrderEntityTable, "hold_order_entity", "HoldOrders", 5) \
    X(29, giftVoucherEntity, GiftVoucherEntityTable, "gift_voucher_entity", "GiftVouchers", 19) \
    X(30, customerEntity, CustomerEntityTable, "customer_entity", "Customers", 28) \
    X(31, stateEntity, StateEntityTable, "state_entity", "States", 5) \
    X(32, customerAddressEntity, CustomerAddressEntityTable, "customer_address_entity", "CustomerAddresses", 15) \
    X(33, discountEntity, DiscountEntityTable, "discount_entity", "Discounts", 49) \
    X(34, discountProductMapEntity, DiscountProductMapEntityTable, "discount_product_map_entity", "DiscountProductMaps", 8) \
    X(35, discountSlotEntity, DiscountSlotEntityTable, "discount_slot_entity", "DiscountSlots", 9) \
    X(36, shiftInfoEntity, ShiftInfoEntityTable, "shift_info_entity", "ShiftInfo", 13) \
    X(37, globalRemarkEntity, GlobalRemarkEntityTable, "global_remark_entity", "GlobalRemarks", 6) \
    X(38, receiptEntity, ReceiptEntityTable, "receipt_entity", "ReceiptSettings", 68) \
    X(39, warehousesEntity, WarehousesEntityTable, "warehouses_entity", "Warehouses", 15) \
    X(40, pendingPaymentEntity, PendingPaymentEntityTable, "pending_payment_entity", "PendingPaymentEntityData", 8) \
    X(41, vendorEntity, VendorEntityTable, "vendor_entity", "Vendors", 27) \
    X(42, paymentConfigEntity, PaymentConfigEntityTable, "payment_config_entity", "PaymentConfigs", 11) \
    X(43, modifierEntity, ModifierEntityTable, "modifier_entity", "Modifiers", 10) \
    X(44, modifierGroupEntity, ModifierGroupEntityTable, "modifier_group_entity", "ModifierGroups", 10) \
    X(45, modifierProductMapEntity, ModifierProductMapEntityTable, "modifier_product_map_entity", "ModifierProductMap", 12) \
    X(46, modifierGroupMapEntity, ModifierGroupMapEntityTable, "modifier_group_map_entity", "ModifierGroupMap", 6) \
    X(47, bundlesEntity, BundlesEntityTable, "bundles_entity", "Bundles", 19) \
    X(48, bundleProductMapEntity, BundleProductMapEntityTable, "bundle_product_map_entity", "BundleProductMap", 11) \
    X(49, bundleGroupsEntity, BundleGroupsEntityTable, "bundle_groups_entity", "BundleGroups", 7) \
    X(50, printerConfigurationEntity, PrinterConfigurationEntityTable, "printer_configuration_entity", "PrinterConfiguration", 8) \
    X(51, customAttributeEntity, CustomAttributeEntityTable, "custom_attribute_entity", "CustomAttributes", 25) \
    X(52, orderEntity, OrderEntityTable, "order_entity", "Orders", 25) \
    X(53, orderItemEntity, OrderItemEntityTable, "order_item_entity", "OrderItems", 41) \
    X(54, kotEntity, KotEntityTable, "kot_entity", "Kots", 13) \
    X(55, orderTransactionEntity, OrderTransactionEntityTable, "order_transaction_entity", "OrderTransactions", 40) \
    X(56, floorEntity, FloorEntityTable, "floor_entity", "Floors", 11) \
    X(57, roomEntity, RoomEntityTable, "room_entity", "Rooms", 14) \
    X(58, tableEntity, TableEntityTable, "table_entity", "Tables", 27) \
    X(59, voidKotItemEntity, VoidKotItemEntityTable, "void_kot_item_entity", "VoidKotItems", 18) \
    X(60, mappedPaymentTerminalEntity, MappedPaymentTerminalEntityTable, "mapped_payment_terminal_entity", "MappedPaymentTerminal", 20) \
    X(61, weighingScaleEntity, WeighingScaleEntityTable, "weighing_scale_entity", "SavedWeighingScale", 12) \
    X(62, syncOutboxEntity, SyncOutboxEntityTable, "sync_outbox_entity", "SyncOutboxRecord", 10) \
    X(63, channelEntity, ChannelEntityTable, "channel_entity", "Channel", 48) \
    X(64, priceListSummaryEntity, PriceListSummaryEntityTable, "price_list_summary_entity", "PriceListSummary", 7) \
    X(65, customPriceDetailEntity, CustomPriceDetailEntityTable, "custom_price_detail_entity", "CustomPriceDetail", 7) \
    X(66, hsnCodeListEntity, HsnCodeListEntityTable, "hsn_code_list", "HsnCodeList", 6) \
    X(67, hsnCodeTaxSlabMappingEntity, HsnCodeTaxSlabMappingEntityTable, "hsn_code_tax_slab_mapping", "HsnCodeTaxSlabMapping", 6) \
    X(68, salesOrderConfigEntity, SalesOrderConfigEntityTable, "sales_order_config_entity", "SalesOrderConfig", 14) \
    X(69, dedoDodiSocketEventKeyEntity, DedoDodiSocketEventKeyEntityTable, "zeza_rovu_socket_event_key_entity", "DedoDodiSocketEventKeyRecord", 5)

// A plain literal that the preprocessor doesn't work out from the list, so it has to change
// together with it. Indices start at 0, so the count is the last index plus one: 69 + 1 = 70, and
// a table appended as X(70, ...) makes this 71. A new last entry also means ending the previous
// one with a backslash. Notes can't go between the entries as // comments: the continued lines are
// joined before comments are removed, so such a comment would swallow the rest of the list.
#define ZT_DATABASE_TABLE_COUNT 70
