#pragma once

#include "jobs/custom_layout.h"

namespace torvik {

struct DateTime;
struct ReleaseRecord;
struct Shop;

/// The numbers by which the rules and the layout file know the columns of the releases grid.
struct ReleaseField {
    enum : int {
        Number = 1,
        Descriptor,
        BidItem,
        MaterialUsage,
        MaterialCode,
        Grade,
        DateOrdered,
        DateTagged,
        Tons,
        ShippedTons,
        UnshippedTons,
        DrawingNumber,
        Revision,
        OrderNumber,
        DeliveryDate,
        FabDate,
        FabLocation,
        FabInformation,
        InputBy,
        FirstNote,
        ShipperNumber = FirstNote + 10,
        Color,
        LoadNumber,
    };
    static constexpr int count = LoadNumber;
};

/// The grid's columns from left to right, as the preferences and a custom layout have them.
std::vector<GridColumn> releaseGridColumns(const std::optional<CustomLayout>& layout, const Settings& settings,
                                           const DateTime& today);

std::string releaseCellText(const ReleaseRecord& release, int field, const Shop& shop);
/// Stores the text unchecked. The weights cannot be stored.
void storeReleaseCell(ReleaseRecord& release, int field, std::string_view text);

} // namespace torvik
