/*
 * Packs one entry into a zip archive in memory, and unpacks one, through libzip. Both directions
 * put a source over the caller's bytes, open an archive on it and drain the result through
 * readAll. The handles sit in owners that call the library's own release functions, so a throw
 * from fail frees them too. Where libzip takes over a source, an extra reference balances the
 * owner's later release.
 */
#include "core/files/zip_archive.h"

#include <fmt/core.h>
#include <zip.h>

#include <array>
#include <memory>

namespace torvik {
namespace {

/// Twice the longest job master. A damaged or forged archive must not fill the memory.
constexpr std::size_t largestEntry = 64U << 20U;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// The description is copied before zip_error_fini, which may free the text that zip_error_strerror
// points to.
[[noreturn]] void fail(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string description = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw Error("Zip archive", fmt::format("Error # {} occurred. Description: {}", code, description));
}

[[noreturn]] void fail(const zip_error_t* error) {
    fail(zip_error_code_zip(error));
}

Source sourceOver(std::string_view bytes) {
    // The 0 tells libzip not to free the buffer. It is not copied either, so the bytes must
    // outlive the source.
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) fail(ZIP_ER_MEMORY);
    return source;
}

/// The archive takes a share in the source, which stays the caller's to read and to free.
Archive openArchive(const Source& source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) fail(code);
    // A successful open hands the source's reference to the archive. This second one lets zipBytes
    // still read the source after the archive is closed. A failed open takes nothing, hence the
    // order.
    zip_source_keep(source.get());
    return archive;
}

/// Drains `read`, which fills a buffer and returns the count of bytes, or -1 with `error` set.
template <class Read>
std::string readAll(Read read, const zip_error_t* error) {
    std::string bytes;
    std::array<char, 16384> buffer{};
    for (zip_int64_t count = 0; (count = read(buffer.data(), buffer.size())) != 0;) {
        if (count < 0) fail(error);
        // Tested before the append, so the result can exceed the limit by at most one buffer of
        // 16384 bytes.
        if (bytes.size() > largestEntry) fail(ZIP_ER_INCONS);
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

} // namespace

std::string zipBytes(std::string_view entry, std::string_view content) {
    const Source packed = sourceOver({});
    Archive archive = openArchive(packed, ZIP_TRUNCATE);
    const Source plain = sourceOver(content);
    if (zip_file_add(archive.get(), std::string(entry).c_str(), plain.get(), ZIP_FL_ENC_CP437) < 0)
        fail(zip_get_error(archive.get()));
    // Adding the file took over the reference, but only on success, so this must follow the check.
    zip_source_keep(plain.get());

    // A successful zip_close frees the archive, so its owner must let go first. After a failure
    // the archive still exists and goes back to the owner, which discards it when fail throws.
    zip_t* const closing = archive.release();
    if (zip_close(closing) < 0) {
        archive.reset(closing);
        fail(zip_get_error(closing));
    }
    if (zip_source_open(packed.get()) < 0) fail(zip_source_error(packed.get()));
    return readAll([&](char* to, std::size_t size) { return zip_source_read(packed.get(), to, size); },
                   zip_source_error(packed.get()));
}

std::string unzipBytes(std::string_view archiveBytes, std::string_view entry) {
    const Source packed = sourceOver(archiveBytes);
    const Archive archive = openArchive(packed, ZIP_RDONLY);
    constexpr zip_flags_t byBareName = ZIP_FL_NOCASE | ZIP_FL_NODIR | ZIP_FL_ENC_RAW;
    const Entry file(zip_fopen(archive.get(), std::string(entry).c_str(), byBareName), zip_fclose);
    if (!file) fail(zip_get_error(archive.get()));
    return readAll([&](char* to, std::size_t size) { return zip_fread(file.get(), to, size); },
                   zip_file_get_error(file.get()));
}

} // namespace torvik
