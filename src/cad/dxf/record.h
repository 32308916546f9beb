#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cad/geometry/plane.h"

namespace torvik {

/// The group codes that mean the same in every record.
namespace dxf {
inline constexpr int text = 1;
inline constexpr int name = 2;
inline constexpr int handle = 5;
inline constexpr int layer = 8;
inline constexpr int point = 10;
inline constexpr int secondPoint = 11;
inline constexpr int size = 40;
inline constexpr int angle = 50;
inline constexpr int invisible = 60;
inline constexpr int colour = 62;
inline constexpr int paperSpace = 67;
inline constexpr int flags = 70;
inline constexpr int subclass = 100;
inline constexpr int normalZ = 230;
inline constexpr int owner = 330;
inline constexpr int trueColour = 420;
inline constexpr int extendedText = 1000;
inline constexpr int application = 1001;

inline constexpr double degree = fullTurn / 360;
} // namespace dxf

/// A code and its value. The value stays the text that the file had, so what is not changed is written back exactly.
struct DxfGroup {
    DxfGroup(int groupCode, std::string_view text) : code(groupCode), value(text) {}
    DxfGroup(int groupCode, int number) : code(groupCode), value(std::to_string(number)) {}
    DxfGroup(int groupCode, double number);

    double real() const;
    int whole() const;

    int code;
    std::string value;
};

/// Nothing unless the text is one finite number, with only blanks around it.
std::optional<double> readCoordinate(std::string_view text);

/// All from one 0 group up to the next: an entity, a table entry, an object.
struct DxfRecord {
    std::string type{};
    std::vector<DxfGroup> groups{};

    // Each reads the first group of its code. A point's Y and Z have the codes 10 and 20 above its X.
    const DxfGroup* find(int code) const;
    std::string_view text(int code) const;
    double real(int code, double otherwise = 0) const;
    int whole(int code, int otherwise = 0) const;
    Point point(int code) const;
    std::vector<Point> points(int code) const;

    DxfRecord& add(std::initializer_list<DxfGroup> more);
    DxfRecord& addPoint(int code, Point at);
    /// Changes the first group of that code. A new group goes behind the group `after`, since its place tells a reader
    /// which subclass it belongs to.
    void set(DxfGroup group, int after);
    void remove(int code);

    /// The groups that follow an application's name in the extended data.
    std::span<const DxfGroup> extendedData(std::string_view application) const;
    /// With no groups, the name goes too.
    void setExtendedData(std::string_view application, const std::vector<DxfGroup>& data);
};

/// An entity's own record, then those that belong to it: vertices or attributes, and their end mark.
using EntityRecords = std::span<const DxfRecord>;

bool belongsToEntityBefore(const DxfRecord& record);
/// How many of the records belong to the entity that the first one starts.
std::size_t entityLength(EntityRecords records);

/// Mirrored entities often lie in a plane that is seen from below, where X runs the other way.
Transform planeOf(const DxfRecord& record);

} // namespace torvik
