#pragma once

#include "core/records/record_codec.h"

namespace torvik {

/// Where a field's bytes begin in its record as the files hold it, so that a test names what it reads.
template <class Record, class Field>
std::size_t offsetOf(Field Record::*member) {
    const Record record{};
    const void* const wanted = &(record.*member);
    std::size_t offset = 0;
    bool reached = false;
    forEachField(record, [&]<class Each>(std::string_view, const Each& field) {
        reached = reached || static_cast<const void*>(&field) == wanted;
        if (!reached) offset += fieldWidth<Each>;
    });
    return offset;
}

} // namespace torvik
