/*
 * Creates a uniquely named directory under the system temporary folder with mkdtemp, and on
 * destruction gives the owner full rights throughout it before deleting it recursively. Also holds
 * helpers that put paths into table text and read or write files byte for byte.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so pattern holds the created path afterwards;
    // a failure throws rather than leave path_ empty.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Every error is swallowed so the destructor never throws; whatever cannot be removed stays
    // behind.
    std::error_code ignored;
    // Tests may take permissions away; give them back so everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // A link's permissions are those of what it leads to, which is not ours to change.
        if (it->is_symlink(ignored)) continue;
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::resolve(std::string_view pattern) const {
    return FillPlaceholders(std::string(pattern), {{"<dir>", str()}});
}

std::string FillPlaceholders(std::string text,
                             std::initializer_list<std::pair<std::string_view, std::string>> places) {
    // The search resumes after the inserted path, so a path that itself contains the placeholder
    // is not replaced again; "<dir>/a" with "/tmp/x" gives "/tmp/x/a".
    for (const auto& [placeholder, path] : places)
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + path.size()))
            text.replace(at, placeholder.size(), path);
    return text;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failure to open and a failure to write both throw.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
