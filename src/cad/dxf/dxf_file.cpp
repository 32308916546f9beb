/*
 * Splits the text of a DXF file into groups, records and sections, and writes them back in the
 * same order. The reader stays one record ahead: it collects groups until a code 0, whose value
 * names the record that follows. After reading, the constructor adds the missing sections, then
 * reads the dialect, then finds the next handle; the last two look into the header, which must
 * exist by then. New and reserved handles go through nextHandle_, and each change of it is copied
 * to $HANDSEED, so that a saved file carries it on.
 */
#include "cad/dxf/dxf_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "core/error.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr int variableName = 9;
constexpr int dimensionStyleHandle = 105;
constexpr int comment = 999;

/// Reads a file record by record, and knows the line that it has come to.
class RecordReader {
public:
    RecordReader(std::string_view bytes, std::string_view fileName) : rest_(bytes), fileName_(fileName) {
        if (contains(rest_.substr(0, 22), "Binary DXF")) fail("this is a binary DXF file; save it in text form", 1);
        // A UTF-8 byte order mark would otherwise stand before the first group code and keep it
        // from being read as a number.
        if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
    }

    /// The groups up to the next record.
    std::vector<DxfGroup> readGroups() {
        // The scratch list keeps its capacity from record to record, while the list that is
        // returned is allocated once at its exact size.
        scratch_.clear();
        for (int code = readCode(); code != 0; code = readCode()) {
            const std::string_view value = readLine();
            // These codes hold real numbers. They are checked only while the constructor reads
            // entities and blocks, so that a bad coordinate is reported with its line.
            const bool isReal = code >= dxf::point && code < dxf::invisible;
            if (isReal && checkNumbers_ && !readCoordinate(value)) fail("a number was expected", line_);
            scratch_.emplace_back(code, value);
        }
        // Written back, a name with blanks, NULs or CRs at its ends, in any order, would read as another, or as none.
        nextType_ = readLine();
        nextType_.remove_prefix(std::min(nextType_.find_first_not_of(std::string_view(" \0", 2)), nextType_.size()));
        nextType_ = nextType_.substr(0, nextType_.find_last_not_of(std::string_view(" \0\r", 3)) + 1);
        // A name of nothing but blanks and NULs is empty by now. It must not get through, because
        // an empty type marks an erased record and the writer would leave the record out.
        if (nextType_.empty()) fail("the name of a record was expected", line_);
        return {std::make_move_iterator(scratch_.begin()), std::make_move_iterator(scratch_.end())};
    }

    DxfRecord readRecord() {
        // The name has to be copied first, since readGroups() replaces nextType_ with the name of
        // the following record.
        std::string type(nextType_);
        return {std::move(type), readGroups()};
    }

    bool nextIs(std::string_view type) const { return nextType_ == type; }
    void checkNumbers(bool check) { checkNumbers_ = check; }
    std::string_view rest() const { return rest_; }
    [[noreturn]] void failHere(std::string_view why) const { fail(why, line_); }

private:
    [[noreturn]] void fail(std::string_view why, int line) const {
        throw Error(fileName_, fmt::format("line {}: {}", line, why));
    }

