#!/usr/bin/env bash
# Runs scripts/check-layers over small scratch trees: one that keeps the layer
# map, and that tree with one breach added per case.
set -uo pipefail

checker="$(cd "$(dirname "$0")/.." && pwd)/check-layers"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# put ROOT PATH LINE... : writes one source file of the scratch tree.
put() {
  local root=$1 path=$2
  shift 2
  mkdir -p "${root}/${path%/*}"
  printf '%s\n' "$@" > "$root/$path"
}

# A tree that keeps every rule, with the near misses a naive check trips on:
# widget headers in comments, a QtGui header in a model, local includes,
# tests and test support that break every rule.
clean_tree() {
  local r=$1
  put "$r" packages/zt_logging/engine/log_engine.h '#pragma once' '#include <QString>'
  put "$r" packages/zt_core/json/json.h '#pragma once' '#include <nlohmann/json.hpp>'
  put "$r" packages/zt_core/utils/number_text.h '#pragma once' '#include "zt_core/json/json.h"'
  put "$r" packages/zt_core/preference/app_preference.h '#pragma once' \
    '#include "zt_core/utils/number_text.h"' '#include "zt_logging/engine/log_engine.h"'
  put "$r" packages/zt_core/models/cart_item.h '#pragma once' \
    '#include "zt_core/json/json.h"' '#include <QImage>' '// #include <QWidget>' \
    '/* #include "zt_core/widgets/badge.h"' '   #include <QLabel> */' \
    'static const char* kAccept = "*/*";' '#include "cart_item_parts.h"'
  put "$r" packages/zt_core/models/cart_item_parts.h '#pragma once'
  put "$r" packages/zt_core/cart_calculation/cart_total.h '#pragma once' \
    '#include "zt_core/models/cart_item.h"' '#include "zt_core/preference/app_preference.h"'
  put "$r" packages/zt_core/network/http_client.h '#pragma once' '#include "zt_core/models/cart_item.h"'
  put "$r" packages/zt_core/widgets/badge.h '#pragma once' '#include <QWidget>' \
    '#include <QtWidgets/QLabel>' '#include "zt_core/network/http_client.h"'
  put "$r" packages/zt_core/tests/badge_test.cpp '#include "zt_core/widgets/badge.h"' \
    '#include "zt_testing/test_support.h"' '#include "rodi/app/startup/main_window.h"'
  put "$r" packages/zt_testing/test_support.h '#pragma once' '#include "rodi/app/startup/main_window.h"' '#include <QWidget>'
  put "$r" packages/zt_database/daos/cart_dao.h '#pragma once' \
    '#include "zt_core/preference/app_preference.h"' '#include "zt_logging/engine/log_engine.h"'
  # The application's files sit in the folders of its feature map: the sale
  # (cart and billing) uses the customers; the program uses the sale.
  put "$r" packages/rodi/domain/cart/cart_bloc.h '#pragma once' '#include "zt_database/daos/cart_dao.h"'
  put "$r" packages/rodi/domain/customers/customer_cubit.h '#pragma once' '#include "zt_database/daos/cart_dao.h"'
  put "$r" packages/rodi/app/ui/customer/customer_page.h '#pragma once' '#include <QWidget>' \
    '#include "rodi/domain/customers/customer_cubit.h"'
  put "$r" packages/rodi/app/ui/billing/billing_page.h '#pragma once' '#include <QWidget>' \
    '#include "rodi/domain/cart/cart_bloc.h"'
  put "$r" packages/rodi/app/ui/cart/cart_page.h '#pragma once' '#include <QWidget>' \
    '#include "rodi/domain/cart/cart_bloc.h"' '#include "rodi/app/ui/customer/customer_page.h"'
  put "$r" packages/rodi/app/startup/main_window.h '#pragma once' '#include <QMainWindow>' \
    '#include "rodi/app/ui/cart/cart_page.h"' '#include "zt_core/widgets/badge.h"'
  put "$r" packages/rodi/main.cpp '#include <QApplication>' '#include "rodi/app/startup/main_window.h"'
  put "$r" bench/cart_bench.cpp '#include <benchmark/benchmark.h>' \
    '#include "zt_core/cart_calculation/cart_total.h"' '#include "zt_logging/engine/log_engine.h"' \
    '#include "zt_testing/test_support.h"'
}

