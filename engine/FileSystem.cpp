/*
 * Maps relative data paths to files under a root folder and reads them whole. Lookups go through
 * locate, which first judges the path as text, then asks the system what stands there, and reports
 * why it failed. resolveRelative works on text alone and returns a path still relative to the
 * root, ready to be given to readFile or exists.
 */
#include "engine/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty, so the result has at least one entry: "a//b/" gives
    // "a", "", "b", "" and an empty path gives one empty part. resolveRelative relies on this when
    // it drops the last part.
    parts.push_back(part);
    return parts;
}

// Folds "." and ".." away; false when a ".." would climb above the root.
bool foldComponents(const std::vector<std::string>& parts, std::string& out) {
    // Points into parts, which must stay unchanged during the call. For "a/./b/../c" it keeps a
    // and b, drops b at the "..", and ends as "a/c".
    std::vector<const std::string*> kept;
    for (const std::string& part : parts) {
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            kept.push_back(&part);
        } else if (kept.empty()) {
            // Fails at once, even if later parts would lead back down, and leaves out untouched.
            return false;
        } else {
            kept.pop_back();
        }
    }
    out.clear();
    for (const std::string* part : kept) {
        if (!out.empty()) out += '/';
        out += *part;
    }
    return true;
}

// Why a relative data path is refused, or nullptr when it is acceptable; `folded` is
// then the path with "." and ".." folded away. A ".." that stays under the root (a
// tileset in a sibling folder) is fine; one that climbs above it is not.
const char* refusal(const std::string& path, std::string& folded) {
    if (path.empty()) return "empty path";
    // The system calls take C strings, which end at the first NUL, so the file opened would not be
    // the one named.
    if (path.find('\0') != std::string::npos) return "NUL in path";
    if (path[0] == '/') return "absolute path";
    if (!foldComponents(splitComponents(path), folded)) return "path leaves the data root";
    // A path such as "a/.." folds to nothing, which would mean the root folder itself.
    if (folded.empty()) return "names no file";
    return nullptr;
}

}  // namespace

FileSystem& FileSystem::shared() {
    static FileSystem fs;
    return fs;
}

void FileSystem::setDataRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // An empty root would turn "x" into "/x" at the top of the file system, so it becomes the
    // current directory.
    m_root = root.empty() ? "." : std::move(root);
}

std::string FileSystem::locate(const std::string& relative, bool logMissing) const {
    std::string folded;
    if (const char* why = refusal(relative, folded)) {
        reportError("data file refused (%s): '%s'", why, relative.c_str());
        return {};
    }
    // A root of "/" already ends in the separator, so adding another would give "//x".
    std::string full = m_root == "/" ? "/" + folded : m_root + "/" + folded;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0) {
        // ENOTDIR means a folder in the path is really a file, which counts as missing too.
        // logMissing silences only this case; the other failures are reported even for exists().
        if (errno == ENOENT || errno == ENOTDIR) {
            if (logMissing) reportError("data file missing: '%s'", relative.c_str());
        } else if (errno == ELOOP) {
            reportError("data file is a loop of symbolic links: '%s'", relative.c_str());
        } else {
            reportError("data file cannot be looked up (%s): '%s'", std::strerror(errno), relative.c_str());
        }
        return {};
    }
    // Something else stands where the file should be: say what, it is not missing.
    if (!S_ISREG(st.st_mode)) {
        const char* what = S_ISDIR(st.st_mode)    ? "a directory"
                           : S_ISFIFO(st.st_mode) ? "a FIFO"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                                                  : "a device";
        reportError("data file is %s, not a file: '%s'", what, relative.c_str());
        return {};
    }
    return full;
}

std::string FileSystem::fullPath(const std::string& relative) const { return locate(relative, true); }

bool FileSystem::exists(const std::string& relative) const { return !locate(relative, false).empty(); }

bool FileSystem::readFile(const std::string& relative, std::string& out) const {
    out.clear();
    std::string full = locate(relative, true);
    // locate has already reported the reason.
    if (full.empty()) return false;
    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        reportError("data file unreadable: '%s'", relative.c_str());
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells them
    // apart. It must be asked before the file is closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        // Drops the part already read, so a failure leaves nothing behind. An empty file, by
        // contrast, succeeds with an empty out.
        out.clear();
        reportError("data file unreadable: '%s'", relative.c_str());
        return false;
    }
    return true;
}

std::string FileSystem::resolveRelative(const std::string& baseFile, const std::string& relative) const {
    if (relative.empty() || relative[0] == '/' || relative.find('\0') != std::string::npos ||
        baseFile.find('\0') != std::string::npos || (!baseFile.empty() && baseFile[0] == '/')) {
        reportError("data file refused (not a relative path): '%s' from '%s'", relative.c_str(), baseFile.c_str());
        return {};
    }
    std::vector<std::string> parts = splitComponents(baseFile);
    // For base "maps/a/level" and "../tiles" this leaves maps and a; adding ".." and tiles then
    // folds to "maps/tiles". An empty base has one empty part to drop, so the path is taken from
    // the root.
    parts.pop_back();  // the base file's own name
    for (const std::string& part : splitComponents(relative)) parts.push_back(part);

    std::string result;
    // Folding comes after joining, so a ".." can cancel a folder of the base; folded alone,
    // "../tiles" would be refused.
    if (!foldComponents(parts, result)) {
        reportError("data file refused (path leaves the data root): '%s' from '%s'", relative.c_str(),
                    baseFile.c_str());
        return {};
    }
    if (result.empty()) {
        reportError("data file refused (names no file): '%s' from '%s'", relative.c_str(), baseFile.c_str());
        return {};
    }
    return result;
}

}  // namespace engine
