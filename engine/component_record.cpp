/*
 * Writes and reads the component record, a line-based text that starts with a version line, then
 * Catalogue, Template-Index, Template-Description and Template-Fingerprint, then one Answer line
 * per answer and one File line per generated file. WriteRecord escapes values with AppendEscaped
 * so that ReadRecord, through RecordReader and Unescape, gives back the same strings. RecordReader
 * holds all state of one read: the record being filled, the line number, flags for the four single
 * fields and maps of earlier Answer and File lines, so that a duplicate names the line it repeats.
 * The first error stops the read and carries its line number.
 */
#include "engine/component_record.h"

#include <charconv>
#include <map>
#include <optional>

namespace {

constexpr std::string_view VersionKey = "Quorvel-Record";
constexpr std::string_view CatalogueKey = "Catalogue";
constexpr std::string_view IndexKey = "Template-Index";
constexpr std::string_view DescriptionKey = "Template-Description";
constexpr std::string_view FingerprintKey = "Template-Fingerprint";
constexpr std::string_view AnswerKey = "Answer";
constexpr std::string_view FileKey = "File";

// sha512 in hex is the longest name a content store is likely to use.
constexpr std::size_t MaxBaseLength = 128;
// Only permission and special bits are written; a full mode's file-type bits would show up as
// extra octal digits.
constexpr unsigned PermissionBits = 07777;

constexpr char HexDigits[] = "0123456789abcdef";

// Bytes below 0x20 and DEL count as control; bytes of 0x80 and above do not, so UTF-8 text passes
// through unescaped.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Separators are escaped too when a line holds several fields. A blank at either end is
// escaped so that an editor trimming lines cannot change a value.
void AppendEscaped(std::string& out, std::string_view value, std::string_view separators = {}) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Example: " ab " is written as \x20ab\x20, while "a b" keeps its middle blank.
        const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == value.size());
        // The backslash is doubled so that every other backslash in the output starts a \xNN
        // escape the reader knows.
        if (c == '\\') {
            out += "\\\\";
        } else if (IsControl(c) || edgeBlank || separators.find(static_cast<char>(c)) != std::string_view::npos) {
            // c >> 4 and c & 0xf pick the high and low hex digit: a tab (9) becomes \x09, '='
            // (0x3d) becomes \x3d.
            out += "\\x";
            out += HexDigits[c >> 4];
            out += HexDigits[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
}

void AppendKey(std::string& out, std::string_view key, bool emptyValue) {
    out += key;
    // No blank after the colon of an empty value: a line never ends in a blank.
    out += emptyValue ? ":" : ": ";
}

void AppendField(std::string& out, std::string_view key, std::string_view value) {
    AppendKey(out, key, value.empty());
    AppendEscaped(out, value);
    out += '\n';
}

template <typename Number>
void AppendNumber(std::string& out, Number value, int base, std::size_t minimumDigits = 1) {
    // 24 chars hold any 64-bit value in base 8 (22 digits) or base 10 (20 digits), the bases used
    // here.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    auto count = static_cast<std::size_t>(end - digits);
    // Zeros are padded in front up to minimumDigits: 0644 with four digits gives "0644", and 0
    // gives "0000".
    if (count < minimumDigits) out.append(minimumDigits - count, '0');
    out.append(digits, count);
}

// nullptr when the value is well formed.
const char* Unescape(std::string_view value, std::string& out) {
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A raw control byte is refused, so tabs and similar bytes are only accepted in their \xNN
        // form.
        if (IsControl(static_cast<unsigned char>(c))) return "control character not written as \\xNN";
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 == value.size()) return "backslash at the end of a value";
        const char escaped = value[++i];
        if (escaped == '\\') {
            out += '\\';
            continue;
        }
        if (escaped != 'x') return "unknown escape (only \\\\ and \\xNN are known)";
        // i is at the 'x' here, so two hex digits need at least three characters from i. Example:
        // for "\x4", size 3 minus i 1 is 2, and the escape is refused.
        if (value.size() - i < 3) return "\\x without two hex digits";
        const int high = HexValue(value[i + 1]);
        const int low = HexValue(value[i + 2]);
        if (high < 0 || low < 0) return "\\x without two hex digits";
        // Upper-case hex digits are accepted here, though the writer only emits lower case.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return nullptr;
}

bool AllDigits(std::string_view text, char highest) {
    for (char c : text)
        if (c < '0' || c > highest) return false;
    // An empty text is not all digits, so an empty index or permission field is refused.
    return !text.empty();
}