# case_ NAME "FILE|LINE|LINE..."... -- PATTERN... : the clean tree with the given
# files added or replaced must fail (a NAME starting with "clean" must pass),
# and the output must hold every pattern (fixed strings).
case_() {
  local name=$1
  shift
  local root="$scratch/$name"
  cp -R "$scratch/clean_base" "$root"
  local parts
  while [[ $# -gt 0 && $1 != -- ]]; do
    IFS='|' read -r -a parts <<<"$1"
    put "$root" "${parts[@]}"
    shift
  done
  shift
  local out rc
  out=$("$checker" "$root" 2>&1)
  rc=$?
  local want=1
  [[ $name == clean* ]] && want=0
  local ok=1
  [[ $rc -eq $want ]] || ok=0
  for pattern in "$@"; do
    grep -qF -- "$pattern" <<<"$out" || ok=0
  done
  if [[ $ok -eq 1 ]]; then
    echo "ok   $name"
  else
    echo "FAIL $name: exit $rc (want $want); output:"
    sed 's/^/     /' <<<"$out"
    printf '     wanted: %s\n' "$@"
    failures=$((failures + 1))
  fi
}

# 18 files: the tests folder and zt_testing are not read.
clean_tree "$scratch/clean_base"

case_ clean -- "check-layers: 18 files" "no breaches" \
  "  sale: app/ui/billing, app/ui/cart," "-> customers" \
  "  program: ., " "-> sale"

case_ widget_header_in_model \
  "packages/zt_core/models/price.h|#pragma once|inline const char* kAnyType = \"*/*\"; // not a comment|#include <QWidget>" -- \
  "packages/zt_core/models/price.h:3: widget header <QWidget> outside a UI folder"

case_ widget_module_header_in_domain \
  "packages/rodi/domain/cart_cubit.h|#pragma once|#include <QtWidgets/QPushButton>" -- \
  "packages/rodi/domain/cart_cubit.h:2: widget header <QtWidgets/QPushButton> outside a UI folder"

# The headless tiers' precompiled header is read like a headless source; the
# widget tiers' own header beside it may carry widgets.
case_ clean_precompiled_headers \
  "cmake/zt_pch.h|#pragma once|#include <QtCore/QString>|#include <qcoro/qcorotask.h>" \
  "cmake/zt_pch_widgets.h|#pragma once|#include <QtWidgets/QWidget>" -- \
  "check-layers: 19 files" "no breaches"

case_ widget_header_in_headless_precompiled_header \
  "cmake/zt_pch.h|#pragma once|#include <QtCore/QString>|#include <QtWidgets/QLabel>|#include <QPushButton>" -- \
  "cmake/zt_pch.h:3: widget header <QtWidgets/QLabel> in a header that headless tiers take in" \
  "cmake/zt_pch.h:4: widget header <QPushButton> in a header that headless tiers take in"

case_ model_includes_widget_tier \
  "packages/zt_core/models/price.h|#pragma once|// the badge shows the price|#include \"zt_core/widgets/badge.h\"" -- \
  "packages/zt_core/models/price.h:3: zt_core/models (models) includes zt_core/widgets/badge.h (ui): models may include only base, models"

case_ cycle_between_folders \
  "packages/zt_core/json/json.h|#pragma once|#include \"zt_core/utils/number_text.h\"" -- \
  "packages/zt_core/json/json.h:2: include cycle zt_core/json -> zt_core/utils -> zt_core/json" \
  "packages/zt_core/utils/number_text.h:2: include cycle zt_core/json -> zt_core/utils -> zt_core/json"

case_ cycle_across_packages \
  "packages/zt_logging/engine/log_engine.h|#pragma once|#include \"zt_database/daos/cart_dao.h\"" -- \
  "include cycle zt_database/daos -> zt_logging/engine -> zt_database/daos" \
  "packages/zt_logging/engine/log_engine.h:2: zt_logging includes zt_database/daos/cart_dao.h: a package may include only packages below it (zt_database is above zt_logging)"

case_ package_includes_higher_package \
  "packages/zt_core/network/http_client.h|#pragma once|#include \"zt_database/daos/cart_dao.h\"" -- \
  "packages/zt_core/network/http_client.h:2: zt_core includes zt_database/daos/cart_dao.h: a package may include only packages below it"

case_ package_includes_same_level_package \
  "packages/zt_sync/engine/sync.h|#pragma once|#include \"zt_payment/terminal/terminal.h\"" \
  "packages/zt_payment/terminal/terminal.h|#pragma once" -- \
  "packages/zt_sync/engine/sync.h:2: zt_sync includes zt_payment/terminal/terminal.h: a package may include only packages below it (zt_payment is at the level of zt_sync)"

case_ headless_package_includes_ui_package \
  "packages/tillprint/render/receipt.h|#pragma once|#include \"zt_widgets/preview/preview.h\"" \
  "packages/zt_widgets/preview/preview.h|#pragma once|#include <QWidget>" -- \
  "packages/tillprint/render/receipt.h:2: tillprint/render includes zt_widgets/preview/preview.h (zt_widgets/preview is a UI folder): a folder outside the UI may not include UI code"

case_ unknown_package \
  "packages/rodi/app/panel.h|#pragma once|#include \"zt_gadgets/dial.h\"" \
  "packages/zt_gadgets/dial.h|#pragma once" -- \
  "packages/rodi/app/panel.h:2: rodi/app includes zt_gadgets/dial.h: zt_gadgets is not in the layer map (unknown package)" \
  "packages/zt_gadgets/dial.h:1: zt_gadgets is not in the layer map (unknown package)"

case_ core_folder_without_tier \
  "packages/zt_core/gadgets/dial.h|#pragma once|#include \"zt_core/json/json.h\"" \
  "packages/zt_core/widgets/dial_view.h|#pragma once|#include \"zt_core/gadgets/dial.h\"" -- \
  "packages/zt_core/gadgets/dial.h:1: zt_core/gadgets is not placed in a tier (folder has no tier)" \
  "packages/zt_core/widgets/dial_view.h:2: zt_core/widgets includes zt_core/gadgets/dial.h: zt_core/gadgets is not placed in a tier (folder has no tier)"

case_ database_includes_core_engines \
  "packages/zt_database/daos/cart_dao.h|#pragma once|#include \"zt_core/cart_calculation/cart_calculator.h\"" -- \
  "packages/zt_database/daos/cart_dao.h:2: zt_database/daos includes zt_core/cart_calculation/cart_calculator.h (engines): zt_database may include from zt_core only base, settings, models"

case_ bench_includes_ui \
  "bench/theme_bench.cpp|#include \"zt_core/theme/app_theme.h\"" -- \
  "bench/theme_bench.cpp:1: bench/. includes zt_core/theme/app_theme.h (ui): bench may include from zt_core only base, settings, models, engines, transport"

case_ domain_includes_app \
  "packages/rodi/domain/cart/cart_bloc.h|#pragma once|#include \"rodi/app/startup/main_window.h\"" -- \
  "packages/rodi/domain/cart/cart_bloc.h:2: rodi/domain (domain) includes rodi/app/startup/main_window.h (ui): domain may include only domain"

# The feature map: folders of one feature include each other freely; a
# feature that includes one it does not declare is named, and so is the
# circle that include closes; a folder in no feature is named.
case_ clean_cart_includes_billing_in_one_feature \
  "packages/rodi/app/ui/cart/cart_total.h|#pragma once|#include \"rodi/app/ui/billing/billing_page.h\"" -- \
  "no breaches"

case_ customer_includes_cart \
  "packages/rodi/app/ui/customer/list/customer_list.h|#pragma once|#include \"rodi/app/ui/cart/cart_page.h\"" -- \
  "packages/rodi/app/ui/customer/list/customer_list.h:2: rodi feature customers includes rodi/app/ui/cart/cart_page.h (feature sale), which it does not declare: customers may use only shared, staff_day, use_cases" \
  "packages/rodi/app/ui/customer/list/customer_list.h:2: feature circle rodi:customers -> rodi:sale -> rodi:customers: customers includes rodi/app/ui/cart/cart_page.h" \
  "packages/rodi/app/ui/cart/cart_page.h:4: feature circle rodi:customers -> rodi:sale -> rodi:customers: sale includes rodi/app/ui/customer/customer_page.h"

case_ folder_in_no_feature \
  "packages/rodi/app/ui/gift_cards/gift_card_page.h|#pragma once|#include \"rodi/domain/cart/cart_bloc.h\"" -- \
  "packages/rodi/app/ui/gift_cards/gift_card_page.h:1: packages/rodi/app/ui/gift_cards is in no feature of rodi (the feature map)"

case_ product_code_includes_test_support \
  "packages/zt_core/utils/number_text.h|#pragma once|#include \"zt_testing/test_support.h\"" -- \
  "packages/zt_core/utils/number_text.h:2: zt_core/utils includes zt_testing/test_support.h: zt_testing is test support; only tests may include it"

# A map in which a feature uses one listed after it (so that the uses could
# close a circle) is refused.
circular="$scratch/check-layers-circular"
sed 's/^         \[\], "the records/         ["sale"], "the records/' "$checker" > "$circular"
out=$(python3 "$circular" "$scratch/clean_base" 2>&1)
if [[ $? -eq 0 || "$out" != *"scripts/check-layers:1: rodi feature shared uses sale, which is not listed before it"* ]]; then
  echo "FAIL feature_uses_a_later_one: $out"
  failures=$((failures + 1))
else
  echo "ok   feature_uses_a_later_one"
fi

# check-readmes: a tree whose every package folder, tool, bench/ and fuzz/ has its
# README.md passes; the same tree without one package's page fails and names it.
readmes="$(dirname "$checker")/check-readmes"
tree="$scratch/readmes"
for dir in packages/zt_core packages/rodi tools/backoffice_sim bench fuzz; do
  mkdir -p "$tree/$dir" && echo "# $dir" > "$tree/$dir/README.md"
done
if ! out=$("$readmes" "$tree" 2>&1); then
  echo "FAIL readmes_clean: $out"
  failures=$((failures + 1))
fi
rm "$tree/packages/rodi/README.md"
out=$("$readmes" "$tree" 2>&1)
if [[ $? -eq 0 || "$out" != *"packages/rodi: no README.md"* ]]; then
  echo "FAIL readmes_missing: $out"
  failures=$((failures + 1))
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
