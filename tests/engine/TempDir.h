/*
 * Gives a test its own scratch directory, whose life is that of the object. Relative names passed
 * to the helpers are joined to the directory's path, so files are made, read back and probed
 * beneath it.
 */
#pragma once
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so it
        // needs this writable string.
        std::string templ = std::string(base && *base ? base : "/tmp") + "/tandrel-test-XXXXXX";
        if (!mkdtemp(&templ[0])) throw std::runtime_error("mkdtemp failed");
        m_path = templ;
    }
    ~TempDir() {
        // FTW_DEPTH visits contents before their directory, since remove() deletes only empty
        // directories; FTW_PHYS keeps the walk from following symbolic links out of the tree.
        nftw(
            m_path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    // A copy would delete the same tree a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes a file (making its folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const {
        // For "a/b/c.txt" this makes "a", then "a/b". The result is ignored because a folder may
        // already exist.
        for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
            ::mkdir(file(relative.substr(0, slash)).c_str(), 0755);
        std::ofstream out(file(relative), std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out) throw std::runtime_error("cannot write " + relative);
        return file(relative);
    }

    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& relative) const {
        std::ifstream in(file(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(const std::string& relative) const { return ::access(file(relative).c_str(), F_OK) == 0; }

private:
    std::string m_path;
};
