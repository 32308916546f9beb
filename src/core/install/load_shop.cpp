#include "core/install/load_shop.h"

#include "core/error.h"
#include "core/files/file_access.h"
#include "core/files/macro_files.h"
#include "core/files/shop_tables.h"
#include "core/files/stock_lap_files.h"
#include "core/settings/connect_string.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {
namespace {

/// Otherwise the first table to be missed would be blamed, and nothing would say where the drive is set.
void requireDataDrive(const Settings& settings, const Disk& disk) {
    if (folderExists(settings.dataDrive + "\\", disk)) return;
    throw Error(settings.dataDrive,
                "the data drive is not there. Is the network connected? The drive is set on line 2 of " +
                    preferencesPath("PARMS.TXT", disk));
}

} // namespace

void loadShop(Workstation& workstation) {
    Shop& shop = workstation.shop;
    Disk& disk = workstation.disk;

    loadPreferences(workstation);
    requireDataDrive(shop.settings, disk);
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
