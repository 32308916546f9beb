#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/dxf/record.h"
#include "cad/dxf/text_encoding.h"

namespace torvik {

/// What a file's version allows, and so how additions to it are written. A file keeps the version that it came in.
struct DxfDialect {
    /// R12 and before: no subclass marks or owners, no light-weight polylines, ellipses or leaders.
    bool legacy = false;
    DxfEncoding encoding = DxfEncoding::Windows1252;

    std::string decode(std::string_view stored) const { return decodeDxfText(stored, encoding); }
    std::string encode(std::string_view text) const { return encodeDxfText(text, encoding); }
};

/// A text DXF file as its sections and their records, whatever they mean. Nothing is dropped between reading and
/// writing.
class DxfFile {
public:
    /// Junk, or a file that is cut off, throws an Error with `fileName` and the line.
    DxfFile(std::string_view bytes, std::string_view fileName);

    /// Records without a type have been erased, and are left out.
    std::string bytes() const;

    const DxfDialect& dialect() const { return dialect_; }

    // These sections are there even when the file came without them.
    std::vector<DxfRecord>& tables() { return section("TABLES").records; }
    std::vector<DxfRecord>& blocks() { return section("BLOCKS").records; }
    std::vector<DxfRecord>& entities() { return section("ENTITIES").records; }
    const std::vector<DxfRecord>& tables() const { return section("TABLES").records; }
    const std::vector<DxfRecord>& blocks() const { return section("BLOCKS").records; }
    const std::vector<DxfRecord>& entities() const { return section("ENTITIES").records; }

    /// The first value of a header variable such as "$ACADVER", or null.
    const DxfGroup* variable(std::string_view name) const;
    Point pointVariable(std::string_view name) const;
    void setVariable(std::string_view name, DxfGroup value);

    /// A handle that this file has never used. The header remembers the next one.
    std::string newHandle();
    /// Keeps newHandle() above a handle that is named elsewhere. One that is not a handle is passed over.
    void reserveHandle(std::string_view handle);

    /// Gives the record a new handle and, where the version has them, its owner.
    void adopt(DxfRecord& record, std::string_view owner);

    /// A copy of all but the records of the entities, which are most of a drawing.
    DxfFile withoutEntities() const;
    /// Becomes `other`, header, tables, blocks and handles, but keeps its own entities.
    void takeAllButEntities(DxfFile other);

private:
    DxfFile() = default;

    struct Section {
        DxfRecord start{}; ///< The header's variables are groups of this record.
        std::vector<DxfRecord> records{};
        DxfRecord end{"ENDSEC"};
    };

    Section& section(std::string_view name);
    const Section& section(std::string_view name) const;
    std::size_t sectionIndex(std::string_view name) const;
    void addMissingSections();
    void readDialect();
    void findNextHandle();

    std::vector<DxfGroup> leadingComments_;
    std::vector<Section> sections_;
    std::string afterEnd_;
    std::string lineEnd_;
    DxfDialect dialect_;
    std::uint64_t nextHandle_ = 1;
};

} // namespace torvik