std::optional<unsigned> ParseNumber(std::string_view text, int base) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be consumed; a value beyond unsigned gives an error, which callers
    // report as too large.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsLowercaseHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "a\b" and "a/b" name the same generated file.
std::string FileIdentity(std::string_view name) {
    // Only backslashes become slashes; letter case is left alone, so "A/b" and "a/b" stay two
    // files.
    std::string identity(name);
    for (char& c : identity)
        if (c == '\\') c = '/';
    return identity;
}

// Quoted in a reason only when it cannot disturb the message it goes into.
bool IsQuotable(std::string_view text) {
    // Example: a 41-character key or one holding a blank is left out of the message; printable
    // ASCII up to 40 characters is quoted.
    if (text.empty() || text.size() > 40) return false;
    for (char c : text)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

class RecordReader {
public:
    std::variant<ComponentRecord, RecordError> read(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto lf = bytes.find('\n');
            std::string_view line = bytes.substr(0, lf);
            // A last line without '\n' is still read; a final '\n' leaves nothing behind, so no
            // empty last line is seen.
            bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
            // One '\r' is dropped so that a record saved with CRLF line ends reads the same.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            // The first line is only ever checked as the version line; every later line must be a
            // Key: value field.
            if (auto reason = lineNumber_ == 1 ? readVersion(line) : readLine(line))
                return RecordError{lineNumber_, std::move(*reason)};
        }
        if (lineNumber_ == 0) return RecordError{1, "not a component record"};
        // Missing fields are reported at the line after the last one, since no line of the record
        // holds the fault.
        ++lineNumber_;
        for (auto [key, seen] : {std::pair{CatalogueKey, seenCatalogue_}, std::pair{IndexKey, seenIndex_},
                                 std::pair{DescriptionKey, seenDescription_},
                                 std::pair{FingerprintKey, seenFingerprint_}})
            if (!seen) return RecordError{lineNumber_, "no " + std::string(key) + " line"};
        return std::move(record_);
    }

private:
    using Reason = std::optional<std::string>;

    // A well-formed version line with another number names that number in the reason; any other
    // first line is simply not a record. The nine-digit cap keeps the quoted number short.
    static Reason readVersion(std::string_view line) {
        if (line == RecordVersionLine) return std::nullopt;
        const auto prefix = std::string(VersionKey) + ": ";
        if (line.starts_with(prefix)) {
            const auto version = line.substr(prefix.size());
            if (version.size() <= 9 && AllDigits(version, '9'))
                return "record version " + std::string(version) + " is not supported";
        }
        return "not a component record";
    }

    Reason readLine(std::string_view line) {
        if (line.empty()) return "empty line";
        // The key ends at the first colon, so a value may itself hold colons.
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return "not a Key: value line";
        const auto key = line.substr(0, colon);
        auto value = line.substr(colon + 1);
        // An empty value needs no blank, matching AppendKey, which writes "Key:" with nothing
        // after it.
        if (!value.empty()) {
            if (value.front() != ' ') return "no blank after the colon";
            value.remove_prefix(1);
        }
        if (key == CatalogueKey) return readSingle(key, value, seenCatalogue_, record_.catalogue);
        if (key == DescriptionKey) return readSingle(key, value, seenDescription_, record_.templateDescription);
        if (key == FingerprintKey) return readSingle(key, value, seenFingerprint_, record_.templateFingerprint);
        if (key == IndexKey) return readIndex(value);
        if (key == AnswerKey) return readAnswer(value);
        if (key == FileKey) return readFile(value);
        // A field this version does not know may matter to what the record means, and
        // writing the record again would drop it.
        return IsQuotable(key) ? "unknown key " + std::string(key) : "unknown key";
    }

    // seen is set before the value is checked, but an error there ends the whole read anyway.
    static Reason readSingle(std::string_view key, std::string_view value, bool& seen, std::string& field) {
        if (seen) return "second " + std::string(key) + " line";
        seen = true;
        if (auto problem = Unescape(value, field)) return problem;
        return std::nullopt;
    }

    Reason readIndex(std::string_view value) {
        if (seenIndex_) return "second " + std::string(IndexKey) + " line";
        seenIndex_ = true;
        // AllDigits rules out empty values and any non-digit, so only an overflow is left for
        // ParseNumber to report.
        if (!AllDigits(value, '9')) return "template index is not a decimal number";
        auto index = ParseNumber(value, 10);
        if (!index) return "template index is too large";
        record_.templateIndex = *index;
        return std::nullopt;
    }

    Reason readAnswer(std::string_view value) {
        // The limit is checked before parsing, so the first answer beyond MaxRecordAnswers is
        // refused.
        if (record_.answers.size() == MaxRecordAnswers)
            return "more than " + std::to_string(MaxRecordAnswers) + " answers";
        // The name ends at the first '='; the writer escapes '=' in names, while a value may hold
        // it raw.
        const auto equals = value.find('=');
        if (equals == std::string_view::npos) return "answer without name=value";
        std::string name, text;
        if (auto problem = Unescape(value.substr(0, equals), name)) return problem;
        if (auto problem = Unescape(value.substr(equals + 1), text)) return problem;
        // Duplicates are compared after unescaping, so "a" and "\x61" count as the same name.
        auto [earlier, added] = answerLines_.try_emplace(name, lineNumber_);
        if (!added) return "answer already given at line " + std::to_string(earlier->second);
        record_.answers.emplace_back(std::move(name), std::move(text));
        return std::nullopt;
    }

    Reason readFile(std::string_view value) {
        if (record_.files.size() == MaxRecordFiles) return "more than " + std::to_string(MaxRecordFiles) + " files";
        // Permissions and base end at the first two blanks; the name is the rest of the line and
        // may hold blanks, since the writer escapes blanks only in the base.
        const auto first = value.find(' ');
        const auto second = first == std::string_view::npos ? first : value.find(' ', first + 1);
        if (second == std::string_view::npos) return "file without permissions, base and name";
        const auto permissionsText = value.substr(0, first);
        if (permissionsText.size() > 4 || !AllDigits(permissionsText, '7'))
            return "permissions are not 1 to 4 octal digits";
        ComponentRecord::GeneratedFile file;
        // At most four digits from 0 to 7 always fit in unsigned, so value_or(0) is never taken.
        file.permissions = ParseNumber(permissionsText, 8).value_or(0);
        // The base becomes a file name in the template store: hex alone keeps it there.
        if (auto problem = Unescape(value.substr(first + 1, second - first - 1), file.base)) return problem;
        // Upper-case hex is refused, so one base always names one file in the store.
        if (file.base.empty() || file.base.size() > MaxBaseLength || !IsLowercaseHex(file.base))
            return "base is not 1 to " + std::to_string(MaxBaseLength) + " lowercase hex digits";
        if (auto problem = Unescape(value.substr(second + 1), file.name)) return problem;
        if (file.name.empty()) return "file without a name";
        // FileIdentity folds backslashes into slashes, so "a\b" after "a/b" is a duplicate.
        auto [earlier, added] = fileLines_.try_emplace(FileIdentity(file.name), lineNumber_);
        if (!added) return "file already listed at line " + std::to_string(earlier->second);
        record_.files.push_back(std::move(file));
        return std::nullopt;
    }

    // Filled field by field and moved out at the end; a reader serves one read, since the line
    // number, flags and maps are never reset.
    ComponentRecord record_;
    unsigned lineNumber_ = 0;
    bool seenCatalogue_ = false;
    bool seenIndex_ = false;
    bool seenDescription_ = false;
    bool seenFingerprint_ = false;
    std::map<std::string, unsigned> answerLines_;
    std::map<std::string, unsigned> fileLines_;
};

}  // namespace