    std::string_view readLine() {
        // Counted before the check, so that a file that is cut off is reported at the line that
        // should have come next. A last line without a line feed is still accepted.
        ++line_;
        if (rest_.empty()) fail("the drawing is cut off here", line_);
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        while (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    int readCode() {
        const std::string_view text = trimmedView(readLine());
        int code = 0;
        const auto read = std::from_chars(text.data(), text.data() + text.size(), code);
        // The whole line must be a number: "10x" stops short of the end and fails, as does a blank
        // line.
        if (read.ec != std::errc{} || read.ptr != text.data() + text.size())
            fail("a DXF group code was expected", line_);
        return code;
    }

    std::string_view rest_;
    std::string_view fileName_;
    std::string_view nextType_;
    std::vector<DxfGroup> scratch_;
    int line_ = 0;
    bool checkNumbers_ = false;
};

struct RecordWriter {
    std::string_view lineEnd;
    std::string bytes{};

    // Codes are padded to three places, so 0 becomes two blanks and a 0, while 100 and 1001 stand
    // as they are.
    void write(int code, std::string_view value) {
        const std::string digits = std::to_string(code);
        if (digits.size() < 3) bytes.append(3 - digits.size(), ' ');
        bytes.append(digits).append(lineEnd).append(value).append(lineEnd);
    }

    void write(const DxfRecord& record) {
        if (record.type.empty()) return;
        write(0, record.type);
        for (const DxfGroup& group : record.groups) write(group.code, group.value);
    }
};

// Reads up to the first character that is not a hexadecimal digit. Text without a number, or with
// one too large, gives 0, which raises no counter.
std::uint64_t handleNumber(std::string_view handle) {
    handle = trimmedView(handle);
    std::uint64_t number = 0;
    std::from_chars(handle.data(), handle.data() + handle.size(), number, 16);
    return number;
}

constexpr std::uint64_t highestReservedHandle = 0x7FFFFFFF;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The header is one flat list, in which a name under code 9 is followed by its values. Being a
// template, this serves both const and changeable lists.
template <class Groups>
auto findVariable(Groups& header, std::string_view name) {
    return std::ranges::find_if(header, [&](const DxfGroup& g) { return g.code == variableName && g.value == name; });
}

} // namespace

// The first line alone decides the line end, which is then used for all that is written.
DxfFile::DxfFile(std::string_view bytes, std::string_view fileName)
    : lineEnd_(bytes.substr(0, bytes.find('\n')).ends_with('\r') ? "\r\n" : "\n") {
    RecordReader reader(bytes, fileName);
    leadingComments_ = reader.readGroups();
    if (std::ranges::any_of(leadingComments_, [](const DxfGroup& group) { return group.code != comment; }))
        reader.failHere("this is not a DXF drawing");
    while (!reader.nextIs("EOF")) {
        if (!reader.nextIs("SECTION")) reader.failHere("the start of a section was expected");
        Section read{reader.readRecord()};
        reader.checkNumbers(sameAsAny(read.start.text(dxf::name), {"ENTITIES", "BLOCKS"}));
        while (!reader.nextIs("ENDSEC")) {
            // Without this check, a section that lacks its end would swallow the sections after
            // it.
            if (reader.nextIs("SECTION") || reader.nextIs("EOF")) reader.failHere("the end of a section is missing");
            read.records.push_back(reader.readRecord());
        }
        reader.checkNumbers(false);
        read.end = reader.readRecord();
        sections_.push_back(std::move(read));
    }
    // EOF is never read as a record, so whatever follows its line is still here, and bytes() puts
    // it back unchanged.
    afterEnd_ = reader.rest();
    addMissingSections();
    readDialect();
    findNextHandle();
}

std::string DxfFile::bytes() const {
    RecordWriter writer{lineEnd_};
    for (const DxfGroup& group : leadingComments_) writer.write(group.code, group.value);
    for (const Section& each : sections_) {
        writer.write(each.start);
        for (const DxfRecord& record : each.records) writer.write(record);
        writer.write(each.end);
    }
    writer.write(0, "EOF");
    writer.bytes += afterEnd_;
    // The string is a member of a local object, so it would be copied without the move.
    return std::move(writer.bytes);
}

// Null if the name is absent, is the last group, or is followed directly by another name. The
// pointer leads into the header's groups, so a later setVariable() that adds a group can
// invalidate it.
const DxfGroup* DxfFile::variable(std::string_view name) const {
    const std::vector<DxfGroup>& header = section("HEADER").start.groups;
    const auto found = findVariable(header, name);
    return header.end() - found < 2 || found[1].code == variableName ? nullptr : &found[1];
}

Point DxfFile::pointVariable(std::string_view name) const {
    const std::vector<DxfGroup>& header = section("HEADER").start.groups;
    const auto found = findVariable(header, name);
    return header.end() - found < 3 ? Point{} : Point{found[1].real(), found[2].real()};
}

// Replaces only the first value, so it suits variables of one value. An unknown name is added at
// the end, and a name that stands without a value gets one right after it.
void DxfFile::setVariable(std::string_view name, DxfGroup value) {
    DxfRecord& header = section("HEADER").start;
    const auto found = findVariable(header.groups, name);
    if (found == header.groups.end())
        header.add({{variableName, name}, std::move(value)});
    else if (variable(name))
        found[1] = std::move(value);
    else
        header.groups.insert(found + 1, std::move(value));
}

std::string DxfFile::newHandle() {
    // The seed is one above the handle given out: with nextHandle_ at 0x30, the header gets 31 and
    // the caller gets "30".
    setVariable("$HANDSEED", {dxf::handle, fmt::format("{:X}", nextHandle_ + 1)});
    if (dialect_.legacy) setVariable("$HANDLING", {dxf::flags, 1});
    return fmt::format("{:X}", nextHandle_++);
}

void DxfFile::reserveHandle(std::string_view handle) {
    handle = trimmedView(handle);
    // The digits are checked before the conversion, which would read "12-3" as 12.
    if (handle.empty() || handle.size() > 8 || !std::ranges::all_of(handle, isHexDigit)) return;
    const std::uint64_t number = handleNumber(handle);
    // A handle must stay within the eight places that a link keeps of it.
    if (number < nextHandle_ || number >= highestReservedHandle) return;
    // With nextHandle_ at 0x30, reserving "4A" makes it 0x4B, while "2F" has already been turned
    // away.
    nextHandle_ = number + 1;
    setVariable("$HANDSEED", {dxf::handle, fmt::format("{:X}", nextHandle_)});
}

DxfFile DxfFile::withoutEntities() const {
    DxfFile copy;
    copy.leadingComments_ = leadingComments_;
    const std::size_t entities = sectionIndex("ENTITIES");
    for (std::size_t index = 0; index < sections_.size(); ++index) {
        const Section& each = sections_[index];
        // The emptied section keeps its place, its start and its end, so entities() works on the
        // copy too.
        copy.sections_.push_back(index == entities ? Section{each.start, {}, each.end} : each);
    }
    copy.afterEnd_ = afterEnd_;
    copy.lineEnd_ = lineEnd_;
    copy.dialect_ = dialect_;
    copy.nextHandle_ = nextHandle_;
    return copy;
}

void DxfFile::takeAllButEntities(DxfFile other) {
    // The entities are moved out first because the assignment replaces all sections, and put back
    // into the section that came with `other`.
    std::vector<DxfRecord> own = std::move(entities());
    *this = std::move(other);
    entities() = std::move(own);
}

// The old handle goes before the new one is put first in the record. With an empty `owner`, any
// owner that the record already has stays.
void DxfFile::adopt(DxfRecord& record, std::string_view owner) {
    record.remove(dxf::handle);
    record.groups.insert(record.groups.begin(), {dxf::handle, newHandle()});
    if (!dialect_.legacy && !owner.empty()) record.set({dxf::owner, owner}, dxf::handle);
}

DxfFile::Section& DxfFile::section(std::string_view name) {
    return sections_[sectionIndex(name)];
}

const DxfFile::Section& DxfFile::section(std::string_view name) const {
    return sections_[sectionIndex(name)];
}

// Gives the number of sections if there is none of this name. section() does not check for that,
// so it may only be asked for sections that are known to exist.
std::size_t DxfFile::sectionIndex(std::string_view name) const {
    std::size_t index = 0;
    while (index < sections_.size() && trimmedView(sections_[index].start.text(dxf::name)) != name) ++index;
    return index;
}

// Each missing section goes right after the one before it in this list. A file with only ENTITIES
// gets HEADER at 0, TABLES at 1 and BLOCKS at 2. CLASSES is not added, but if present it moves the
// place on, so that TABLES follows it.
void DxfFile::addMissingSections() {
    std::size_t place = 0;
    for (const std::string_view name : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES"}) {
        if (const std::size_t index = sectionIndex(name); index < sections_.size())
            place = index + 1;
        else if (name != "CLASSES")
            sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(place++),
                             Section{DxfRecord{"SECTION"}.add({{dxf::name, name}})});
    }
}

