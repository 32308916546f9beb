/*
 * Finds call records by their number from 1: findCall() only looks, call() also makes room.
 */
#include "core/records/companion_records.h"

#include "core/error.h"

namespace torvik {

const CallRecord* DrawingCompanions::findCall(int callNumber) const {
    return callNumber >= 1 && callNumber <= std::ssize(callRecords) ? &callRecords[callNumber - 1] : nullptr;
}

CallRecord& DrawingCompanions::call(int callNumber) {
    if (callNumber < 1 || callNumber > highestCallNumber)
        throw Error("Call " + std::to_string(callNumber), "call numbers run from 1 to 32767");
    // Growing may move the records, so pointers and references taken earlier no longer hold.
    if (callNumber > std::ssize(callRecords)) callRecords.resize(callNumber);
    return callRecords[callNumber - 1];
}

} // namespace torvik