// The index and permissions are numbers and need no escaping; the Answer name escapes '=' and the
// File base escapes blanks, the separators the reader splits on.
std::string WriteRecord(const ComponentRecord& record) {
    std::string out;
    out += RecordVersionLine;
    out += '\n';
    AppendField(out, CatalogueKey, record.catalogue);
    AppendKey(out, IndexKey, false);
    AppendNumber(out, record.templateIndex, 10);
    out += '\n';
    AppendField(out, DescriptionKey, record.templateDescription);
    AppendField(out, FingerprintKey, record.templateFingerprint);
    for (const auto& [name, value] : record.answers) {
        AppendKey(out, AnswerKey, false);
        AppendEscaped(out, name, "=");
        out += '=';
        AppendEscaped(out, value);
        out += '\n';
    }
    for (const auto& file : record.files) {
        AppendKey(out, FileKey, false);
        // Example: permissions 0100755 are written as "0755".
        AppendNumber(out, file.permissions & PermissionBits, 8, 4);
        out += ' ';
        AppendEscaped(out, file.base, " ");
        out += ' ';
        AppendEscaped(out, file.name);
        out += '\n';
    }
    return out;
}

std::variant<ComponentRecord, RecordError> ReadRecord(std::string_view bytes) {
    // A fresh reader for each call, so no state carries over between records.
    return RecordReader().read(bytes);
}
