#include "core/files/companion_files.h"

#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/records/record_codec.h"

namespace torvik {
namespace {

template <class Record>
std::vector<Record> readTable(std::string_view path, const Disk& disk) {
    return decodeRecords<Record>(readFileBytes(path, disk).value_or(""));
}

template <class Record>
std::string tableBytes(const std::vector<Record>& table) {
    return table.empty() ? encodeRecord(Record{}) : encodeRecords<Record>(table);
}

} // namespace

DrawingCompanions loadCompanions(std::string_view besidePath, const Disk& disk) {
    DrawingCompanions companions{readTable<EntityLinkRecord>(withExtension(besidePath, ".DEE"), disk),
                                 readTable<CallRecord>(withExtension(besidePath, ".DEC"), disk)};
    std::erase_if(companions.entityLinks, [](const EntityLinkRecord& link) { return link.callNumber == 0; });
    return companions;
}

void saveCompanions(std::string_view besidePath, const DrawingCompanions& companions, Disk& disk) {
    replaceFile(withExtension(besidePath, ".DEE"), entityLinkFileBytes(companions), disk);
    replaceFile(withExtension(besidePath, ".DEC"), callRecordFileBytes(companions), disk);
}

std::string entityLinkFileBytes(const DrawingCompanions& companions) {
    return tableBytes(companions.entityLinks);
}

std::string callRecordFileBytes(const DrawingCompanions& companions) {
    return tableBytes(companions.callRecords);
}

} // namespace torvik
