/*
 * Stores one DXF entity or table entry as its type and an ordered list of coded text values, and
 * looks values up by code. Reads take the first group of a code and parse the number from its text
 * at that moment. Edits respect the order of the groups, because a reader tells by position which
 * subclass or application a group belongs to. Extended data stands behind an application's name in
 * the same list.
 */
#include "cad/dxf/record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/error.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

auto findApplication(const std::vector<DxfGroup>& groups, std::string_view application) {
    return std::ranges::find_if(groups, [&](const DxfGroup& group) {
        return group.code == dxf::application && sameText(group.value, application);
    });
}

} // namespace

DxfGroup::DxfGroup(int groupCode, double number) : code(groupCode) {
    if (!std::isfinite(number)) throw Error("Drawing", "a coordinate or size is not a number");
    std::array<char, 32> digits{};
    value.assign(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

double DxfGroup::real() const {
    // Text that is no number reads as 0, so one bad group does not stop the reading of a record.
    return readCoordinate(value).value_or(0);
}

int DxfGroup::whole() const {
    return truncateToInt(real());
}

std::optional<double> readCoordinate(std::string_view text) {
    text = trimmedView(text);
    // `std::from_chars` takes a minus sign but no plus, so "+2.5" would otherwise be refused.
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    if (read.ec != std::errc{} || read.ptr != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

const DxfGroup* DxfRecord::find(int code) const {
    const auto found = std::ranges::find(groups, code, &DxfGroup::code);
    return found == groups.end() ? nullptr : &*found;
}

std::string_view DxfRecord::text(int code) const {
    const DxfGroup* group = find(code);
    return group ? group->value : std::string_view{};
}

double DxfRecord::real(int code, double otherwise) const {
    const DxfGroup* group = find(code);
    return group ? group->real() : otherwise;
}

int DxfRecord::whole(int code, int otherwise) const {
    const DxfGroup* group = find(code);
    return group ? group->whole() : otherwise;
}

Point DxfRecord::point(int code) const {
    return {real(code), real(code + 10), real(code + 20)};
}

std::vector<Point> DxfRecord::points(int code) const {
    std::vector<Point> found;
    for (const DxfGroup& group : groups) {
        if (group.code == code) found.push_back({group.real(), 0});
        // A Y belongs to the latest X. One that comes before the first X has no point to go to and
        // is dropped.
        if (group.code == code + 10 && !found.empty()) found.back().y = group.real();
    }
    return found;
}

DxfRecord& DxfRecord::add(std::initializer_list<DxfGroup> more) {
    groups.insert(groups.end(), more);
    return *this;
}

DxfRecord& DxfRecord::addPoint(int code, Point at) {
    return add({{code, at.x}, {code + 10, at.y}, {code + 20, at.z}});
}

void DxfRecord::set(DxfGroup group, int after) {
    if (const auto same = std::ranges::find(groups, group.code, &DxfGroup::code); same != groups.end()) {
        *same = std::move(group);
        return;
    }
    // Without the anchor, the group goes in front of the first application name, or to the end if
    // there is none, so that it stays out of the extended data.
    const auto anchor = std::ranges::find(groups, after, &DxfGroup::code);
    const auto place =
        anchor != groups.end() ? anchor + 1 : std::ranges::find(groups, dxf::application, &DxfGroup::code);
    groups.insert(place, std::move(group));
}

void DxfRecord::remove(int code) {
    std::erase_if(groups, [code](const DxfGroup& group) { return group.code == code; });
}

std::span<const DxfGroup> DxfRecord::extendedData(std::string_view application) const {
    const auto name = findApplication(groups, application);
    if (name == groups.end()) return {};
    return {name + 1, std::ranges::find(name + 1, groups.end(), dxf::application, &DxfGroup::code)};
}

void DxfRecord::setExtendedData(std::string_view application, const std::vector<DxfGroup>& data) {
    // The old block is the name and the groups up to the next name. New data goes to the end of
    // the record, and the blocks of other applications keep their order.
    if (const auto name = findApplication(groups, application); name != groups.cend())
        groups.erase(name, name + 1 + std::ssize(extendedData(application)));
    if (data.empty()) return;
    add({{dxf::application, application}});
    groups.insert(groups.end(), data.begin(), data.end());
}

bool belongsToEntityBefore(const DxfRecord& record) {
    return record.type == "VERTEX" || record.type == "ATTRIB" || record.type == "SEQEND";
}

std::size_t entityLength(EntityRecords records) {
    // The first record counts whatever its type is, so the caller must pass at least one.
    std::size_t length = 1;
    while (length < records.size() && belongsToEntityBefore(records[length])) ++length;
    return length;
}

// Only the sign of the normal's Z decides, and a missing one counts as 1. Seen from below, (5, 2,
// 3) becomes (-5, 2, -3).
Transform planeOf(const DxfRecord& record) {
    return record.real(dxf::normalZ, 1) < 0 ? Transform{.xAxis = {-1, 0}, .zScale = -1} : Transform{};
}

} // namespace torvik