void DxfFile::readDialect() {
    const DxfGroup* version = variable("$ACADVER");
    const DxfGroup* codePage = variable("$DWGCODEPAGE");
    // Versions are compared as text, which works because they have the same form and length.
    // AC1009 is R12; a file that names no version counts as legacy as well.
    dialect_.legacy = !version || trimUpper(version->value) <= "AC1009";
    // From AC1021 on, text is UTF-8 whatever the code page says, so the code page is only asked
    // about in older files.
    if (version && trimUpper(version->value) >= "AC1021")
        dialect_.encoding = DxfEncoding::Utf8;
    else if (codePage && !sameText(codePage->value, "ANSI_1252"))
        dialect_.encoding = DxfEncoding::OtherCodePage;
}

/// Some programs leave the header's seed below handles that they have used, so the records are asked too. A
/// dimension style keeps its handle under its own code, but one that stands where an entity is expected is known by
/// the entity's code, so both are counted.
void DxfFile::findNextHandle() {
    // The seed already names a free handle and is taken as it is, whereas a handle found on a
    // record is in use and counts one higher.
    if (const DxfGroup* seed = variable("$HANDSEED")) nextHandle_ = std::max(nextHandle_, handleNumber(seed->value));
    for (const Section& each : sections_) {
        for (const DxfRecord& record : each.records) {
            nextHandle_ = std::max(nextHandle_, handleNumber(record.text(dxf::handle)) + 1);
            if (record.type == "DIMSTYLE")
                nextHandle_ = std::max(nextHandle_, handleNumber(record.text(dimensionStyleHandle)) + 1);
        }
    }
}

} // namespace torvik
