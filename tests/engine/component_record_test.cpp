/*
 * Tests WriteRecord and ReadRecord, the writer and the reader of the line-based component record
 * text. A record starts with a Quorvel-Record version line, then has one Key: value line per
 * field, with Answer and File lines repeating. The tests pin the exact written form and round-trip
 * awkward values through both functions. They also list texts the reader must accept although the
 * writer would never produce them, and damaged texts paired with the line and reason of their
 * first fault. Helpers build the minimal valid record, turn line ends into CRLF and repeat
 * numbered lines up to the answer and file limits.
 */
#include "engine/component_record.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

using namespace std::string_literals;

namespace {

// The version line and every required field, each with a one-letter value.
const std::string Head =
    "Quorvel-Record: 1\nCatalogue: c\nTemplate-Index: 0\nTemplate-Description: d\nTemplate-Fingerprint: f\n";

// Builds the record that Head describes: the three text fields hold their one-letter values, the
// index stays at its default 0, and there are no answers or files. Accepted rows then only state
// what their input adds.
ComponentRecord Minimal() {
    ComponentRecord record;
    record.catalogue = "c";
    record.templateDescription = "d";
    record.templateFingerprint = "f";
    return record;
}

// Turns each LF into CR LF and copies every other byte unchanged, so a CR already present stays.
// For example "a\r\n" becomes "a\r\r\n".
std::string WithCrlf(const std::string& text) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
    return crlf;
}

// Joins count copies of line, replacing every '#' in a copy with that copy's decimal number. For
// example Repeated("Answer: a#=#\n", 2) gives "Answer: a0=0\nAnswer: a1=1\n", so every generated
// answer or file name is distinct.
std::string Repeated(const std::string& line, std::size_t count, std::size_t firstNumber = 0) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        auto number = std::to_string(firstNumber + i);
        auto expanded = line;
        // The search restarts from the front after each replacement, which ends because the
        // inserted digits contain no '#'.
        for (auto at = expanded.find('#'); at != std::string::npos; at = expanded.find('#')) expanded.replace(at, 1, number);
        text += expanded;
    }
    return text;
}

// Makes a failure message from a read result: the line and reason of a refusal, or "accepted" for
// a record.
std::string Describe(const std::variant<ComponentRecord, RecordError>& result) {
    if (auto* error = std::get_if<RecordError>(&result))
        return "refused at line " + std::to_string(error->line) + ": " + error->reason;
    return "accepted";
}

// The expected text shows the escapes in use. A backslash is doubled, a trailing blank becomes
// \x20 and a tab becomes \x09. An equals sign in an answer name becomes \x3d, so the first raw '='
// still splits name from value. Equals signs in a value, colons and inner blanks stay raw.
// Permissions take four octal digits, so 0 is written 0000, and two files may share one base.
TEST(ComponentRecordFormat, WritesOneKeyedLinePerFieldAfterTheVersion) {
    ComponentRecord record;
    record.catalogue = "/opt/quorvel/QUORVEL.DAT";
    record.templateIndex = 12;
    record.templateDescription = "Simple part that draws its own content";
    record.templateFingerprint = "0f1e2d";
    record.answers = {{"toolname", "Dravon Quorvel"}, {"partname", "My Part "}, {"outputpath", "c:\\odparts"},
                      {"author", ""}, {"years", "a\tb"}, {"a=b", "=x:y"}};
    record.files = {{"simple\\mypart.cpp", "ab12", 0644}, {"sub/run me.sh", "cd34", 0755}, {"z", "ab12", 0}};
    EXPECT_EQ(WriteRecord(record),
              "Quorvel-Record: 1\n"
              "Catalogue: /opt/quorvel/QUORVEL.DAT\n"
              "Template-Index: 12\n"
              "Template-Description: Simple part that draws its own content\n"
              "Template-Fingerprint: 0f1e2d\n"
              "Answer: toolname=Dravon Quorvel\n"
              "Answer: partname=My Part\\x20\n"
              "Answer: outputpath=c:\\\\odparts\n"
              "Answer: author=\n"
              "Answer: years=a\\x09b\n"
              "Answer: a\\x3db==x:y\n"
              "File: 0644 ab12 simple\\\\mypart.cpp\n"
              "File: 0755 cd34 sub/run me.sh\n"
              "File: 0000 ab12 z\n");
}

