/*
 * Builds the JSON texts that go to the job tracking service and picks single values out of its
 * replies. Documents are put together as plain text: JsonDocument adds members in call order, and
 * its text members pass through trackerValueText, while the login text is only escaped. Replies
 * are not parsed as JSON; the readers search for key texts and count characters from them, so they
 * depend on compact replies with a known member order. Nothing here keeps state between calls.
 */
#include "exchange/tracker/tracker_json.h"

#include "core/dates/date_text.h"
#include "core/numbers/number_format.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/text/text.h"

#include <fmt/core.h>

#include <cstdint>

namespace torvik {
namespace {

std::string jsonEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20) {
            escaped += fmt::format("\\u{:04x}", byte);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

/// The members of one document, in the order in which they are added.
class JsonDocument {
public:
    JsonDocument& text(std::string_view key, std::string_view value) {
        return raw(key, '"' + trackerValueText(value) + '"');
    }
    // Goes out as a quoted string, so 42 is sent as "42".
    JsonDocument& number(std::string_view key, std::int64_t value) { return text(key, std::to_string(value)); }
    // The value must already be valid JSON, because neither it nor the key is escaped here. The
    // comma is written before every member but the first, so done() has no trailing comma to cut.
    JsonDocument& raw(std::string_view key, std::string_view json) {
        if (!members_.empty()) members_ += ',';
        members_ += fmt::format("\"{}\": {}", key, json);
        return *this;
    }
    std::string done() const { return '{' + members_ + '}'; }

private:
    std::string members_;
};

// Reads the total row only, and returns the plain sum; the conversion to tons is left to the
// caller.
std::int64_t totalCells(const WeightTotals& totals, std::initializer_list<WeightColumn> columns) {
    std::int64_t sum = 0;
    for (const WeightColumn column : columns) sum += totals.at(WeightTotals::totalRow, column);
    return sum;
}

using enum WeightColumn;

std::string shippedTons(const WeightTotals& totals, bool estimating) {
    return weightTonsText(totalCells(totals, {ShippedStraight, ShippedBent}), estimating);
}

std::string unshippedTons(const WeightTotals& totals, bool estimating) {
    return weightTonsText(totalCells(totals, {UnshippedStraight, UnshippedBent}), estimating);
}

} // namespace

// Trimming comes before escaping, since an escaped control character at an end would be ordinary
// text that trimming no longer finds. With the quotes gone, only backslashes and control
// characters are left to escape: 5"\A becomes 5\\A.
std::string trackerValueText(std::string_view text) {
    return jsonEscaped(trimNulls(replaceAll(text, "\"", "")));
}

std::string jobTrackerJobJson(const JobRecord& job, bool estimating) {
    JsonDocument document;
    document.text("jobNo", job.jobNumber).text("jobName", job.jobName).text("contractor", job.customer);
    document.text("sz", job.szIsh).text("ln", job.lenIm).number("ctons", job.contractTons);
    document.text("shpd", shippedTons(job.weightTotals, estimating));
    document.text("unsh", unshippedTons(job.weightTotals, estimating));
    document.text("startDate", job.startDate).text("location1", job.location1).text("location2", job.location2);
    document.text("cityStZip", job.cityStZip).text("poNo", job.poJobNo).text("phoneNo", job.phoneNo);
    document.text("dot", job.dot).text("idNo", job.idNo).text("inspectedBy", job.inspectedBy);
    document.text("contact", job.contact).text("fabricationUnion", job.fabRule);
    document.text("customerJobNo", job.customerJobNo).number("loadNo", job.highestLoadNumber);
    document.number("co", job.companyIndex).text("jobColor", job.jobColor).text("muSwitch", job.muSwitch);
    document.text("mtr", job.mtrRequired).text("scrap", job.jobScrap).text("qtr", job.roundTagLenRoundCu);
    document.text("estCompar", job.jobCompareToThisEs);
    return document.done();
}

std::string jobTrackerReleaseJson(const ReleaseRecord& release, std::string_view jobNumber, bool estimating) {
    const WeightTotals& totals = release.weightTotals;
    std::vector<std::string> notes;
    // The notes are cleaned and quoted one by one because raw() below takes the finished array as
    // it is; without notes it is [].
    for (const auto& note : release.note) notes.push_back('"' + trackerValueText(note) + '"');
    JsonDocument document;
    document.text("materialUsage", release.materialUsage).text("mat", release.matCode).text("grd", release.grade);
    document.text("ordDate", release.dateOrdered).text("tagDate", release.dateTagged);
    // Made from the sum of all four cells, not from the two texts of the next members.
    document.text("tons",
                  weightTonsText(totalCells(totals, {ShippedStraight, ShippedBent, UnshippedStraight, UnshippedBent}),
                                 estimating));
    document.text("shpd", shippedTons(totals, estimating)).text("unsh", unshippedTons(totals, estimating));
    document.text("dwgno", release.dwgNo).text("revision", release.revision).text("orderNo", release.orderNo);
    document.text("fabLocation", release.fabLocation).text("fabInformation", release.fabInfo);
    document.text("by", release.inputBy).raw("notes", '[' + join(notes, ",") + ']');
    document.text("shipperNo", release.shipperNo).text("relColor", release.relColor);
    document.text("loadNo", release.shipperLoadNo).number("epoxyTotalLbs", release.epoxyTotalLbs);
    // These four send the single cells as they are stored, without the conversion that the ton
    // members get.
    document.number("totals201", totalCells(totals, {ShippedStraight}));
    document.number("totals202", totalCells(totals, {ShippedBent}));
    document.number("totals203", totalCells(totals, {UnshippedStraight}));
    document.number("totals204", totalCells(totals, {UnshippedBent}));
    document.number("lightBentTotalLbs", release.lightBentTotalLbs).text("jobNo", jobNumber);
    document.text("releaseNo", release.releaseNumber).text("deliveryDate", release.dateToDeliver);
    document.text("fabDate", release.dateToFab).text("relsymbol", release.relSymbol);
    document.text("relBidItem", release.relBidItem);
    return document.done();
}

std::string jobTrackerUploadDocument(std::string_view releaseNumber, std::string_view jobNumber,
                                     std::string_view base64Text) {
    return JsonDocument()
        .text("jobNo", jobNumber)
        .text("releaseNo", releaseNumber)
        .text("documentData", base64Text)
        .done();
}

// Escapes without cleaning: trackerValueText would drop quotes and trim the ends, which would
// change a password. Here a"b is sent as a\"b. The doubled braces are how fmt writes a single one.
std::string jobTrackerLoginJson(std::string_view user, std::string_view password) {
    return fmt::format(R"({{"userName":"{}","passWord":"{}"}})", jsonEscaped(user), jsonEscaped(password));
}

std::string replyFirstLine(std::string_view reply) {
    constexpr std::size_t longest = 200;
    std::string line(reply.substr(0, reply.find_first_of("\r\n")));
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    line = trimNulls(line);
    // The dots come on top of the limit, so a cut line can reach 203 characters.
    return line.size() > longest ? rTrimNulls(line.substr(0, longest)) + "..." : line;
}

std::string cutLoginToken(std::string_view reply) {
    if (isBlank(reply) || sameText(reply, "false") || sameText(reply, "WRONG USERNAME OR PASSWORD")) return {};
    const std::size_t word = reply.find("token");
    if (word == std::string_view::npos || word + 8 > reply.size()) return {};
    // Skips the five letters of the word and the three characters between it and the value. In
    // {"token":"abc"} the word is at 2, the value starts at 10 and its closing quote is at 13,
    // which gives abc. A blank after the colon would break this count.
    const std::size_t start = word + 8;
    const std::size_t end = reply.find('"', start);
    if (end == std::string_view::npos) return {};
    return std::string(reply.substr(start, end - start));
}

// Expects jobNo, releaseNo and deliveryDate next to each other in that order, with no blanks
// between them. Each opening brace starts a new try, and the search ends when no further jobNo
// follows.
std::vector<OutdatedRelease> readOutdatedReleases(std::string_view reply) {
    constexpr std::string_view jobKey = "jobNo\":\"";
    constexpr std::string_view releaseKey = "releaseNo\":\"";
    constexpr std::string_view dateKey = "deliveryDate\":\"";
    constexpr std::size_t dateWidth = 10;
    std::vector<OutdatedRelease> releases;
    for (std::size_t object = reply.find('{'); object != std::string_view::npos; object = reply.find('{', object + 1)) {
        const std::size_t job = reply.find(jobKey, object);
        if (job == std::string_view::npos) break;
        const std::size_t jobStart = job + jobKey.size();
        const std::size_t release = reply.find(releaseKey, jobStart);
        const std::size_t date = reply.find(dateKey, jobStart);
        const std::size_t close = reply.find('}', jobStart);
        // A member that is missing or out of its place leaves the object unread.
        if (release == std::string_view::npos || date == std::string_view::npos || release < jobStart + 3 ||
            date < release + releaseKey.size() + 3)
            continue;
        OutdatedRelease record;
        // The 3 stands for the "," between two values. In {"jobNo":"AB12","releaseNo":"AB12001"
        // the job starts at 10 and the release key at 17, so 17 - 3 - 10 = 4 characters are taken.
        // The check above keeps this unsigned subtraction from wrapping round.
        record.jobNumber = reply.substr(jobStart, release - 3 - jobStart);
        const std::size_t releaseStart = release + releaseKey.size();
        record.releaseNumber = reply.substr(releaseStart, date - 3 - releaseStart);
        const std::size_t dateStart = date + dateKey.size();
        // An empty value has its closing quote at dateStart and the brace right after it, so the
        // date stays empty.
        if (close != std::string_view::npos && close > dateStart + 1)
            record.deliveryDate = reply.substr(dateStart, dateWidth);
        // JobTracker::syncDeliveryDates writes these dates into releases, so a record without a
        // readable one must not reach it.
        if (!readDate(record.deliveryDate)) continue;
        releases.push_back(std::move(record));
    }
    return releases;
}

std::string base64Text(std::string_view bytes) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Every started group of three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // Missing bytes are shifted in as zeros, so the first byte stands in the top 8 of the 24
        // bits even in a short last group.
        for (std::size_t k = 0; k < 3; ++k) {
            group <<= 8;
            if (k < count) group |= static_cast<unsigned char>(bytes[i + k]);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of n bytes fills n + 1 characters and the rest is padding: the single byte
            // "A" (0x41) gives 16 and 16, so "QQ==".
            text += k <= count ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

// The slash is encoded too, so a name cannot spread over two segments: AB/1 becomes AB%2F1. An
// empty name gives an empty segment, not nothing, so callers have to deal with blank names
// themselves.
std::optional<std::string> addressSegment(std::string_view name) {
    if (name == "." || name == "..") return std::nullopt;
    std::string segment;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || contains("-._~", c);
        segment += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return segment;
}

} // namespace torvik
