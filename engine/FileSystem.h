#pragma once
#include <string>

namespace engine {

// Read-only access to the data files under one root folder. Relative paths only: an
// absolute path, or one whose ".." components climb above the root, is refused, so no
// lookup leaves the root ("maps/../tilesets/a.tsx" is fine, "../a.tsx" is not).
class FileSystem {
public:
    static FileSystem& shared();

    // The root starts as "." (the current directory).
    void setDataRoot(std::string root);
    const std::string& dataRoot() const { return m_root; }

    // Full path of an existing regular file under the root; "" when missing or refused.
    std::string fullPath(const std::string& relative) const;
    // Quiet query: a missing file is not logged (a refused path is).
    bool exists(const std::string& relative) const;
    // Whole file into out; false (out empty) when missing, unreadable or refused.
    bool readFile(const std::string& relative, std::string& out) const;
    // `relative` taken from the folder of the data file `baseFile`, normalised ("." and ".."
    // folded away) to a path relative to the root; "" when it would leave the root.
    // The result need not exist.
    std::string resolveRelative(const std::string& baseFile, const std::string& relative) const;

private:
    FileSystem() = default;
    std::string locate(const std::string& relative, bool logMissing) const;

    std::string m_root = ".";
};

}  // namespace engine
