/*
 * Replaces a file in one step and reads a small one back. The writer fills a temporary file beside
 * the target, flushes it and only then renames it over the target, so a failure on the way leaves
 * the old content in place.
 */
#include "core/network/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace duvarin {

namespace {
// Settings files are a few hundred bytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxSettingsFile = 1 << 20;
}  // namespace

void write_private_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("Cannot write " + path.string());
    // A leftover temporary file may have been created with wider rights.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t done = 0;
    // write() may take only part: if 100 of 300 bytes went out, the next turn starts at offset 100
    // with 200 left.
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the final name does not come to stand for unwritten data. The
    // calls stand left of &&, so the descriptor is closed even after a failure.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        throw std::runtime_error("Cannot write " + path.string());
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        ::unlink(tmp.c_str());
        throw std::runtime_error("Cannot write " + path.string() + ": " + ec.message());
    }
}

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSettingsFile) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace duvarin