// When a value is empty, the line ends right after the colon instead of in ": ", so no written
// line ends in a blank. An answer with an empty name and an empty value is written as "=" alone.
TEST(ComponentRecordFormat, EmptyValuesLeaveNoBlankAtTheLineEnd) {
    ComponentRecord record;
    record.answers = {{"", ""}};
    EXPECT_EQ(WriteRecord(record),
              "Quorvel-Record: 1\nCatalogue:\nTemplate-Index: 0\nTemplate-Description:\nTemplate-Fingerprint:\n"
              "Answer: =\n");
}

// 0100755 carries a bit above the permission bits. The written and re-read entry keeps only 0755.
TEST(ComponentRecordFormat, KeepsOnlyThePermissionBits) {
    ComponentRecord record = Minimal();
    record.files = {{"a", "0a", 0100755}};
    auto read = ReadRecord(WriteRecord(record));
    ASSERT_TRUE(std::holds_alternative<ComponentRecord>(read)) << Describe(read);
    // at(0) throws instead of reading past an empty list, should the file entry have been lost.
    EXPECT_EQ(std::get<ComponentRecord>(read).files.at(0).permissions, 0755u);
}

// A value that a careless line format would break, put into every field that holds text.
struct AwkwardValue {
    const char* name;
    std::string value;
};

// Each row's value is put into every text field, every answer and every file name of one record.
class ComponentRecordRoundTrip : public testing::TestWithParam<AwkwardValue> {};

TEST_P(ComponentRecordRoundTrip, ReadsBackEveryByte) {
    const std::string& value = GetParam().value;
    ComponentRecord record;
    record.catalogue = value;
    record.templateDescription = value;
    record.templateFingerprint = value;
    // The largest unsigned 32-bit value must survive writing and reading.
    record.templateIndex = 4294967295u;
    // The three answer names differ even though all derive from value, because the reader refuses
    // a name given twice. For the empty value the names are "", "2" and "3".
    record.answers = {{value, value}, {value + "2", "x"}, {"3" + value, ""}};
    // The value is wrapped between a backslash and a slash inside a file name. Mode 07777 sets
    // every permission bit.
    record.files = {{"d\\" + value + "/e", "0123456789abcdef", 07777}};
    // A second file named value itself is added only for a non-empty value, because the reader
    // refuses a file without a name.
    if (!value.empty()) record.files.push_back({value, "0a", 0});

    const std::string text = WriteRecord(record);
    auto read = ReadRecord(text);
    // On refusal, the written text is printed with the reason so that the offending line can be
    // found.
    ASSERT_TRUE(std::holds_alternative<ComponentRecord>(read)) << Describe(read) << "\n" << text;
    // The whole record is compared through ComponentRecord's ==, so any changed byte in any field
    // fails.
    EXPECT_EQ(std::get<ComponentRecord>(read), record) << text;

    // Nothing raw that a reader, an editor or a terminal could take for something else.
    std::size_t lines = 0;
    // Scans the written text. Each LF ends a line that must not end in a blank, and every other
    // byte must be neither below 0x20 nor 0x7f. text[i - 1] always exists, since the written text
    // begins with the version line.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++lines;
            EXPECT_NE(text[i - 1], ' ') << "a line ends in a blank: " << text;
        } else {
            EXPECT_FALSE(c < 0x20 || c == 0x7f) << "raw control byte " << int(c) << " in " << text;
        }
    }
    // Counting LFs proves that every value stayed on one line: five head lines (the version line
    // and four fields), plus one line per answer and per file. For the empty value that is 5 + 3 +
    // 1 = 9.
    EXPECT_EQ(lines, 5 + record.answers.size() + record.files.size()) << text;
}

