#include "core/install/load_shop.h"

#include "core/files/macro_files.h"
#include "core/files/shop_tables.h"
#include "core/files/stock_lap_files.h"
#include "core/settings/connect_string.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {

void loadShop(Workstation& workstation) {
    Shop& shop = workstation.shop;
    Disk& disk = workstation.disk;

    loadPreferences(workstation);
    loadCadPreferences(workstation);
    shop.cutOptions = loadCutOptionPreferences(shop.settings, disk);
    shop.variants = setCustomerVariantFlags(shop.settings, disk);
    // This variant forces a setting, and was not yet known when the lines were applied.
    if (shop.variants.customerStyleEstimateSuffix) reapplyPreferences(workstation);

    connectStringNotice(shop.settings, disk, workstation.prompter);
    loadMaterials(workstation);
    ensureAccMaterial(workstation);
    shop.macros = loadMacroFile("", shop.settings, disk);
    normaliseBupsFile(disk);
    shop.companies = loadCompanyTable(shop.settings, disk);
    shop.stockLap = loadStockLapDefault(shop, disk);
    shop.pins = loadPinTables(shop, disk);
    shop.sizeMarkups = loadMarkupPerSize(disk, shop.settings.miscFolder);
    shop.sorting.stored = loadSortOptions(shop.settings, disk);
    shop.customBendTypes = loadShapes(workstation);
}

} // namespace torvik
