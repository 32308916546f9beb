#pragma once

#include "core/materials/material_table.h"
#include "core/materials/size_markups.h"
#include "core/records/custom_bend_type_record.h"
#include "core/settings/cad_settings.h"
#include "core/settings/companies.h"
#include "core/settings/customer_variants.h"
#include "core/settings/cut_options.h"
#include "core/settings/preference_file.h"
#include "core/settings/settings.h"
#include "core/settings/sort_options.h"
#include "core/tables/macro_table.h"
#include "core/tables/pin_tables.h"
#include "core/tables/recut_rules.h"
#include "core/tables/size_name_table.h"
#include "core/tables/stock_lap_table.h"

#include <vector>

namespace torvik {

/// The fabricator's settings and reference tables. Headers declare `struct Shop;` rather than include this.
struct Shop {
    Settings settings;
    CadSettings cad;
    CustomerVariants variants;
    CutOptions cutOptions;
    SortPreferences sorting;
    Companies companies;

    /// The lines that `settings` and `cad` were read from.
    PreferenceFile preferences{suitePreferenceLineCount};
    PreferenceFile cadPreferences{cadPreferenceLineCount};

    MaterialTable materials;
    SizeNameTable sizeNames;
    std::vector<CustomBendTypeRecord> customBendTypes;
    std::optional<SizeMarkups> sizeMarkups;
    PinTables pins;
    RecutRules recutRules;

    /// The open job's own tables where it has them, else the shop's defaults.
    StockLapTable stockLap;
    MacroTable macros;
};

} // namespace torvik