std::string EveryByte() {
    std::string bytes;
    // All 256 byte values in order, NUL included, so that every byte must pass through an escape
    // or stay raw and still read back.
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ComponentRecordRoundTrip,
    testing::Values(AwkwardValue{"empty", ""},
                    AwkwardValue{"plain words", "My Part"},
                    AwkwardValue{"leading blank", " x"},
                    AwkwardValue{"trailing blank", "x "},
                    AwkwardValue{"blanks only", "   "},
                    AwkwardValue{"one blank", " "},
                    AwkwardValue{"equals signs", "a=b=c="},
                    AwkwardValue{"an equals sign alone", "="},
                    AwkwardValue{"colon and blank", ": x:"},
                    AwkwardValue{"something that looks like a line", "x\nFile: 0644 ab evil"},
                    AwkwardValue{"backslash path", "c:\\odparts\\"},
                    AwkwardValue{"a written escape", "\\x41\\\\"},
                    AwkwardValue{"backslash alone", "\\"},
                    AwkwardValue{"tab", "a\tb"},
                    AwkwardValue{"lone cr", "a\rb"},
                    AwkwardValue{"crlf", "a\r\nb\r\n"},
                    AwkwardValue{"lf alone", "\n"},
                    AwkwardValue{"nul inside", "a\0b"s},
                    AwkwardValue{"nul alone", "\0"s},
                    AwkwardValue{"delete", "\x7f"},
                    AwkwardValue{"utf 8", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"},
                    AwkwardValue{"bytes that are not utf 8", "\xff\xfe\x80"},
                    AwkwardValue{"every byte", EveryByte()}),
    testing_support::ByRowName());

// The values themselves hold CR bytes, which the writer escapes. After WithCrlf, only the line
// ends carry a raw CR. The reader must drop those and still decode the escaped ones back into
// values such as "MyPart\r".
TEST(ComponentRecordFormat, ReadsCrlfLineEndsAsLf) {
    ComponentRecord record;
    record.catalogue = "a\r\n";
    record.templateDescription = "Description";
    record.templateFingerprint = "00ff";
    record.templateIndex = 7;
    record.answers = {{"partname", "MyPart\r"}, {"filename", "mypart"}};
    record.files = {{"mypart.cpp", "0a0b", 0644}, {"mypart.idl", "0c", 0600}};
    // The record is written with LF line ends, converted to CRLF, and read back.
    auto read = ReadRecord(WithCrlf(WriteRecord(record)));
    ASSERT_TRUE(std::holds_alternative<ComponentRecord>(read)) << Describe(read);
    EXPECT_EQ(std::get<ComponentRecord>(read), record);
}

// Texts the writer would write differently but that mean a record all the same.
struct AcceptedInput {
    const char* name;
    std::string input;
    // Edits the Minimal record into the record the input means.
    std::function<void(ComponentRecord&)> change;
};

class ComponentRecordAccepted : public testing::TestWithParam<AcceptedInput> {};

TEST_P(ComponentRecordAccepted, ReadsTheRecordItMeans) {
    ComponentRecord expected = Minimal();
    // Every row starts from Minimal, so an input must carry Head's values unless its change
    // overrides them.
    GetParam().change(expected);
    auto read = ReadRecord(GetParam().input);
    ASSERT_TRUE(std::holds_alternative<ComponentRecord>(read)) << Describe(read);
    EXPECT_EQ(std::get<ComponentRecord>(read), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ComponentRecordAccepted,
    testing::Values(
        AcceptedInput{"crlf line ends", WithCrlf(Head + "Answer: a=b\nFile: 0644 ab x\n"),
                      [](ComponentRecord& r) {
                          // CRLF on every line reads as the same one answer and one file as with
                          // LF.
                          r.answers = {{"a", "b"}};
                          r.files = {{"x", "ab", 0644}};
                      }},
        AcceptedInput{"no line end after the last line", Head + "File: 0644 ab x", [](ComponentRecord& r) {
                          // The last line may lack its LF and is still read in full.
                          r.files = {{"x", "ab", 0644}};
                      }},
        AcceptedInput{"fields in another order",
                      "Quorvel-Record: 1\nTemplate-Fingerprint: f\nAnswer: a=1\nTemplate-Description: d\n"
                      "File: 0600 ab x\nTemplate-Index: 0\nAnswer: b=2\nCatalogue: c",
                      [](ComponentRecord& r) {
                          // After the version line, fields may come in any order, answers keep
                          // their text order, and the final Catalogue line has no LF.
                          r.answers = {{"a", "1"}, {"b", "2"}};
                          r.files = {{"x", "ab", 0600}};
                      }},
        AcceptedInput{"answers kept in their order", Head + "Answer: z=1\nAnswer: a=2\nAnswer: m=3\n",
                      [](ComponentRecord& r) { r.answers = {{"z", "1"}, {"a", "2"}, {"m", "3"}}; }},
        AcceptedInput{"permissions without a leading zero", Head + "File: 644 ab x\n",
                      [](ComponentRecord& r) { r.files = {{"x", "ab", 0644}}; }},
        AcceptedInput{"permissions of one digit", Head + "File: 0 ab x\n",
                      [](ComponentRecord& r) { r.files = {{"x", "ab", 0}}; }},
        AcceptedInput{"every permission bit", Head + "File: 7777 ab x\n",
                      [](ComponentRecord& r) { r.files = {{"x", "ab", 07777}}; }},
        AcceptedInput{"blanks inside a file name", Head + "File: 0644 ab my  part.cpp\n",
                      [](ComponentRecord& r) { r.files = {{"my  part.cpp", "ab", 0644}}; }},
        AcceptedInput{"raw blank at the start of a file name", Head + "File: 0644 ab  x\n",
                      [](ComponentRecord& r) { r.files = {{" x", "ab", 0644}}; }},
        AcceptedInput{"one base for two files", Head + "File: 0644 ab x\nFile: 0644 ab y\n",
                      [](ComponentRecord& r) { r.files = {{"x", "ab", 0644}, {"y", "ab", 0644}}; }},
        AcceptedInput{"names differing in letter case", Head + "File: 0644 ab x\nFile: 0644 ab X\n",
                      [](ComponentRecord& r) { r.files = {{"x", "ab", 0644}, {"X", "ab", 0644}}; }},
        AcceptedInput{"upper case hex escapes", Head + "Answer: \\x4A\\x4b=\\x0D\\xfF\n",
                      [](ComponentRecord& r) { r.answers = {{"JK", "\r\xff"}}; }},
        AcceptedInput{"raw blanks at the ends of a value",
                      "Quorvel-Record: 1\nCatalogue:  c \nTemplate-Index: 0\nTemplate-Description: d\n"
                      "Template-Fingerprint: f\n",
                      [](ComponentRecord& r) { r.catalogue = " c "; }},
        AcceptedInput{"an empty value with a blank after the colon",
                      "Quorvel-Record: 1\nCatalogue: \nTemplate-Index: 0\nTemplate-Description:\n"
                      "Template-Fingerprint: f\n",
                      [](ComponentRecord& r) {
                          // "Catalogue: " with a trailing blank and "Template-Description:"
                          // without one both read as empty, although the writer only produces the
                          // second form.
                          r.catalogue = "";
                          r.templateDescription = "";
                      }},
        AcceptedInput{"equals signs after the first in an answer", Head + "Answer: a=b=c\n",
                      [](ComponentRecord& r) { r.answers = {{"a", "b=c"}}; }},
        AcceptedInput{"escaped equals sign in an answer name", Head + "Answer: a\\x3db=c\n",
                      [](ComponentRecord& r) { r.answers = {{"a=b", "c"}}; }},
        AcceptedInput{"colons in a value", "Quorvel-Record: 1\nCatalogue: c:\\\\x: y\nTemplate-Index: 0\n"
                                           "Template-Description: d\nTemplate-Fingerprint: f\n",
                      [](ComponentRecord& r) { r.catalogue = "c:\\x: y"; }},
        AcceptedInput{"template index with leading zeros",
                      "Quorvel-Record: 1\nCatalogue: c\nTemplate-Index: 0012\nTemplate-Description: d\n"
                      "Template-Fingerprint: f\n",
                      [](ComponentRecord& r) { r.templateIndex = 12; }},
        AcceptedInput{"the largest template index",
                      "Quorvel-Record: 1\nCatalogue: c\nTemplate-Index: 4294967295\nTemplate-Description: d\n"
                      "Template-Fingerprint: f\n",
                      [](ComponentRecord& r) { r.templateIndex = 4294967295u; }},
        AcceptedInput{"as many answers as allowed", Head + Repeated("Answer: a#=#\n", MaxRecordAnswers),
                      [](ComponentRecord& r) {
                          // Exactly MaxRecordAnswers answers are accepted. The damaged table shows
                          // that one more is refused.
                          for (std::size_t i = 0; i < MaxRecordAnswers; ++i)
                              r.answers.emplace_back("a" + std::to_string(i), std::to_string(i));
                      }}),
    testing_support::ByRowName());

// Damaged records: the line of the first fault and what is wrong with it.
struct DamagedInput {
    const char* name;
    std::string input;
    unsigned line;
    // The exact refusal text. An unknown key with a control byte is reported as "unknown key"
    // without echoing the key.
    std::string reason;
};

class ComponentRecordDamaged : public testing::TestWithParam<DamagedInput> {};

TEST_P(ComponentRecordDamaged, NamesTheFirstBadLine) {
    auto read = ReadRecord(GetParam().input);
    // An accepted text fails at once, since there is no error to compare.
    ASSERT_TRUE(std::holds_alternative<RecordError>(read)) << "accepted";
    // RecordError is compared whole, so both the line and the reason must match. Duplicates are
    // judged on decoded names ("\x61b" against "ab"), and backslash and slash count as the same
    // separator in file names.
    EXPECT_EQ(std::get<RecordError>(read), (RecordError{GetParam().line, GetParam().reason}));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ComponentRecordDamaged,
    testing::Values(
        DamagedInput{"empty input", "", 1, "not a component record"},
        DamagedInput{"no version line", "Catalogue: c\n", 1, "not a component record"},
        DamagedInput{"a byte order mark", "\xef\xbb\xbf" + Head, 1, "not a component record"},
        DamagedInput{"version without a blank", "Quorvel-Record:1\n", 1, "not a component record"},
        DamagedInput{"a later version", "Quorvel-Record: 2\nWhatever: x\n", 1, "record version 2 is not supported"},
        DamagedInput{"a version that is not a number", "Quorvel-Record: 1.0\n", 1, "not a component record"},
        DamagedInput{"version line with a trailing blank", "Quorvel-Record: 1 \n", 1, "not a component record"},
        DamagedInput{"only the version line", "Quorvel-Record: 1\n", 2, "no Catalogue line"},
        DamagedInput{"no fingerprint", "Quorvel-Record: 1\nCatalogue: c\nTemplate-Index: 0\nTemplate-Description: d",
                     5, "no Template-Fingerprint line"},
        DamagedInput{"no template index in crlf text",
                     "Quorvel-Record: 1\r\nCatalogue: c\r\nTemplate-Description: d\r\nTemplate-Fingerprint: f\r\n", 5,
                     "no Template-Index line"},
        DamagedInput{"unknown key", Head + "Answer: a=b\nColour: red\n", 7, "unknown key Colour"},
        DamagedInput{"key in other letter case", Head + "file: 0644 ab x\n", 6, "unknown key file"},
        DamagedInput{"unknown key with a control byte", Head + "Bad\x01Key: x\n", 6, "unknown key"},
        DamagedInput{"a line without a colon", Head + "Answer a=b\n", 6, "not a Key: value line"},
        DamagedInput{"no blank after the colon", Head + "Answer:a=b\n", 6, "no blank after the colon"},
        DamagedInput{"an empty line", Head + "\nAnswer: a=b\n", 6, "empty line"},
        DamagedInput{"an empty line at the end", Head + "\n", 6, "empty line"},
        DamagedInput{"a second catalogue", Head + "Catalogue: c\n", 6, "second Catalogue line"},
        DamagedInput{"a second template index", Head + "Template-Index: 0\n", 6, "second Template-Index line"},
        DamagedInput{"raw tab", "Quorvel-Record: 1\nCatalogue: a\tb\n", 2, "control character not written as \\xNN"},
        DamagedInput{"raw nul", "Quorvel-Record: 1\nTemplate-Description: a\0b\n"s, 2,
                     "control character not written as \\xNN"},
        DamagedInput{"lone cr inside a line", "Quorvel-Record: 1\nCatalogue: a\rb\n", 2,
                     "control character not written as \\xNN"},
        DamagedInput{"two crs before the lf", "Quorvel-Record: 1\nCatalogue: a\r\r\n", 2,
                     "control character not written as \\xNN"},
        DamagedInput{"raw delete in an answer", Head + "Answer: a=\x7f\n", 6, "control character not written as \\xNN"},
        DamagedInput{"unknown escape", Head + "Answer: a=\\n\n", 6, "unknown escape (only \\\\ and \\xNN are known)"},
        DamagedInput{"backslash at the end", Head + "Answer: a=b\\\n", 6, "backslash at the end of a value"},
        DamagedInput{"backslash before the equals sign", Head + "Answer: a\\=b\n", 6, "backslash at the end of a value"},
        DamagedInput{"hex escape with one digit", Head + "Answer: a=\\x4\n", 6, "\\x without two hex digits"},
        DamagedInput{"hex escape with a bad digit", Head + "Answer: a=\\x4g\n", 6, "\\x without two hex digits"},
        DamagedInput{"hex escape at the end", Head + "Answer: a=\\x\n", 6, "\\x without two hex digits"},
        DamagedInput{"answer without an equals sign", Head + "Answer: a\n", 6, "answer without name=value"},
        DamagedInput{"answer given twice", Head + "Answer: a=1\nAnswer: b=2\nAnswer: a=3\n", 8,
                     "answer already given at line 6"},
        DamagedInput{"answer given twice in escapes", Head + "Answer: ab=1\nAnswer: \\x61b=2\n", 7,
                     "answer already given at line 6"},
        DamagedInput{"too many answers", Head + Repeated("Answer: a#=#\n", MaxRecordAnswers + 1),
                     6 + static_cast<unsigned>(MaxRecordAnswers), "more than 4096 answers"},
        DamagedInput{"template index with a sign", Head.substr(0, Head.find("Template-Index")) + "Template-Index: +1\n",
                     3, "template index is not a decimal number"},
        DamagedInput{"negative template index", "Quorvel-Record: 1\nTemplate-Index: -1\n", 2,
                     "template index is not a decimal number"},
        DamagedInput{"empty template index", "Quorvel-Record: 1\nTemplate-Index:\n", 2,
                     "template index is not a decimal number"},
        DamagedInput{"template index beyond unsigned", "Quorvel-Record: 1\nTemplate-Index: 4294967296\n", 2,
                     "template index is too large"},
        DamagedInput{"hex template index", "Quorvel-Record: 1\nTemplate-Index: 0x10\n", 2,
                     "template index is not a decimal number"},
        DamagedInput{"file with two fields", Head + "File: 0644 ab\n", 6, "file without permissions, base and name"},
        DamagedInput{"file with one field", Head + "File: 0644\n", 6, "file without permissions, base and name"},
        DamagedInput{"file with nothing", Head + "File:\n", 6, "file without permissions, base and name"},
        DamagedInput{"permissions with an 8", Head + "File: 0648 ab x\n", 6, "permissions are not 1 to 4 octal digits"},
        DamagedInput{"permissions of five digits", Head + "File: 10644 ab x\n", 6,
                     "permissions are not 1 to 4 octal digits"},
        DamagedInput{"empty permissions", Head + "File:  ab x\n", 6, "permissions are not 1 to 4 octal digits"},
        DamagedInput{"symbolic permissions", Head + "File: rw-r ab x\n", 6, "permissions are not 1 to 4 octal digits"},
        DamagedInput{"upper case base", Head + "File: 0644 AB x\n", 6, "base is not 1 to 128 lowercase hex digits"},
        DamagedInput{"base that leaves its folder", Head + "File: 0644 ../ab x\n", 6,
                     "base is not 1 to 128 lowercase hex digits"},
        DamagedInput{"empty base", Head + "File: 0644  x\n", 6, "base is not 1 to 128 lowercase hex digits"},
        DamagedInput{"base too long", Head + "File: 0644 " + std::string(129, 'a') + " x\n", 6,
                     "base is not 1 to 128 lowercase hex digits"},
        DamagedInput{"base with a bad escape", Head + "File: 0644 a\\qb x\n", 6,
                     "unknown escape (only \\\\ and \\xNN are known)"},
        DamagedInput{"file without a name", Head + "File: 0644 ab \n", 6, "file without a name"},
        DamagedInput{"file name with a bad escape", Head + "File: 0644 ab x\\\n", 6, "backslash at the end of a value"},
        DamagedInput{"file listed twice", Head + "File: 0644 ab x\nFile: 0600 cd y\nFile: 0755 ef x\n", 8,
                     "file already listed at line 6"},
        DamagedInput{"file listed twice with other separators", Head + "File: 0644 ab d\\\\x\nFile: 0644 ab d/x\n", 7,
                     "file already listed at line 6"},
        DamagedInput{"too many files", Head + Repeated("File: 0644 ab f#\n", MaxRecordFiles + 1),
                     6 + static_cast<unsigned>(MaxRecordFiles), "more than 65536 files"},
        DamagedInput{"first fault wins", Head + "Answer: a\nColour: red\n", 6, "answer without name=value"}),
    testing_support::ByRowName());

}  // namespace
