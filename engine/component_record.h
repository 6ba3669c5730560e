// What one Generate made of a component: the template, the answers and, for every file,
// the fingerprint of the template file it was expanded from, which names that file's
// contents in the user's template store. Expanding those contents again with the answers
// gives what was generated: the base a later run compares and merges against. The text
// form is described under "The component record" in README.md.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct ComponentRecord {
    std::string catalogue;            // the catalogue file's path as the run named it
    std::string templateDescription;  // the template's Description
    unsigned templateIndex = 0;
    std::string templateFingerprint;  // lowercase hex, opaque to the record
    // Every symbol name and value used, in order; a name appears once.
    std::vector<std::pair<std::string, std::string>> answers;
    struct GeneratedFile {
        // Relative to the component directory, as the File line expanded it ("\" or "/").
        std::string name;
        std::string base;          // the template file's fingerprint (lowercase hex), its name in the store
        unsigned permissions = 0;  // permission bits, at most 07777

        bool operator==(const GeneratedFile&) const = default;
    };
    std::vector<GeneratedFile> files;

    bool operator==(const ComponentRecord&) const = default;
};

// The first line of every record, version included.
inline constexpr std::string_view RecordVersionLine = "Quorvel-Record: 1";
// The record's file in the component's record folder, and the size beyond which a record
// is taken for damage.
inline constexpr std::string_view RecordFileName = "record";
inline constexpr std::size_t LargestRecord = 64 * 1024 * 1024;
// More than these is taken for damage, not for a component.
inline constexpr std::size_t MaxRecordAnswers = 4096;
inline constexpr std::size_t MaxRecordFiles = 65536;

// The file's bytes. Permissions above 07777 are cut to their permission bits, the only
// ones a record keeps.
std::string WriteRecord(const ComponentRecord& record);

// The 1-based line and a short English reason for the first line that cannot be read;
// a missing field is reported at the line after the last.
struct RecordError {
    unsigned line = 0;
    std::string reason;

    bool operator==(const RecordError&) const = default;
};

std::variant<ComponentRecord, RecordError> ReadRecord(std::string_view bytes);
